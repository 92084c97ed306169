#pragma once
// Qt side of the controls, for peer code in platform/qt only.

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/controls/controls.h"
#include "platform/controls/peer_p.h"

// A control's peer on the Qt side: makes the widget (CreateWidget; a plain
// QWidget unless a class's peer makes another), mirrors the control's state
// every control has, and feeds the widget's input back (InstallPeerFilter).
// Deleting the peer deletes the widget unless Qt already did (a parent
// widget going first). A peer class for a control class derives from it and
// is registered with RegisterQtPeer.
class TQtControlPeer : public TControlPeer {
 public:
  explicit TQtControlPeer(TControl* control) : control_(control) {}
  ~TQtControlPeer() override;

  void CreateWidget(QWidget* parent) override;
  QWidget* Widget() const override { return widget_.data(); }
  void ApplyBounds() override;
  void SyncBase() override;
  void SyncAccessibility() override;
  void Announce(const std::string& text) override;
  void Invalidate() override;
  void Repaint() override;
  void BringToFront() override;
  void SetFocus() override;

  TControl* Control() const { return control_; }
  // The widget as the class MakeWidget made (or a base of it).
  template <class W>
  W* WidgetAs() const {
    return static_cast<W*>(Widget());
  }

 protected:
  // The bare widget, a child of parent.
  virtual QWidget* MakeWidget(QWidget* parent);
  // True for a widget that draws its text with the control's font itself and
  // measures nothing with its own: it is spared the widget font, and with it
  // Qt's work on every change of it.
  virtual bool PaintsWithOwnFont() const { return false; }

 private:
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
  TControl* control_;
  QPointer<QWidget> widget_;
  Applied applied_;
};

// Makes controls of class C (and of its descendants without a peer class
// of their own) get a peer of class P, constructed from the control.
template <class P, class C>
void RegisterQtPeer() {
  RegisterPeerClass(C::StaticClass(), [](TControl* control) -> std::unique_ptr<TControlPeer> {
    return std::make_unique<P>(static_cast<C*>(control));
  });
}
// The peer classes of each header's controls (in its *_peer.cpp).
void RegisterControlPeers();   // controls.h, forms.h
void RegisterStdCtrlsPeers();  // stdctrls.h, buttons.h
void RegisterExtCtrlsPeers();
void RegisterComCtrlsPeers();
void RegisterGridsPeers();

void RegisterFormPeer();  // qt_forms.cpp

// The system calls of controls.h, as the window system makes them.
bool PostQtMessage(HWND wnd, unsigned msg, intptr_t wParam, intptr_t lParam);
short QtKeyState(int virtualKey);
bool LockQtWindowUpdate(HWND wnd);

// The menu bar of a main menu inside a form's window (the form places it).
QWidget* CreateMenuBar(TComponent* mainMenu, QWidget* window);
// The Qt side of the menus (menus_peer.cpp), for the window system.
void MenuItemPeerChanged(TMenuItem* item);
void MenuItemPeerDestroyed(TMenuItem* item);
void MainMenuPeerRebuild(TMainMenu* menu);
void PopupMenuPeerOpen(TPopupMenu* menu, int x, int y);
void PopupMenuPeerDestroyed(TPopupMenu* menu);
QWidget* PopupMenuPeerWidget(const TPopupMenu* menu);

// The window LockWindowUpdate holds, if any: releasing it redraws every
// widget in it, so marking parts of it meanwhile is wasted.
QWidget* LockedWindow();
// Marks every widget of a form's window for redrawing (qt_forms_paint.cpp).
void MarkWholeWindow(QWidget* window);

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

// Tells the widget's accessible name and description, announcing a change.
void SyncAccessibleText(TControl* control, QWidget* widget);
// Says text to a screen reader as a notification of widget's window.
void AnnounceToScreenReader(QWidget* widget, const QString& text);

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
