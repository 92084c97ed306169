/*
 * Starts a virtual X server (Xvfb), then a session bus when the window manager needs one, then the
 * window manager itself, each as a child process that logs into one temporary folder and gets a
 * SIGTERM when the test process dies. Desktop's constructor runs these steps in that order and
 * stops at the first failure, leaving the reason in reason_; its destructor closes the X
 * connection, then stops the children in reverse order and deletes the folder. XClient is a single
 * xcb connection to that server. It reads EWMH and ICCCM properties, sends move, resize, maximise
 * and close requests, and records every size the server reports for a top-level window.
 */
#include "desktop/xdesktop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// xcb hands its replies over in malloc'd memory that the caller owns, so an XReply frees its reply
// with std::free when it goes out of scope.
template <class T>
struct FreeDeleter {
  void operator()(T* p) const { std::free(p); }
};
template <class T>
using XReply = std::unique_ptr<T, FreeDeleter<T>>;

using Clock = std::chrono::steady_clock;

// Clamped at 0 because a negative timeout makes poll wait forever; a deadline that passed 30 ms
// ago gives 0, so poll returns at once.
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return std::max<int>(0, static_cast<int>(left.count()));
}

// The first line a program writes down the pipe fd (which it closes),
// without its newline; empty when none comes within 30 s.
std::string ReadLineFrom(int fd) {
  // Reads one byte per poll, and all bytes share the single 30 s deadline; a timeout, an error,
  // end of file or the newline all end the line, and the fd is closed on every path.
  std::string line;
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, MillisecondsLeft(deadline)) <= 0) break;
    char c;
    if (read(fd, &c, 1) != 1 || c == '\n') break;
    line += c;
  }
  close(fd);
  return line;
}

// An unset PATH falls back to /usr/bin:/bin, and empty entries are skipped instead of meaning the
// current folder.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

