#pragma once
// Qt side of the controls, for peer code in platform/qt only.

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>

#include "platform/controls/controls.h"

// A control's widget. Deleting the peer deletes the widget unless Qt already
// did (a parent widget going first).
class TControlPeer {
 public:
  TControlPeer(TControl* control, QWidget* widget);
  ~TControlPeer();
  TControlPeer(const TControlPeer&) = delete;
  TControlPeer& operator=(const TControlPeer&) = delete;
  QWidget* Widget() const { return widget_.data(); }

  // What the widget was last given, so that a change of one property (a
  // font during a resize pass) does not re-apply the others: each set on a
  // widget sends change events to it and its children.
  struct Applied {
    bool valid = false;
    TFont font;
    QFont qfont;
    TColor color = clNone;
    QString toolTip;
  };
  Applied& LastApplied() { return applied_; }

 private:
  QPointer<QWidget> widget_;
  Applied applied_;
};

// The window LockWindowUpdate holds, if any: releasing it redraws every
// widget in it, so marking parts of it meanwhile is wasted.
QWidget* LockedWindow();

// Input from a widget that is part of a control's peer (an inner widget of a
// composite peer) reaches the control; the peer widget itself is done already.
void InstallPeerFilter(QWidget* widget, TControl* control);
// The control a widget belongs to, looking up through its parents.
TControl* ControlFromWidget(const QObject* widget);
// The control whose peer is exactly this widget.
TControl* ControlOfPeer(const QObject* widget);

inline QString ToQString(const std::string& s) {
  return QString::fromStdString(s);
}
inline std::string FromQString(const QString& s) {
  return s.toStdString();
}
// "&Guess" keeps its & (Qt uses the same accelerator marking), "&&" stays a
// literal ampersand in both.
inline QString CaptionToQt(const std::string& s) {
  return QString::fromStdString(s);
}

// Lets screen readers see our own widgets as what they stand for (a label, a
// picture, a frame...) rather than as bare widgets; once, with the first peer.
void InstallAccessibleFactory();

// Rings the control that has the keyboard focus, seen in any palette; once,
// with the first peer.
void InstallFocusRing();

// Shift state from Qt modifiers and buttons.
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons = {});
// The latest input event's modifiers (GetKeyState reads them).
void NoteInputModifiers(Qt::KeyboardModifiers mods);
