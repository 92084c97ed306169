// Redrawing a whole form. Qt leaves a parent's opaque children out of the
// parent's own repaint, and a form's client area is such a child: updating
// the window alone redraws little more than the menu strip. So every widget
// of the window is marked, then painted together.
#include <QWidget>

#include "platform/qt/qt_controls.h"

void MarkWholeWindow(QWidget* window) {
  if (window == LockedWindow()) return;  // all of it is redrawn when the lock goes
  window->update();
  for (QWidget* w : window->findChildren<QWidget*>()) w->update();
}