// A child that dies with us, its output in `log`. `keepFd` stays open in it.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& log, int keepFd,
            const std::vector<std::pair<std::string, std::string>>& env) {
  // Taken before the fork so that the child can tell whether this process is still its parent.
  const pid_t parent = getpid();
  const pid_t pid = fork();
  // The parent gets the child's pid here, or -1 when fork failed, which callers read as a failed
  // start.
  if (pid != 0) return pid;
  // A crashed or killed test run must not leave servers behind.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  // If the parent died before prctl ran, the death signal will never arrive, and the child is then
  // orphaned with another parent, so it leaves at once.
  if (getppid() != parent) _exit(127);
  // The log is truncated on each start; stdout and stderr both go into it, and stdin reads from
  // /dev/null.
  const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int in = open("/dev/null", O_RDONLY);
  if (out >= 0) {
    dup2(out, 1);
    dup2(out, 2);
  }
  if (in >= 0) dup2(in, 0);
  // Closes each inherited descriptor from 3 to 1023 except keepFd, so a child holds no copy of
  // this process's pipes and sockets.
  for (int fd = 3; fd < 1024; ++fd)
    if (fd != keepFd) close(fd);
  // An empty value takes the variable away.
  for (const auto& [name, value] : env) {
    // HomeEnvironment's empty Qt entries rely on this to remove variables the test process has
    // set.
    if (value.empty())
      unsetenv(name.c_str());
    else
      setenv(name.c_str(), value.c_str(), 1);
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // execvp searches PATH; if it fails the child exits with 127, so a missing binary shows up as an
  // early exit.
  execvp(args[0], args.data());
  _exit(127);
}

// SIGTERM, and SIGKILL for a process that has not gone after a few seconds.
void Stop(pid_t& pid) {
  // A pid of 0 or below means the child was never started or was already stopped, so nothing is
  // signalled.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  // Checks every 5 ms; the loop ends once waitpid reaps the child or reports an error.
  while (waitpid(pid, nullptr, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Reset so that a second Stop, from the destructor after an earlier one, does nothing.
  pid = -1;
}

bool Exited(pid_t pid) {
  // Reaps the child when it has exited, so a later Stop must not wait for it again.
  return pid <= 0 || waitpid(pid, nullptr, WNOHANG) == pid;
}

// Set by SetTheDesktop; TheDesktop dereferences it without a check.
Desktop* theDesktop = nullptr;

}  // namespace

// ----------------------------------------------------------------- ScreenSpec

std::optional<ScreenSpec> ScreenSpec::Parse(const std::string& text) {
  ScreenSpec s;
  char tail = 0;
  // Example: "1280x800" matches 2 fields and gets scale 1, and "1280x800@2" matches 3; any
  // character after the scale makes the count 4, and that is rejected.
  const int n = std::sscanf(text.c_str(), "%dx%d@%d%c", &s.width, &s.height, &s.scale, &tail);
  if (n == 2) s.scale = 1;
  // Each side must be at least 200 pixels and the scale from 1 to 4.
  if ((n != 2 && n != 3) || s.width < 200 || s.height < 200 || s.scale < 1 || s.scale > 4)
    return std::nullopt;
  return s;
}

std::string ScreenSpec::Name() const {
  // A scale of 1 is left out, so both "1280x800@1" and "1280x800" are named "1280x800".
  return std::to_string(width) + "x" + std::to_string(height) +
         (scale > 1 ? "@" + std::to_string(scale) : "");
}

// ---------------------------------------------------------- WindowManagerSpec

std::optional<WindowManagerSpec> WindowManagerSpec::Named(const std::string& name) {
  // An unknown name gives nullopt. sessionBus makes Desktop start dbus-daemon before the window
  // manager, and environment entries are applied after HomeEnvironment's.
  WindowManagerSpec wm;
  wm.name = name;
  if (name == "openbox") {
    wm.command = {"openbox", "--sm-disable"};
  } else if (name == "xfwm4") {
    // Xfce's own compositor is off in a plain X session without one.
    wm.command = {"xfwm4", "--compositor=off", "--sm-client-disable"};
    wm.sessionBus = true;
  } else if (name == "kwin_x11") {
    // KDE's window manager; its compositing on a software renderer would
    // only slow the machine down, and changes nothing of the frames.
    wm.command = {"kwin_x11", "--replace"};
    // QT_QPA_PLATFORM comes after HomeEnvironment's empty entry, and Spawn applies entries in
    // order, so kwin gets xcb instead of having the variable removed.
    wm.environment = {{"KWIN_COMPOSE", "N"}, {"QT_QPA_PLATFORM", "xcb"}};
    wm.sessionBus = true;
  } else if (name == "metacity") {
    // GNOME's X11 window manager; its settings' defaults, kept in memory.
    wm.command = {"metacity", "--sm-disable"};
    wm.environment = {{"GSETTINGS_BACKEND", "memory"}};
  } else if (name == "fluxbox") {
    wm.command = {"fluxbox"};
    // fluxbox starts fbsetbg, which without a wallpaper setter installed
    // puts up a message window that can take the focus in the middle of a
    // test; told to set wallpapers with `true`, it sets nothing and says
    // nothing.
    wm.environment = {{"wpsetters", "true"}};
  } else {
    return std::nullopt;
  }
  return wm;
}

// -------------------------------------------------------------------- XClient

XClient::XClient(const std::string& display) {
  int screen = 0;
  conn_ = xcb_connect(display.c_str(), &screen);
  // xcb_connect returns a connection object even when it fails, so that object must still be
  // disconnected; a null conn_ marks the client as unconnected for the destructor.
  if (xcb_connection_has_error(conn_)) {
    xcb_disconnect(conn_);
    conn_ = nullptr;
    return;
  }
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn_));
  // Walks to the screen number that xcb_connect picked from the display string, and takes that
  // screen's root.
  for (int i = 0; i < screen && it.rem; ++i) xcb_screen_next(&it);
  root_ = it.data->root;
}

XClient::~XClient() {
  if (!conn_) return;
  xcb_disconnect(conn_);
}

