// The Qt window system behind the controls (peer_p.h): the application
// object, the system calls, the menus and the peer classes.
#include "platform/qt/qt_system.h"

#include <QApplication>
#include <QCursor>
#include <memory>

#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_session.h"

namespace {

class TQtWindowSystem : public TWindowSystem {
 public:
  void Connect() override {
    InstallQtServices();
    static const bool registered = [] {
      RegisterControlPeers();
      RegisterStdCtrlsPeers();
      RegisterExtCtrlsPeers();
      RegisterComCtrlsPeers();
      RegisterGridsPeers();
      return true;
    }();
    (void)registered;
  }

  void StartApplication(int& argc, char** argv) override {
    if (QCoreApplication::instance()) return;
    app_ = std::make_unique<QApplication>(argc, argv);
    // Only the program's own application object: tests that bring theirs
    // keep the default handling of signals.
    WatchForTheEnd(app_.get());
  }
  void EndApplication() override { app_.reset(); }
  void DismissModalBoxes() override { DismissQtBoxes(); }
  void LoopStarting() override {
    if (app_) WatchForExitInTheLoop();
  }

  bool ControlAtPointer(TControl*& control) const override {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    control = ControlFromWidget(QApplication::widgetAt(QCursor::pos()));
    return true;
  }
  TControl* ControlOfHandle(HWND wnd) const override { return ControlOfPeer(wnd); }

  bool PostMessage(HWND wnd, unsigned msg, intptr_t wParam, intptr_t lParam) override {
    return PostQtMessage(wnd, msg, wParam, lParam);
  }
  short GetKeyState(int virtualKey) const override { return QtKeyState(virtualKey); }
  bool LockWindowUpdate(HWND wnd) override { return LockQtWindowUpdate(wnd); }

  bool StatusBarFont(QFont& font) const override {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    // What the platform theme gives status bars, as Qt's own QStatusBar gets it.
    font = QApplication::font("QStatusBar");
    return true;
  }

  void MenuItemChanged(TMenuItem* item) override { MenuItemPeerChanged(item); }
  void MenuItemDestroyed(TMenuItem* item) override { MenuItemPeerDestroyed(item); }
  void MainMenuChanged(TMainMenu* menu) override { MainMenuPeerRebuild(menu); }
  void PopupMenuOpen(TPopupMenu* menu, int x, int y) override { PopupMenuPeerOpen(menu, x, y); }
  void PopupMenuDestroyed(TPopupMenu* menu) override { PopupMenuPeerDestroyed(menu); }
  QWidget* PopupMenuWidget(const TPopupMenu* menu) const override {
    return PopupMenuPeerWidget(menu);
  }

 private:
  std::unique_ptr<QApplication> app_;
};

}  // namespace

TWindowSystem& QtWindowSystem() {
  static TQtWindowSystem system;
  return system;
}
