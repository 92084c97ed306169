// What screen readers see of our widgets. Qt's own widgets (edits, lists,
// buttons, menus) bring their accessible interfaces; the widgets the platform
// paints itself (forms, labels, panels, pictures, the status bar) would show
// as unnamed bare widgets, so a factory gives them roles from their
// controls. Names and descriptions come from the model for every control
// (TControl::AccessibleName), pushed into the widget by SyncAccessibility.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "platform/controls/comctrls.h"
#include "platform/controls/extctrls.h"
#include "platform/controls/forms.h"
#include "platform/controls/stdctrls.h"
#include "platform/qt/qt_controls.h"

namespace {

// The widget's control, while both exist.
TControl* LiveControl(const QWidget* widget) {
  return widget ? ControlOfPeer(widget) : nullptr;
}

bool ReadsAsText(const TControl* c) {
  if (!c) return false;
  if (c->AccessibleSummary() || c->Is<TLabel>() || c->Is<TStatusBar>()) return true;
  return c->Is<TPanel>() && !c->GetText().empty();
}

// Read as one text; what it holds is left out (a status bar's panels are
// parts of its text, its size grip nothing to read).
bool StandsForChildren(const TControl* c) {
  return c && (c->AccessibleSummary() || c->Is<TStatusBar>());
}

QAccessible::Role RoleOf(const TControl* c) {
  if (auto* form = ClassCast<const TCustomForm>(c)) {
    const TFormBorderStyle b = form->BorderStyle();
    const bool dialog = form->Modal() || b == bsDialog || b == bsToolWindow || b == bsSizeToolWin;
    return dialog ? QAccessible::Dialog : QAccessible::Window;
  }
  if (c->Is<TStatusBar>()) return QAccessible::StatusBar;
  if (c->Is<TToolBar>()) return QAccessible::ToolBar;
  if (c->Is<TImage>()) return QAccessible::Graphic;
  if (c->Is<TBevel>()) return QAccessible::Separator;
  if (ReadsAsText(c)) return QAccessible::StaticText;
  if (c->Is<TPanel>()) return QAccessible::Grouping;
  return QAccessible::Client;
}

// A control painted by the platform. A control that reads as text (a label,
// a panel with a caption, a summary of what it holds) offers its name as
// its text too, so that a reader can spell it and follow its changes.
class ControlAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ControlAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

  QAccessible::Role role() const override {
    const TControl* c = LiveControl(widget());
    return c ? RoleOf(c) : QAccessibleWidget::role();
  }

  QString text(QAccessible::Text t) const override {
    const TControl* c = LiveControl(widget());
    if (c && t == QAccessible::Value && ReadsAsText(c)) return Text();
    return QAccessibleWidget::text(t);
  }

  int childCount() const override {
    return StandsForChildren(LiveControl(widget())) ? 0 : QAccessibleWidget::childCount();
  }
  QAccessibleInterface* child(int index) const override {
    return StandsForChildren(LiveControl(widget())) ? nullptr : QAccessibleWidget::child(index);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return StandsForChildren(LiveControl(widget())) ? -1 : QAccessibleWidget::indexOfChild(child);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    return StandsForChildren(LiveControl(widget())) ? nullptr : QAccessibleWidget::childAt(x, y);
  }

  // A label is the label of its FocusControl.
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto list = QAccessibleWidget::relations(match);
    auto* label = ClassCast<TLabel>(LiveControl(widget()));
    if (label && (match & QAccessible::Labelled) && label->FocusControl())
      if (QWidget* target = label->FocusControl()->Peer())
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(target))
          list.append({iface, QAccessible::Labelled});
    return list;
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface && ReadsAsText(LiveControl(widget())))
      return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // QAccessibleTextInterface: the name, read only, no selection or caret.
  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override {
    const QString all = Text();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    endOffset = endOffset < 0 ? static_cast<int>(all.size())
                              : std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Text().size()); }
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = offset;
    return QString();
  }

 private:
  QString Text() const { return QAccessibleWidget::text(QAccessible::Name); }
};