xcb_atom_t XClient::Atom(const char* name) {
  // A function-level static, so one cache is shared by every XClient; a failed lookup is cached as
  // XCB_ATOM_NONE too.
  static std::map<std::string, xcb_atom_t> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  XReply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
      conn_, xcb_intern_atom(conn_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
  const xcb_atom_t atom = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
  cache[name] = atom;
  return atom;
}

namespace {

// A property's 32-bit items, empty when it is not there.
std::vector<uint32_t> Property32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                 xcb_atom_t type, uint32_t count) {
  // Asks for up to count 32-bit items from offset 0; a property of another type comes back without
  // a value and so also gives an empty vector.
  XReply<xcb_get_property_reply_t> r(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, count), nullptr));
  if (!r || r->format != 32) return {};
  const auto* items = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
  // The value length is in bytes, so dividing by 4 gives the number of 32-bit items.
  return std::vector<uint32_t>(items, items + xcb_get_property_value_length(r.get()) / 4);
}

}  // namespace

QRect XClient::WindowRect(xcb_window_t window) {
  // Geometry gives the size without the border, and translating (0,0) to the root gives the
  // position on screen; for a reparented client that is the client inside its frame, not the
  // frame.
  XReply<xcb_get_geometry_reply_t> g(
      xcb_get_geometry_reply(conn_, xcb_get_geometry(conn_, window), nullptr));
  XReply<xcb_translate_coordinates_reply_t> t(xcb_translate_coordinates_reply(
      conn_, xcb_translate_coordinates(conn_, window, root_, 0, 0), nullptr));
  if (!g || !t) return {};
  return QRect(t->dst_x, t->dst_y, g->width, g->height);
}

std::optional<QMargins> XClient::FrameExtents(xcb_window_t window) {
  const std::vector<uint32_t> v =
      Property32(conn_, window, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
  // QMargins takes left, top, right, bottom, so items 1 and 2 swap places: extents 1,1,20,1 give a
  // top margin of 20.
  if (v.size() != 4) return std::nullopt;
  // left, right, top, bottom
  return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                  static_cast<int>(v[3]));
}

QRect XClient::FrameRect(xcb_window_t window) {
  // Without frame extents the frame is taken to be the client rectangle itself.
  return WindowRect(window).marginsAdded(FrameExtents(window).value_or(QMargins()));
}

QRect XClient::WorkArea() {
  const std::vector<uint32_t> v =
      Property32(conn_, root_, Atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL, 4);
  // With no _NET_WORKAREA the whole root window is the work area; otherwise only the first
  // desktop's four values are read.
  if (v.size() < 4) {
    XReply<xcb_get_geometry_reply_t> g(
        xcb_get_geometry_reply(conn_, xcb_get_geometry(conn_, root_), nullptr));
    return g ? QRect(0, 0, g->width, g->height) : QRect();
  }
  return QRect(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
               static_cast<int>(v[3]));
}

XClient::SizeHints XClient::NormalHints(xcb_window_t window) {
  const std::vector<uint32_t> v =
      Property32(conn_, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 18);
  SizeHints h;
  // In WM_SIZE_HINTS the flags come first, then four obsolete position and size fields, so the
  // minimum sits at items 5 and 6 and the maximum at 7 and 8; a shorter property gives empty
  // hints.
  if (v.size() < 9) return h;
  // ICCCM's PMinSize and PMaxSize flags; a size is set only when its flag is on.
  constexpr uint32_t kMinSize = 1u << 4, kMaxSize = 1u << 5;
  if (v[0] & kMinSize) h.min = QSize(static_cast<int>(v[5]), static_cast<int>(v[6]));
  if (v[0] & kMaxSize) h.max = QSize(static_cast<int>(v[7]), static_cast<int>(v[8]));
  return h;
}

bool XClient::Maximised(xcb_window_t window) {
  const std::vector<uint32_t> v =
      Property32(conn_, window, Atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32);
  const xcb_atom_t vert = Atom("_NET_WM_STATE_MAXIMIZED_VERT");
  const xcb_atom_t horz = Atom("_NET_WM_STATE_MAXIMIZED_HORZ");
  // Reads up to 32 state atoms, and counts as maximised only when both the vertical and the
  // horizontal state are present.
  bool v1 = false, h1 = false;
  for (uint32_t a : v) {
    v1 = v1 || a == vert;
    h1 = h1 || a == horz;
  }
  return v1 && h1;
}

