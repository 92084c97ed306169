// The program's other windows under the window manager: what kind of window
// each says it is and whose it is. Being transient for the main window is
// what makes a window manager minimise and restore it with the main window.
#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include "desktop/main_window_on_desktop.h"
#include "ui/about.h"
#include "ui/addword.h"

namespace {

using OwnedWindowsTest = DesktopTest;

constexpr uint32_t kMotifMinimize = 1u << 3, kMotifMaximize = 1u << 4, kMotifAll = 1u;

struct OwnedWindow {
  const char* name;
  const char* keys;  // how the player opens it
  const char* type;  // _NET_WM_WINDOW_TYPE, first entry
  // The window once it is shown, how the player closes it, and that it is
  // on its way out (its modal loop ends once the checks return).
  std::function<QWidget*()> find;
  const char* closeKey;
  std::function<bool(QWidget*)> closing;
};

bool Closing(QWidget* box, const TCustomForm* form) {
  return !box->isVisible() || (form && form->ModalResult() != mrNone);
}

TEST_F(OwnedWindowsTest, ModalWindowsAreDialogsOfTheMainWindowThatOnlyMoveAndClose) {
  auto w = Open();
  ASSERT_TRUE(w);
  SetDialogService(nullptr);  // the real boxes, with windows of their own
  const OwnedWindow windows[] = {
      {"About box", "alt+h a", "_NET_WM_WINDOW_TYPE_DIALOG",
       [] { return AboutBox && AboutBox->Showing() ? AboutBox->Peer() : nullptr; }, "Return",
       [](QWidget* box) { return Closing(box, AboutBox); }},
      {"word list editor", "alt+f w", "_NET_WM_WINDOW_TYPE_UTILITY",
       [] { return frmAddWord && frmAddWord->Showing() ? frmAddWord->Peer() : nullptr; }, "alt+F4",
       [](QWidget* box) { return Closing(box, frmAddWord); }},
      {"exit question", "F3", "_NET_WM_WINDOW_TYPE_DIALOG",
       [] { return QApplication::activeModalWidget(); }, "Escape",
       [](QWidget* box) { return Closing(box, nullptr); }},
  };
  XClient& x = w->X();
  for (const OwnedWindow& kind : windows) {
    SCOPED_TRACE(kind.name);
    std::vector<std::string> failures;
    bool checked = false;
    // The window is modal: the checks run from inside its loop.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* box = kind.find();
      if (!box || !box->isVisible() || checked) return;
      poll.stop();
      checked = true;
      const auto id = static_cast<xcb_window_t>(box->winId());
      const auto fail = [&](const std::string& what) { failures.push_back(what); };
      if (!WaitFor([&] { return x.FrameExtents(id).has_value(); })) fail("never framed");
      const std::vector<xcb_atom_t> types = x.Atoms(id, "_NET_WM_WINDOW_TYPE");
      if (types.empty() || types[0] != x.Atom(kind.type)) fail(std::string("not a ") + kind.type);
      if (x.TransientFor(id) != w->Id()) fail("not transient for the main window");
      const std::optional<uint32_t> functions = x.MotifFunctions(id);
      if (!functions || (*functions & (kMotifAll | kMotifMinimize | kMotifMaximize)))
        fail("asks for more than moving and closing");
      QProcess::execute("xdotool", {"key", QString::fromLatin1(kind.closeKey)});
      // Whatever went wrong above, the window goes, so that its loop ends.
      if (!WaitFor([&] { return kind.closing(box); })) {
        fail("not closed by its key");
        box->close();
      }
    });
    poll.start(10);
    for (const QString& key : QString::fromLatin1(kind.keys).split(' ')) {
      QProcess::execute("xdotool", {"key", key});
      if (key == QString::fromLatin1(kind.keys).split(' ').last()) break;
      ASSERT_TRUE(WaitFor([] { return QApplication::activePopupWidget() != nullptr; }))
          << "no menu after " << key.toStdString();
    }
    ASSERT_TRUE(WaitFor([&] { return checked && !kind.find(); })) << "never shown, or not closed";
    EXPECT_EQ(failures, std::vector<std::string>{});
    ASSERT_TRUE(w->Settle(kind.name));
  }
}

}  // namespace
