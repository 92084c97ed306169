// The program's other windows under the window manager: what kind of window
// each says it is, whose it is and what the window manager lets the player
// do with it. Being transient for the main window is what makes a window
// manager minimise and restore it with the main window.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <iostream>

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
  // The window once it is shown, how the player closes it (a key, or
  // nullptr: the title bar's close button), and that it is on its way out
  // (its modal loop ends once the checks return).
  std::function<QWidget*()> find;
  const char* closeKey;
  std::function<bool(QWidget*)> closing;
  // Placed by the program in the middle of the screen, with the frame it
  // learnt before showing the window; Qt places its own boxes.
  bool centred;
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
       [](QWidget* box) { return Closing(box, AboutBox); }, true},
      {"word list editor", "alt+f w", "_NET_WM_WINDOW_TYPE_UTILITY",
       [] { return frmAddWord && frmAddWord->Showing() ? frmAddWord->Peer() : nullptr; }, nullptr,
       [](QWidget* box) { return Closing(box, frmAddWord); }, true},
      {"exit question", "F3", "_NET_WM_WINDOW_TYPE_DIALOG",
       [] { return QApplication::activeModalWidget(); }, "Escape",
       [](QWidget* box) { return Closing(box, nullptr); }, false},
  };
  XClient& x = w->X();
  // What each minimise request did, for the record.
  std::vector<std::string> outcomes;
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
      if (kind.centred) {
        // A frame learnt wrong places the window off the middle by the error.
        // Where the window manager tells the frame only once the window is
        // shown, the program places it again then.
        int dx = 0, dy = 0;
        QRect frame;
        const auto centred = [&] {
          frame = x.FrameRect(id);
          const QRect work = x.WorkArea();
          dx = frame.left() - (work.left() + (work.width() - frame.width()) / 2);
          dy = frame.top() - (work.top() + (work.height() - frame.height()) / 2);
          return std::abs(dx) <= w->Scale() && std::abs(dy) <= w->Scale();
        };
        if (!WaitFor(centred))
          fail("off the middle of the screen by " + std::to_string(dx) + "," + std::to_string(dy) +
               " with its frame " + Describe(frame));
      }
      const std::vector<xcb_atom_t> types = x.Atoms(id, "_NET_WM_WINDOW_TYPE");
      if (types.empty() || types[0] != x.Atom(kind.type)) fail(std::string("not a ") + kind.type);
      if (x.TransientFor(id) != w->Id()) fail("not transient for the main window");
      const std::optional<uint32_t> functions = x.MotifFunctions(id);
      if (!functions || (*functions & (kMotifAll | kMotifMinimize | kMotifMaximize)))
        fail("asks for more than moving and closing");
      const std::vector<xcb_atom_t> actions = x.Atoms(id, "_NET_WM_ALLOWED_ACTIONS");
      const auto allows = [&](const char* action) {
        return std::find(actions.begin(), actions.end(), x.Atom(action)) != actions.end();
      };
      for (const char* action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                 "_NET_WM_ACTION_MAXIMIZE_VERT"})
        if (allows(action)) fail(std::string("the window manager offers ") + action);
      // Ours and the window manager's: Qt focuses a window it maps itself,
      // before the window manager has taken it in.
      const auto focused = [&] {
        return QApplication::activeWindow() == box && x.InputFocus() == id &&
               x.ActiveWindow() == id;
      };
      if (!WaitFor(focused)) fail("never took the keyboard focus");
      // A taskbar or pager asks to minimise whatever the window manager
      // offers. The box must then not vanish on its own, leaving a main window
      // that takes no input: either nothing happens, or both go (or the main
      // window alone, when it is the one asked for and the box stays on the
      // screen), and both come back when the main window is restored.
      w->Shot(std::string(kind.name) + "-shown");
      const auto state = [&] {
        const xcb_window_t active = x.ActiveWindow();
        return std::string("box ") + (x.Iconic(id) ? "minimised" : "shown") + ", main window " +
               (x.Iconic(w->Id()) ? "minimised" : "shown") + "; Qt's active window " +
               (QApplication::activeWindow() == box ? "the box" : "another") + ", X's focus " +
               (x.InputFocus() == id ? "the box" : "another") + ", the window manager's " +
               (active == id        ? "the box"
                : active == w->Id() ? "the main window"
                                    : "another");
      };
      for (const xcb_window_t minimised : {id, w->Id()}) {
        const std::string which = minimised == id ? "the box" : "the main window";
        // Openbox now and then drops a request that comes while it is still
        // busy with the last one (the restore below); the player would click
        // again, and so does the test when nothing at all changed.
        bool again = allows("_NET_WM_ACTION_MINIMIZE");
        QElapsedTimer asked;
        const auto minimise = [&] {
          QProcess::execute("xdotool", {"windowminimize", QString::number(minimised)});
          x.SyncWithWindowManager(w->Id(), 10000);
          asked.start();
        };
        minimise();
        WaitFor([&] {
          if (x.Iconic(id) && x.Iconic(w->Id())) return true;
          if (asked.elapsed() < 1000) return false;
          if (!again || x.Iconic(id) || x.Iconic(w->Id())) return true;
          again = false;
          minimise();
          return false;
        });
        const bool box = x.Iconic(id), main = x.Iconic(w->Id());
        outcomes.push_back(std::string(kind.name) + ", minimising " + which + ": " +
                           (box && main ? "both minimised"
                            : box       ? "the box alone minimised"
                            : main      ? "the main window alone minimised"
                                        : "nothing"));
        if (box && !main) fail("minimising " + which + " hides the box and leaves the main window");
        if (minimised == id && main && !box)
          fail("minimising the box minimises the main window alone");
        if (box || main) {
          if (box && main) w->Shot(std::string(kind.name) + "-minimised");
          QProcess::execute("xdotool", {"windowactivate", QString::number(w->Id())});
        }
        if (!WaitFor([&] { return !x.Iconic(id) && !x.Iconic(w->Id()) && focused(); }))
          fail("after minimising " + which +
               " the box is not back in front of the main window with the focus (" + state() + ")");
      }
      if (kind.closeKey)
        QProcess::execute("xdotool", {"key", QString::fromLatin1(kind.closeKey)});
      else
        x.RequestClose(id);
      // Whatever went wrong above, the window goes, so that its loop ends.
      if (!WaitFor([&] { return kind.closing(box); })) {
        fail("not closed as the player closes it");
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
  for (const std::string& o : outcomes) std::cout << "  " << o << "\n";
}

}  // namespace