xcb_window_t XClient::InputFocus() {
  XReply<xcb_get_input_focus_reply_t> r(
      xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr));
  // 0 when the request failed.
  return r ? r->focus : 0;
}

xcb_window_t XClient::ActiveWindow() {
  const std::vector<uint32_t> v =
      Property32(conn_, root_, Atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 1);
  return v.empty() ? 0 : v[0];
}

std::vector<xcb_atom_t> XClient::Atoms(xcb_window_t window, const char* property) {
  const std::vector<uint32_t> v = Property32(conn_, window, Atom(property), XCB_ATOM_ATOM, 32);
  return std::vector<xcb_atom_t>(v.begin(), v.end());
}

xcb_window_t XClient::TransientFor(xcb_window_t window) {
  const std::vector<uint32_t> v =
      Property32(conn_, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32);
  return v.empty() ? 0 : v[0];
}

std::optional<uint32_t> XClient::MotifFunctions(xcb_window_t window) {
  const xcb_atom_t motif = Atom("_MOTIF_WM_HINTS");
  const std::vector<uint32_t> v = Property32(conn_, window, motif, motif, 32);
  // Flags first; bit 0 says the functions field counts.
  if (v.size() < 2 || !(v[0] & 1)) return std::nullopt;
  return v[1];
}

bool XClient::Iconic(xcb_window_t window) {
  const xcb_atom_t state = Atom("WM_STATE");
  const std::vector<uint32_t> v = Property32(conn_, window, state, state, 2);
  // An absent WM_STATE counts as not iconic.
  return !v.empty() && v[0] == 3;  // IconicState
}

bool XClient::WindowManagerRunning() {
  // The check window comes first; what it supports follows (and the work
  // area, from those that set one).
  const std::vector<uint32_t> check =
      Property32(conn_, root_, Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 1);
  // The check window must be nonzero and _NET_SUPPORTED must have at least one item; only one item
  // of it is fetched.
  return !check.empty() && check[0] != 0 &&
         !Property32(conn_, root_, Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 1).empty();
}

std::string XClient::WindowManagerName() {
  const std::vector<uint32_t> check =
      Property32(conn_, root_, Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 1);
  if (check.empty()) return {};
  // Asks for 64 32-bit units, so at most 256 bytes of the UTF-8 name are returned; a name in any
  // format other than 8 gives an empty string.
  XReply<xcb_get_property_reply_t> r(xcb_get_property_reply(
      conn_, xcb_get_property(conn_, 0, check[0], Atom("_NET_WM_NAME"), Atom("UTF8_STRING"), 0, 64),
      nullptr));
  if (!r || r->format != 8) return {};
  return std::string(static_cast<const char*>(xcb_get_property_value(r.get())),
                     static_cast<size_t>(xcb_get_property_value_length(r.get())));
}

