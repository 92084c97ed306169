// Asking an X11 window manager for the frame of a window it has not mapped yet.
#include "platform/qt/qt_frame.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#if defined(QUORVEL_HAVE_XCB)
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#endif

#if defined(QUORVEL_HAVE_XCB)
namespace {

struct FreeReply {
  void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  Reply<xcb_intern_atom_reply_t> r(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr));
  return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The window manager lists what it does in _NET_SUPPORTED on the root.
bool Supports(xcb_connection_t* c, xcb_window_t root, xcb_atom_t feature) {
  const xcb_atom_t supported = Atom(c, "_NET_SUPPORTED");
  if (supported == XCB_ATOM_NONE || feature == XCB_ATOM_NONE) return false;
  Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
      c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr));
  if (!r || r->format != 32) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.get()));
  const int n = xcb_get_property_value_length(r.get()) / 4;
  for (int i = 0; i < n; ++i)
    if (atoms[i] == feature) return true;
  return false;
}

std::optional<QMargins> ReadExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents) {
  Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
  if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) != 16) return std::nullopt;
  const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
  // Left, right, top, bottom.
  for (int i = 0; i < 4; ++i)
    if (v[i] > 1000) return std::nullopt;
  return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                  static_cast<int>(v[3]));
}

xcb_window_t CheckWindow(xcb_connection_t* c, xcb_window_t root) {
  const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
  Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
      c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
  if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) != 4) return 0;
  return *static_cast<const xcb_window_t*>(xcb_get_property_value(r.get()));
}

// The window manager (by its check window) that left a request unanswered.
xcb_window_t silentWindowManager = 0;

class FrameChangeFilter : public QAbstractNativeEventFilter {
 public:
  explicit FrameChangeFilter(std::function<void(QWidget*)> changed)
      : changed_(std::move(changed)) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
    if (extents_ == XCB_ATOM_NONE) {
      auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
      if (!x11) return false;
      extents_ = Atom(x11->connection(), "_NET_FRAME_EXTENTS");
    }
    if (p->atom != extents_) return false;
    QPointer<QWidget> window = QWidget::find(static_cast<WId>(p->window));
    if (!window || !window->isWindow()) return false;
    // Qt reads the property anew once it has handled this event itself.
    QTimer::singleShot(0, window, [this, window] {
      if (window) changed_(window);
    });
    return false;
  }

 private:
  std::function<void(QWidget*)> changed_;
  xcb_atom_t extents_ = XCB_ATOM_NONE;
};

}  // namespace
#endif

void WatchFrameChanges(std::function<void(QWidget* window)> changed) {
#if defined(QUORVEL_HAVE_XCB)
  if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return;
  // Lives as long as the application, which removes it when it goes.
  auto* filter = new FrameChangeFilter(std::move(changed));
  qGuiApp->installNativeEventFilter(filter);
  QObject::connect(qGuiApp, &QObject::destroyed, [filter] { delete filter; });
#else
  (void)changed;
#endif
}

std::optional<QMargins> AskFrameExtents(const QWidget* window) {
#if defined(QUORVEL_HAVE_XCB)
  if (!window || QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return std::nullopt;
  const xcb_setup_t* setup = xcb_get_setup(c);
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
  if (!it.rem) return std::nullopt;
  const xcb_window_t root = it.data->root;
  const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
  if (extents == XCB_ATOM_NONE || !Supports(c, root, request)) return std::nullopt;
  const xcb_window_t windowManager = CheckWindow(c, root);
  if (windowManager != 0 && windowManager == silentWindowManager) return std::nullopt;

  // The window manager speaks in device pixels; the program in Qt's logical
  // ones, which Qt rounds the same way for a frame it reads itself.
  const QWindow* handle = window->windowHandle();
  const qreal ratio = handle ? handle->devicePixelRatio() : window->devicePixelRatioF();
  const auto logical = [ratio](const QMargins& m) {
    return QMargins(qRound(m.left() / ratio), qRound(m.top() / ratio), qRound(m.right() / ratio),
                    qRound(m.bottom() / ratio));
  };
  if (const WId own = window->internalWinId())
    if (std::optional<QMargins> known = ReadExtents(c, static_cast<xcb_window_t>(own), extents))
      return logical(*known);

  // A stand-in of the same kind is asked, not the window itself: made now,
  // the window would be made at the size it has before it is placed and
  // sized, and the server's and the window manager's word on that size
  // could still be on its way to the program once it has its real one.
  // Its size limits go with it: a window manager frames a window of fixed
  // size without the grip for resizing.
  QWindow standIn(window->screen());
  standIn.setFlags(window->windowFlags());
  standIn.setTitle(window->windowTitle());
  standIn.setMinimumSize(window->minimumSize());
  standIn.setMaximumSize(window->maximumSize());
  standIn.resize(window->size());
  standIn.create();
  const auto id = static_cast<xcb_window_t>(standIn.winId());
  xcb_client_message_event_t ask;
  std::memset(&ask, 0, sizeof ask);
  ask.response_type = XCB_CLIENT_MESSAGE;
  ask.format = 32;
  ask.window = id;
  ask.type = request;
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&ask));
  xcb_flush(c);
  // The window manager answers by setting the property; its reply comes
  // within a few of its own event turns. Each read is a round trip, so the
  // loop only waits for the window manager, never for a fixed time.
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 1000) {
    if (std::optional<QMargins> frame = ReadExtents(c, id, extents)) return logical(*frame);
    QThread::usleep(500);
  }
  // The frame is learnt once the window is shown instead.
  silentWindowManager = windowManager;
#else
  (void)window;
#endif
  return std::nullopt;
}
