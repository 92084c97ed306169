#pragma once
// The desktop the tests run on: a private X server (Xvfb) with a window
// manager on it (openbox unless asked for another), started by this process
// and stopped with it, and a connection of the tests'
// own. Through that connection the tests are the window manager's other
// clients (a pager, a player's tools): they read what the server and the
// window manager say about a window and ask the window manager to move,
// resize and maximise it. Every size here is in the server's pixels.

#include <sys/types.h>
#include <xcb/xcb.h>

#include <QMargins>
#include <QRect>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A screen to test on: its size in the server's pixels and Qt's scale factor.
struct ScreenSpec {
  int width = 1024, height = 768, scale = 1;
  // "1280x1024" or, with a scale factor, "1280x1024@2".
  static std::optional<ScreenSpec> Parse(const std::string& text);
  std::string Name() const;
};

// A window manager the desktop can run, with its own defaults (a fresh
// configuration folder), as a player who never changed them has it.
struct WindowManagerSpec {
  std::string name;  // as --wm= and the tests' names say it
  std::vector<std::string> command;
  std::vector<std::pair<std::string, std::string>> environment;
  // It reads its settings through a D-Bus session bus (xfconf, KDE's).
  bool sessionBus = false;
  // openbox, xfwm4, kwin_x11, metacity, fluxbox; nothing for another name.
  static std::optional<WindowManagerSpec> Named(const std::string& name);
};

class XClient {
 public:
  explicit XClient(const std::string& display);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  bool Connected() const { return conn_ != nullptr; }
  xcb_window_t Root() const { return root_; }
  xcb_atom_t Atom(const char* name);

  // The window's own area on the screen (the frame left out).
  QRect WindowRect(xcb_window_t window);
  // _NET_FRAME_EXTENTS, once the window manager has framed the window.
  std::optional<QMargins> FrameExtents(xcb_window_t window);
  // The window with the frame the window manager drew around it.
  QRect FrameRect(xcb_window_t window);
  // _NET_WORKAREA, or the whole screen where the window manager sets none.
  QRect WorkArea();

  // WM_NORMAL_HINTS as the window manager reads them.
  struct SizeHints {
    std::optional<QSize> min, max;
    bool operator==(const SizeHints& o) const { return min == o.min && max == o.max; }
    bool operator!=(const SizeHints& o) const { return !(*this == o); }
  };
  SizeHints NormalHints(xcb_window_t window);
  // _NET_WM_STATE holds both maximised states.
  bool Maximised(xcb_window_t window);
  // The window that has the keyboard focus.
  xcb_window_t InputFocus();
  // The window the window manager last made active (_NET_ACTIVE_WINDOW).
  xcb_window_t ActiveWindow();
  // A property that lists atoms (_NET_WM_WINDOW_TYPE, _NET_WM_ALLOWED_ACTIONS).
  std::vector<xcb_atom_t> Atoms(xcb_window_t window, const char* property);
  // WM_TRANSIENT_FOR, or 0.
  xcb_window_t TransientFor(xcb_window_t window);
  // The functions of _MOTIF_WM_HINTS, when the window sets them.
  std::optional<uint32_t> MotifFunctions(xcb_window_t window);
  // WM_STATE says Iconic: the window manager has minimised the window.
  bool Iconic(xcb_window_t window);

  // A window manager has taken the screen and published what it supports.
  bool WindowManagerRunning();
  // The name the window manager gives itself (_NET_WM_NAME of its check window).
  std::string WindowManagerName();

  // Requests of another client, as xdotool windowmove and windowsize make
  // them; the window manager decides what happens. Sizes are the window's
  // own; where a position puts the frame follows the window's gravity.
  void RequestMove(xcb_window_t window, int x, int y);
  void RequestResize(xcb_window_t window, int width, int height);
  // A pager's _NET_WM_STATE request.
  void RequestMaximise(xcb_window_t window, bool on);
  // What a taskbar's close does (_NET_CLOSE_WINDOW): the window manager asks
  // the window to close, as it does for its own close button or Alt+F4.
  void RequestClose(xcb_window_t window);
  // Returns once the window manager has handled every request made before;
  // false when it does not answer in time. It asks the window manager to
  // change nothing of window, one it manages: a window manager that carries
  // out nothing of a request says so with a synthetic ConfigureNotify
  // (ICCCM 4.1.5), which every one tried does. Not every one answers a
  // frame request for a window it does not manage.
  bool SyncWithWindowManager(xcb_window_t window, int timeoutMs);
  // Changes a property of our own on the window, so that its owner gets a
  // PropertyNotify after everything the server had done before.
  void Touch(xcb_window_t window, xcb_atom_t property, uint32_t value);
  void WarpPointer(int x, int y);
  // Waits until an event arrives or the time is up; false when the time ran out.
  bool WaitForEvent(int timeoutMs);
  void SelectRootProperties();
  // From now on, note every size the server gives a window that is a child
  // of the root: the one it is made with and every change while no window
  // manager has framed it yet.
  void WatchTopLevels();
  // The sizes noted for window, in order, with every event up to now read.
  std::vector<QSize> TopLevelSizes(xcb_window_t window);

 private:
  // Every event this connection reads passes here before it is dropped.
  void Note(const xcb_generic_event_t* event);
  void ReadPendingEvents();
  // Returns once the server has answered everything asked before.
  void RoundTrip();

  xcb_connection_t* conn_ = nullptr;
  xcb_window_t root_ = 0;
  std::vector<xcb_window_t> watched_;
  uint32_t rootMask_ = 0;
  std::map<xcb_window_t, std::vector<QSize>> sizes_;
};

// Xvfb on a free display and a window manager on it, for as long as this
// object lives.
class Desktop {
 public:
  Desktop(const ScreenSpec& screen, const WindowManagerSpec& windowManager);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  bool Available() const { return reason_.empty(); }
  // Why there is no desktop: what was missing or what failed.
  const std::string& Reason() const { return reason_; }
  void SetUnavailable(const std::string& reason);
  const ScreenSpec& Screen() const { return screen_; }
  const WindowManagerSpec& WindowManager() const { return wm_; }
  // Whether the desktop runs the named window manager.
  bool Runs(const char* windowManager) const { return wm_.name == windowManager; }
  const std::string& DisplayName() const { return display_; }
  XClient& X() { return *x_; }

 private:
  bool StartServer();
  bool StartSessionBus();
  // The desktop's display, and a fresh home and settings for its programs.
  std::vector<std::pair<std::string, std::string>> HomeEnvironment() const;
  bool StartWindowManager();
  std::string LogTail(const std::string& file) const;

  ScreenSpec screen_;
  WindowManagerSpec wm_;
  std::string reason_;
  std::string display_;
  std::string logDir_;
  std::string busAddress_;
  pid_t server_ = -1, bus_ = -1, windowManager_ = -1;
  std::optional<XClient> x_;
};

// The desktop this test process runs on (set by the program's main).
Desktop& TheDesktop();
void SetTheDesktop(Desktop* desktop);