void XClient::RequestMove(xcb_window_t window, int x, int y) {
  const uint32_t values[] = {static_cast<uint32_t>(x), static_cast<uint32_t>(y)};
  // Sent to the client window itself; a running window manager receives it as a configure request
  // and decides what actually happens.
  xcb_configure_window(conn_, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
  xcb_flush(conn_);
}

void XClient::RequestResize(xcb_window_t window, int width, int height) {
  const uint32_t values[] = {static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
  xcb_configure_window(conn_, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
  xcb_flush(conn_);
}

void XClient::RequestMaximise(xcb_window_t window, bool on) {
  // EWMH client messages go to the root with both substructure masks; item 0 is 1 to add the two
  // maximised states and 0 to remove them.
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = window;
  e.type = Atom("_NET_WM_STATE");
  e.data.data32[0] = on ? 1 : 0;  // add or remove
  e.data.data32[1] = Atom("_NET_WM_STATE_MAXIMIZED_VERT");
  e.data.data32[2] = Atom("_NET_WM_STATE_MAXIMIZED_HORZ");
  e.data.data32[3] = 2;  // from a pager: the player asked for it
  xcb_send_event(conn_, 0, root_,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&e));
  xcb_flush(conn_);
}

void XClient::RequestClose(xcb_window_t window) {
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = window;
  e.type = Atom("_NET_CLOSE_WINDOW");
  // XCB_CURRENT_TIME stands in for a timestamp of the request.
  e.data.data32[0] = XCB_CURRENT_TIME;
  e.data.data32[1] = 2;  // from a pager: the player asked for it
  xcb_send_event(conn_, 0, root_,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&e));
  xcb_flush(conn_);
}

bool XClient::SyncWithWindowManager(xcb_window_t window, int timeoutMs) {
  // Structure events are selected once per window; watched_ remembers which windows already have
  // the selection.
  if (std::find(watched_.begin(), watched_.end(), window) == watched_.end()) {
    // Its owner has its own selection; this adds ours.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(conn_, window, XCB_CW_EVENT_MASK, &mask);
    watched_.push_back(window);
  }
  // The answers to requests before this one are not this one's.
  RoundTrip();
  // Drains the queue so that a ConfigureNotify from an earlier request cannot be taken for this
  // one.
  ReadPendingEvents();
  // A border of none, which top-level windows of ours have anyway.
  const uint32_t border = 0;
  // Under ICCCM a window manager answers every configure request with a synthetic ConfigureNotify,
  // even one that changes nothing, so this answer arriving means it has handled everything sent
  // before.
  xcb_configure_window(conn_, window, XCB_CONFIG_WINDOW_BORDER_WIDTH, &border);
  xcb_flush(conn_);
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    while (xcb_generic_event_t* ev = xcb_poll_for_event(conn_)) {
      const auto* c = reinterpret_cast<const xcb_configure_notify_event_t*>(ev);
      // Bit 0x80 marks an event sent by a client, here the window manager, rather than one the
      // server generated.
      const bool answer = ev->response_type == (XCB_CONFIGURE_NOTIFY | 0x80) && c->window == window;
      // Every event read here still goes through Note, so the sizes it records are not lost.
      Note(ev);
      std::free(ev);
      if (answer) return true;
    }
    pollfd fd{xcb_get_file_descriptor(conn_), POLLIN, 0};
    // Gives up with false once the deadline passes or poll times out with nothing to read.
    if (MillisecondsLeft(deadline) == 0 || poll(&fd, 1, MillisecondsLeft(deadline)) <= 0)
      return false;
  }
}

void XClient::Touch(xcb_window_t window, xcb_atom_t property, uint32_t value) {
  // Replaces the property with one 32-bit CARDINAL item, flushed so that the server gets it at
  // once.
  xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_CARDINAL, 32, 1,
                      &value);
  xcb_flush(conn_);
}

void XClient::WarpPointer(int x, int y) {
  xcb_warp_pointer(conn_, XCB_NONE, root_, 0, 0, 0, 0, static_cast<int16_t>(x),
                   static_cast<int16_t>(y));
  xcb_flush(conn_);
}

bool XClient::WaitForEvent(int timeoutMs) {
  pollfd p{xcb_get_file_descriptor(conn_), POLLIN, 0};
  // Returns true when any event was read, whether already queued or newly arrived, and false on
  // timeout; every event goes through Note.
  bool any = false;
  // Events may already sit in the library's queue, read with a reply.
  while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) {
    any = true;
    Note(e);
    std::free(e);
  }
  if (any) return true;
  if (poll(&p, 1, timeoutMs) <= 0) return false;
  ReadPendingEvents();
  return true;
}

void XClient::SelectRootProperties() {
  // rootMask_ accumulates the selections because changing the event mask replaces this client's
  // whole mask on the root.
  rootMask_ |= XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &rootMask_);
  xcb_flush(conn_);
}

void XClient::WatchTopLevels() {
  // Gives CreateNotify for new top-level windows and ConfigureNotify for the root's children, so
  // it must come before the window of interest is created.
  rootMask_ |= XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &rootMask_);
  // Selected before anything the caller does next reaches the server.
  RoundTrip();
}