// A message box is an alert, named by its message.
class MessageBoxAccessible : public QAccessibleWidget {
 public:
  explicit MessageBoxAccessible(QMessageBox* box)
      : QAccessibleWidget(box, QAccessible::AlertMessage) {}
  QString text(QAccessible::Text t) const override {
    auto* box = static_cast<QMessageBox*>(widget());
    if (t == QAccessible::Name && box->accessibleName().isEmpty()) return box->text();
    if (t == QAccessible::Description && box->accessibleDescription().isEmpty())
      return box->windowTitle();
    return QAccessibleWidget::text(t);
  }
};

// The hidden child of a window that carries its news to a screen reader.
const QLatin1String kAnnouncer("qv_announcer");

// Orca speaks a notification that shows, wherever the focus is; a change of
// a label or a picture it drops unless that has the focus. Nothing is said
// into a window that is not active: its activation would cut it off, so the
// latest news waits for it (the first word while the window opens, what the
// editor left behind once the main window has the focus again).
class Announcer : public QWidget {
 public:
  explicit Announcer(QWidget* window) : QWidget(window) {
    setObjectName(kAnnouncer);
    hide();
    window->installEventFilter(this);
  }

  void Say(const QString& text) {
    pending_ = text;
    if (window()->isActiveWindow()) SayPending();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // After the activation has been handled and the focus is in place.
    if (watched == window() && event->type() == QEvent::WindowActivate && !pending_.isEmpty())
      QTimer::singleShot(0, this, [this] {
        if (window()->isActiveWindow()) SayPending();
      });
    return false;
  }

 private:
  void SayPending() {
    const QString text = std::exchange(pending_, QString());
    if (text.isEmpty()) return;  // an inactive bridge drops it at once
    setAccessibleName(text);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
  }

  QString pending_;
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (widget->objectName() == kAnnouncer)
    return new QAccessibleWidget(widget, QAccessible::Notification);
  if (className == QLatin1String("QMessageBox"))
    return new MessageBoxAccessible(static_cast<QMessageBox*>(widget));
  // Between the panes of a window (the help window's): nothing to read.
  if (className == QLatin1String("QSplitterHandle"))
    return new QAccessibleWidget(widget, QAccessible::Separator);
  // A control's own widget that paints itself, so that Qt knows nothing to
  // tell of it: Qt's widgets bring their own interfaces, and inner widgets (a
  // form's client area) are no control's. Asked once per class from the
  // widget's own up: answered at the first.
  const TControl* c = ControlOfPeer(widget);
  const QLatin1String own(widget->metaObject()->className());
  if (className != own || (own != QLatin1String("QWidget") && own != QLatin1String("QFrame")))
    return nullptr;
  // A window of the platform's own making (the help window) is a window.
  if (!c && widget->isWindow()) return new QAccessibleWidget(widget, QAccessible::Window);
  return c && c->Peer() == widget ? new ControlAccessible(widget) : nullptr;
}

}  // namespace

void InstallAccessibleFactory() {
  static bool installed = false;
  if (installed) return;
  // Installed after the application's own factory, so asked first.
  QAccessible::installFactory(Factory);
  installed = true;
}

void SyncAccessibleText(TControl* control, QWidget* w) {
  const QString name = ToQString(control->AccessibleName());
  const QString old = w->accessibleName();
  if (name != old) {
    w->setAccessibleName(name);  // announces the new name
    if (ReadsAsText(control) && QAccessible::isActive()) {
      QAccessibleTextUpdateEvent changed(w, 0, old, name);
      QAccessible::updateAccessibility(&changed);
    }
  }
  const QString description = ToQString(control->AccessibleDescription());
  if (description != w->accessibleDescription()) w->setAccessibleDescription(description);
}

void AnnounceToScreenReader(QWidget* widget, const QString& text) {
  if (!widget || text.isEmpty()) return;
  QWidget* window = widget->window();
  auto* announcer = window->findChild<Announcer*>(kAnnouncer, Qt::FindDirectChildrenOnly);
  if (!announcer) announcer = new Announcer(window);  // the window owns it
  announcer->Say(text);
}
