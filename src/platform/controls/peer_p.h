#pragma once
// The window system as the controls see it. Not part of the program's API;
// only src/platform (and its tests) include it.
//
// A control that needs a window handle gets a peer: an object of the window
// system's side that makes the control's widget and mirrors the control in
// it. The model reaches its widgets only through the interfaces here; the Qt
// side (platform/qt) implements them, registers a peer class for each
// control class and puts its TWindowSystem in place before main runs (see
// platform/qt/qt_connect.cpp). A program built without the Qt side runs
// headless: no control gets a peer and no widget is made.

#include <QFont>
#include <cstdint>
#include <memory>

#include "platform/controls/controls.h"

class TMenuItem;
class TMainMenu;
class TPopupMenu;

// One control's widget. The control calls these after its own state changed;
// the peer reads the state back through the control's public interface.
class TControlPeer {
 public:
  TControlPeer() = default;
  virtual ~TControlPeer() = default;
  TControlPeer(const TControlPeer&) = delete;
  TControlPeer& operator=(const TControlPeer&) = delete;

  // Makes the widget as a child of parent (the enclosing control's client
  // widget, or nullptr for a window).
  virtual void CreateWidget(QWidget* parent) = 0;
  // The widget (nullptr until made, or once Qt deleted it) and the widget the
  // children's widgets are made in.
  virtual QWidget* Widget() const = 0;
  virtual QWidget* ClientWidget() const { return Widget(); }
  // Bounds in the parent widget's coordinates.
  virtual void ApplyBounds() = 0;
  // State every control has: enabling, font, colour, tool tip, visibility.
  virtual void SyncBase() = 0;
  // The class's own state (text, items, picture...).
  virtual void Sync() {}
  // The name and description a screen reader is told, announcing a change.
  virtual void SyncAccessibility() = 0;
  // Says text to a screen reader now, whatever has the focus.
  virtual void Announce(const std::string& text) = 0;
  virtual void Invalidate() = 0;
  virtual void Repaint() = 0;
  // On top of its siblings.
  virtual void BringToFront() = 0;
  virtual void SetFocus() = 0;
};

// What a form's peer does besides: the window it is.
class TFormPeer {
 public:
  virtual void ShowWindow() = 0;
  virtual void HideWindow() = 0;
  // Gives the window the window system's activation and the keyboard focus
  // back to the form's active control.
  virtual void ActivateWindow() = 0;
  virtual void FocusControl(TWinControl* control) = 0;
  // Asks WM_GETMINMAXINFO and applies the tracking sizes to the window.
  virtual void ApplyMinMaxInfo() = 0;
  // Before the window is first mapped: the window manager's frame, where it
  // can tell (TCustomForm::AdoptFrame).
  virtual void LearnFrameBeforeShow() = 0;
  // Rebuilds the menu bar from the form's main menu.
  virtual void MenuChanged() = 0;
  // Frees the form once the handler that asked for it has returned.
  virtual void Release() = 0;
  virtual void ShowMinimized() = 0;
  virtual void ShowNormal() = 0;

 protected:
  ~TFormPeer() = default;
};

// What an edit box's peer does besides: the selection, which the widget
// changes by itself.
class TEditPeer {
 public:
  virtual void ShowSelection(int start, int length) = 0;
  virtual void ReadSelection(int& start, int& length) const = 0;

 protected:
  ~TEditPeer() = default;
};

// Makes the peer of a control of the class it was registered for.
using TPeerFactory = std::unique_ptr<TControlPeer> (*)(TControl* control);
// The peer class for controls of cls and of its descendants that have none
// registered of their own: a program's class derived from TPanel gets
// TPanel's peer. A later registration for the same class replaces the first.
void RegisterPeerClass(TClass cls, TPeerFactory factory);
// The peer for control, from the nearest class up its chain that has one
// registered; nullptr when none has (headless).
std::unique_ptr<TControlPeer> MakePeer(TControl* control);

// The window system's services that belong to no one control.
class TWindowSystem {
 public:
  virtual ~TWindowSystem() = default;
  // Puts the real services and the peer classes in place; TApplication calls
  // it whenever it connects. Repeats do nothing.
  virtual void Connect() = 0;
  // Makes the application object when none runs (TApplication::Initialize);
  // ends the one it made (the end of Run).
  virtual void StartApplication(int& argc, char** argv) = 0;
  virtual void EndApplication() = 0;
  // Closes the message boxes and other dialogs of the window system's own
  // that are open, as if cancelled (TApplication::EndSession).
  virtual void DismissModalBoxes() {}
  // TApplication::Run is about to enter its loop: the program is set up.
  virtual void LoopStarting() {}
  // The control whose widget is under the mouse pointer (nullptr for none);
  // false where the pointer cannot be asked.
  virtual bool ControlAtPointer(TControl*& control) const = 0;
  // The control whose peer is exactly this widget, or nullptr.
  virtual TControl* ControlOfHandle(HWND wnd) const = 0;
  // The system calls of controls.h.
  virtual bool PostMessage(HWND wnd, unsigned msg, intptr_t wParam, intptr_t lParam) = 0;
  virtual short GetKeyState(int virtualKey) const = 0;
  virtual bool LockWindowUpdate(HWND wnd) = 0;
  // The desktop's font for status bars; false where there is none to ask.
  virtual bool StatusBarFont(QFont& font) const = 0;
  // Menus: the window system's menus follow the model's (menus.h).
  virtual void MenuItemChanged(TMenuItem* item) = 0;
  virtual void MenuItemDestroyed(TMenuItem* item) = 0;
  // Rebuilds the menu bar of every form whose Menu is menu (later, while a
  // menu is busy delivering a click).
  virtual void MainMenuChanged(TMainMenu* menu) = 0;
  virtual void PopupMenuOpen(TPopupMenu* menu, int x, int y) = 0;
  virtual void PopupMenuDestroyed(TPopupMenu* menu) = 0;
  virtual QWidget* PopupMenuWidget(const TPopupMenu* menu) const = 0;
};

// The window system in place, or nullptr (headless). Set once, before main
// runs, by the Qt side; tests may put another in place and take it away.
TWindowSystem* WindowSystem();
void SetWindowSystem(TWindowSystem* system);