std::vector<QSize> XClient::TopLevelSizes(xcb_window_t window) {
  // Whatever the server did before now has been read.
  RoundTrip();
  ReadPendingEvents();
  const auto it = sizes_.find(window);
  // Sizes in the order the server reported them; empty when none were recorded.
  return it == sizes_.end() ? std::vector<QSize>() : it->second;
}

void XClient::RoundTrip() {
  // GetInputFocus is used as a request whose reply arrives only after every event generated before
  // it, so waiting for that reply puts those events in the queue; the reply itself is freed.
  std::free(xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr));
}

void XClient::ReadPendingEvents() {
  while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) {
    Note(e);
    std::free(e);
  }
}

void XClient::Note(const xcb_generic_event_t* event) {
  // The 0x80 bit is masked off to find the event type. Example: a window created at 640x480 and
  // then configured to 800x600 records {640x480, 800x600}.
  switch (event->response_type & 0x7f) {
    case XCB_CREATE_NOTIFY: {
      const auto* c = reinterpret_cast<const xcb_create_notify_event_t*>(event);
      if (c->parent == root_) sizes_[c->window].emplace_back(c->width, c->height);
      break;
    }
    case XCB_CONFIGURE_NOTIFY: {
      // Only the server's own reports about children of the root: once framed,
      // the window's reports go to its frame.
      const auto* c = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
      // c->event equal to root_ means the report came through the root's substructure selection,
      // not the window's own.
      if (!(event->response_type & 0x80) && c->event == root_)
        sizes_[c->window].emplace_back(c->width, c->height);
      break;
    }
    default:
      break;
  }
}

// -------------------------------------------------------------------- Desktop

Desktop::Desktop(const ScreenSpec& screen, const WindowManagerSpec& windowManager)
    : screen_(screen), wm_(windowManager) {
  // The first tool missing from PATH sets reason_ and returns before anything is started.
  std::vector<std::string> tools = {"Xvfb", "xdotool", wm_.command.front()};
  if (wm_.sessionBus) tools.push_back("dbus-daemon");
  for (const std::string& tool : tools) {
    if (!OnPath(tool)) {
      reason_ = tool + " is not installed (tools/setup.sh test installs it)";
      return;
    }
  }
  // mkdtemp fills in the XXXXXX in place; the folder also serves as HOME and the XDG config
  // folder, so the window manager starts from fresh settings.
  char dir[] = "/tmp/quorvel-desktop-XXXXXX";
  if (!mkdtemp(dir)) {
    reason_ = "no temporary folder for the desktop's logs";
    return;
  }
  logDir_ = dir;
  // The server comes first because the others need its display, and the bus next because its
  // address goes into the window manager's environment; a failure leaves the later steps unrun.
  if (StartServer() && (!wm_.sessionBus || StartSessionBus())) StartWindowManager();
}

Desktop::~Desktop() {
  // The X connection closes before its server goes, then the children stop in reverse order of
  // starting.
  x_.reset();
  Stop(windowManager_);
  Stop(bus_);
  Stop(server_);
  // The logs, and what the window manager wrote into its fresh settings.
  std::error_code ignored;
  // Uses the error_code overload so that a failed delete cannot throw from the destructor.
  if (!logDir_.empty()) std::filesystem::remove_all(logDir_, ignored);
}

void Desktop::SetUnavailable(const std::string& reason) {
  reason_ = reason;
}

std::string Desktop::LogTail(const std::string& file) const {
  std::ifstream in(logDir_ + "/" + file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Keeps only the last 600 characters; a missing log gives an empty string.
  if (text.size() > 600) text = text.substr(text.size() - 600);
  return text;
}

bool Desktop::StartServer() {
  int fds[2];
  // With -displayfd, Xvfb picks a free display number and writes it down this pipe once it accepts
  // connections.
  if (pipe(fds) != 0) {
    reason_ = "no pipe for Xvfb's display number";
    return false;
  }
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  const std::string size =
      std::to_string(screen_.width) + "x" + std::to_string(screen_.height) + "x24";
  // 24-bit depth, 96 dpi, and no TCP listener.
  server_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", size, "-dpi", "96",
                   "-nolisten", "tcp"},
                  logDir_ + "/xvfb.log", fds[1], {});
  // The parent's copy of the write end is closed, so when Xvfb dies the pipe reaches end of file
  // and the read ends early instead of waiting the full 30 s.
  close(fds[1]);
  // Xvfb writes the display it took once it accepts connections.
  const std::string number = ReadLineFrom(fds[0]);
  // A negative pid means fork failed; an empty number means a timeout or an early end of file.
  if (server_ < 0 || number.empty()) {
    reason_ = "Xvfb did not start: " + LogTail("xvfb.log");
    return false;
  }
  display_ = ":" + number;
  return true;
}

