#pragma once
// What a screen reader is told as news: the text of each window's
// notification once it is said (and made to show), taken as it comes.
#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <string>
#include <vector>

class HeardAnnouncements {
 public:
  // What was said since the last call, one text a window.
  std::vector<std::string> Take() {
    std::vector<std::string> texts;
    for (QWidget* window : QApplication::topLevelWidgets())
      for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(child);
        if (!iface || iface->role() != QAccessible::Notification) continue;
        if (!child->accessibleName().isEmpty())
          texts.push_back(child->accessibleName().toStdString());
        child->setAccessibleName(QString());
      }
    return texts;
  }
};