std::vector<std::pair<std::string, std::string>> Desktop::HomeEnvironment() const {
  // Points the child's home and config folders at the log folder and sets DISPLAY; the empty Qt
  // entries remove those variables, so the test process's own values do not reach the child.
  return {{"DISPLAY", display_},          {"HOME", logDir_},
          {"XDG_CONFIG_HOME", logDir_},   {"XDG_CACHE_HOME", logDir_ + "/cache"},
          {"QT_QPA_PLATFORM", ""},        {"QT_SCALE_FACTOR", ""},
          {"QT_SCREEN_SCALE_FACTORS", ""}};
}

bool Desktop::StartSessionBus() {
  int fds[2];
  if (pipe(fds) != 0) {
    reason_ = "no pipe for the session bus's address";
    return false;
  }
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  // What it starts on demand (xfconf's daemon, KDE's shortcut service) runs
  // on this desktop, with the window manager's fresh settings.
  bus_ =
      Spawn({"dbus-daemon", "--session", "--nofork", "--print-address=" + std::to_string(fds[1])},
            logDir_ + "/bus.log", fds[1], HomeEnvironment());
  close(fds[1]);
  busAddress_ = ReadLineFrom(fds[0]);
  if (bus_ < 0 || busAddress_.empty()) {
    reason_ = "the session bus did not start: " + LogTail("bus.log");
    return false;
  }
  return true;
}

bool Desktop::StartWindowManager() {
  // The window manager's own defaults, whatever the player's configuration
  // says, and only the bus of this desktop.
  std::vector<std::pair<std::string, std::string>> env = HomeEnvironment();
  // When no bus was started busAddress_ is empty, so Spawn removes the variable instead of passing
  // on an outside bus.
  env.emplace_back("DBUS_SESSION_BUS_ADDRESS", busAddress_);
  // Added last, so the window manager's own entries win over the home environment.
  env.insert(env.end(), wm_.environment.begin(), wm_.environment.end());
  // keepFd is -1, so the window manager keeps no inherited descriptor above 2.
  windowManager_ = Spawn(wm_.command, logDir_ + "/wm.log", -1, env);
  const std::string& wm = wm_.name;
  // Connects right after spawning, without waiting; the loop below waits for the window manager
  // instead.
  x_.emplace(display_);
  if (!x_->Connected()) {
    reason_ = "cannot connect to Xvfb on " + display_;
    return false;
  }
  // A window manager announces itself on the root window once it manages
  // the screen.
  x_->SelectRootProperties();
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  while (!x_->WindowManagerRunning()) {
    if (Exited(windowManager_)) {
      // Exited has already reaped the process, so the pid is dropped to keep Stop from signalling
      // a number that may be reused.
      windowManager_ = -1;
      reason_ = wm + " did not start: " + LogTail("wm.log");
      return false;
    }
    if (MillisecondsLeft(deadline) == 0) {
      reason_ = wm + " did not take the display within 60 s";
      return false;
    }
    // Waits at most 200 ms per round, so the exit and deadline checks still run when no property
    // changes arrive.
    x_->WaitForEvent(std::min(MillisecondsLeft(deadline), 200));
  }
  return true;
}

Desktop& TheDesktop() {
  // SetTheDesktop must have been called with a live Desktop before this is used.
  return *theDesktop;
}

void SetTheDesktop(Desktop* desktop) {
  theDesktop = desktop;
}
