/*
 * Runs the main window of the program under the real X server and window manager, and gives tests
 * the helpers they share. The constructor makes the program's forms as its entry does, then
 * records each sizer pass and watches native events for its own property pings. Every player
 * request (move, resize, maximise, key) is sent to the server, waits for the window manager to
 * act, and then calls Settle. Settle loops until Qt's geometry matches the server's and nothing
 * changes across two synchronised rounds. DesktopTest gives each test a fresh program directory
 * with a one-word list, and the free functions compare pictures and layouts and describe geometry
 * for failure messages.
 */
#include "desktop/main_window_on_desktop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <sstream>

#include "sizer/sizer.h"
#include "ui/about.h"
#include "ui/addword.h"

const char* const kDesktopWord = "kingfisher";

namespace {

// Long enough for a loaded machine; a step that is going to happen happens
// in milliseconds.
constexpr int kStepTimeoutMs = 10000;

// Runs the event loop until done() or the time is up. Wakes on every event
// rather than at fixed steps, and now and then for a condition that the X
// server alone answers.
bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
  // The deadline is fixed once, so time spent inside done() and in event processing counts against
  // the same budget.
  const QDeadlineTimer deadline(timeoutMs);
  // The 20 ms timer posts an event, so WaitForMoreEvents returns at least that often. This
  // rechecks done() for conditions such as server queries that no Qt event announces.
  QTimer wake;
  wake.start(20);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

}  // namespace

// Each wait in the tests gets the same 10 s budget as a step here.
bool WaitFor(const std::function<bool()>& done) {
  return RunUntil(done, kStepTimeoutMs);
}

MainWindowOnDesktop::MainWindowOnDesktop() {
  // Installed first, so that pings sent by Settle on the first showing are already counted.
  qApp->installNativeEventFilter(this);
  // Out of the way: a pointer over a control puts its hint in the status bar.
  X().WarpPointer(0, 0);
  X().WatchTopLevels();
  Game.Reset();
  // As the program's entry makes its windows; the main window shows itself.
  Application->CreateForm(Form1);
  // Taken straight after CreateForm, which fills the global Form1.
  form_ = Form1;
  Application->CreateForm(AboutBox);
  Application->CreateForm(frmAddWord);
  // The existing handler is kept and called after recording, so the sizer's own reaction still
  // runs. The lambda captures this, which is why the destructor clears it.
  TNotifyEvent after = form_->Sizer1->AfterSize;
  form_->Sizer1->AfterSize = [this, after](TObject* sender) {
    passes_.emplace_back(form_->Width(), form_->Height());
    if (after) after(sender);
  };
  // winId gives the native X window that every X() request addresses.
  id_ = static_cast<xcb_window_t>(Window()->winId());
}

// Unhooks everything that points back into this object before it goes.
MainWindowOnDesktop::~MainWindowOnDesktop() {
  qApp->removeNativeEventFilter(this);
  form_->Sizer1->AfterSize = nullptr;
  // The application object frees the windows it made.
  Form1 = nullptr;
  AboutBox = nullptr;
  frmAddWord = nullptr;
}

QWidget* MainWindowOnDesktop::Window() const {
  return form_->Peer();
}

QWidget* MainWindowOnDesktop::Client() const {
  return form_->ClientPeer();
}

// devicePixelRatioF rounded to a whole number, for example 2.0 becomes 2. OnQtPixels and
// SameOnScreen rely on it being an integer.
int MainWindowOnDesktop::Scale() const {
  return qRound(Window()->devicePixelRatioF());
}

// Example: a 1920x1040 work area with frame margins of 2 on each side and 30 on top gives
// 1916x1008, cut down to the maximum hint if one is set. Without frame extents no margins are
// taken off.
QSize MainWindowOnDesktop::LargestArea() const {
  const QMargins frame = X().FrameExtents(id_).value_or(QMargins());
  const QSize largest = X().WorkArea().marginsRemoved(frame).size();
  const std::optional<QSize> max = Hints().max;
  return max ? largest.boundedTo(*max) : largest;
}

// Example at scale 2: a server x of 201 against Qt's 100 differs by 1 < 2, so it agrees; 203
// differs by 3 and does not. At scale 1 only exact equality agrees.
bool MainWindowOnDesktop::SameOnScreen(QRect server, QRect qt) const {
  const int s = Scale();
  // At scale 2 Qt rounds the server's pixels to its own.
  const auto same = [s](int device, int logical) { return std::abs(device - logical * s) < s; };
  return same(server.x(), qt.x()) && same(server.y(), qt.y()) && same(server.width(), qt.width()) &&
         same(server.height(), qt.height());
}

bool MainWindowOnDesktop::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t") return false;
  const auto* e = static_cast<const xcb_generic_event_t*>(message);
  // The 0x80 bit marks events sent by a client, so it is masked off to catch the notification
  // however it arrived.
  if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
  const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
  // Returns false in every case, so Qt still handles every event it sees.
  if (p->window == id_ && p->atom == X().Atom("_QUORVEL_TEST_PING")) ++pingsSeen_;
  return false;
}

// The server handles requests in order, so once the PropertyNotify for n comes back, all the
// program sent earlier has been processed. Events generated before it have also been delivered.
bool MainWindowOnDesktop::Ping() {
  const uint32_t n = ++pingsSent_;
  X().Touch(id_, X().Atom("_QUORVEL_TEST_PING"), n);
  return RunUntil([&] { return pingsSeen_ >= n; }, kStepTimeoutMs);
}

bool MainWindowOnDesktop::Agrees() {
  QWidget* w = Window();
  // Not yet exposed, not active or not framed counts as not settled, so keyboard tests start only
  // once the window has the focus.
  if (!w->windowHandle() || !w->windowHandle()->isExposed() || !w->isActiveWindow()) return false;
  return X().FrameExtents(id_) && SameOnScreen(Area(), w->geometry());
}

::testing::AssertionResult MainWindowOnDesktop::Settle(const std::string& after) {
  struct State {
    QRect frame, qt;
    int passes;
    bool operator==(const State& o) const {
      return frame == o.frame && qt == o.qt && passes == o.passes;
    }
  };
  // Passes are part of the state, so a sizer pass that leaves the geometry unchanged still resets
  // the quiet count.
  const auto now = [this] { return State{Frame(), Window()->geometry(), Passes()}; };
  // Two quiet rounds: what the program does once an event is handled (it
  // places a window again when its frame comes) has its own round.
  int quiet = 0;
  // At most 20 rounds. A window that keeps changing, for example sizer passes that alternate
  // between two sizes, fails here rather than hanging.
  for (int round = 0; round < 20; ++round) {
    if (!RunUntil([this] { return Agrees(); }, kStepTimeoutMs)) {
      QWidget* w = Window();
      return ::testing::AssertionFailure()
             << "after " << after << " the program and the X server do not agree: Qt has "
             << Describe(w->geometry()) << " at scale " << Scale() << ", the server "
             << Describe(Area()) << (X().FrameExtents(id_) ? "" : ", not framed")
             << (w->isActiveWindow() ? "" : ", not active")
             << (w->windowHandle() && w->windowHandle()->isExposed() ? "" : ", not exposed");
    }
    // The window manager has done what it was asked, everything the server
    // had done by then has reached the program, and what the program did
    // about it has reached the server.
    const State before = now();
    if (!X().SyncWithWindowManager(id_, kStepTimeoutMs))
      return ::testing::AssertionFailure() << "the window manager does not answer";
    if (!Ping()) return ::testing::AssertionFailure() << "the X server does not answer";
    QCoreApplication::processEvents();
    // Example: round 1 sees a new frame and sets quiet to 0; rounds 2 and 3 see nothing new and
    // reach 2, so Settle succeeds.
    quiet = Agrees() && now() == before ? quiet + 1 : 0;
    if (quiet == 2) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "after " << after << " the window never comes to rest";
}

::testing::AssertionResult MainWindowOnDesktop::MoveFrameTo(QPoint topLeft) {
  const QRect before = Frame();
  // Qt gives its windows static gravity: the request places the window
  // itself, inside the frame.
  const QMargins frame = X().FrameExtents(id_).value_or(QMargins());
  // Because the request is for the window's own position, the frame extents are added. Before the
  // window is framed the margins default to zero.
  X().RequestMove(id_, topLeft.x() + frame.left(), topLeft.y() + frame.top());
  const std::string what =
      "a move to " + std::to_string(topLeft.x()) + "," + std::to_string(topLeft.y());
  if (!X().SyncWithWindowManager(id_, kStepTimeoutMs))
    return ::testing::AssertionFailure() << "the window manager does not answer";
  // topLeft must differ from the frame's current corner, since the wait looks for the corner to
  // change.
  if (!WaitFor([&] { return Frame().topLeft() != before.topLeft(); }))
    return ::testing::AssertionFailure() << "the window manager did not carry out " << what
                                         << ": the frame is at " << Describe(Frame());
  return Settle(what);
}

::testing::AssertionResult MainWindowOnDesktop::ResizeTo(QSize area) {
  // The size is in server pixels of the window alone, without the frame. Callers pass it through
  // OnQtPixels so Qt can take it exactly.
  X().RequestResize(id_, area.width(), area.height());
  const std::string what = "a resize to " + Describe(area);
  if (!X().SyncWithWindowManager(id_, kStepTimeoutMs))
    return ::testing::AssertionFailure() << "the window manager does not answer";
  if (!WaitFor([&] { return Area().size() == area; }))
    return ::testing::AssertionFailure()
           << "the window manager did not carry out " << what << ": the window is "
           << Describe(Area().size()) << ", its minimum " << Describe(Hints().min)
           << ", its maximum " << Describe(Hints().max);
  if (auto settled = Settle(what); !settled) return settled;
  // Checked again after settling, because the program's sizer may resize the window in reply to
  // the window manager's change.
  if (Area().size() != area)
    return ::testing::AssertionFailure()
           << "after " << what << " the program made its window " << Describe(Area().size());
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult MainWindowOnDesktop::Maximise(bool on) {
  X().RequestMaximise(id_, on);
  const std::string what = on ? "maximising" : "restoring";
  if (!X().SyncWithWindowManager(id_, kStepTimeoutMs))
    return ::testing::AssertionFailure() << "the window manager does not answer";
  if (!WaitFor([&] { return X().Maximised(id_) == on; }))
    return ::testing::AssertionFailure() << "the window manager did not carry out " << what;
  if (auto settled = Settle(what); !settled) return settled;
  // Both the window manager's state and Qt's own state must agree.
  if (Window()->isMaximized() != on)
    return ::testing::AssertionFailure()
           << "after " << what << " Qt's window is " << (on ? "not " : "") << "maximised";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult MainWindowOnDesktop::PressKey(const std::string& keysym,
                                                         const std::function<bool()>& done,
                                                         const std::string& what) {
  // QProcess::execute blocks until xdotool exits. A nonzero or negative result, for example when
  // xdotool is not found, fails the step before any wait.
  const int rc = QProcess::execute("xdotool", {"key", QString::fromStdString(keysym)});
  if (rc != 0) return ::testing::AssertionFailure() << "xdotool key " << keysym << " failed";
  if (!RunUntil(done, kStepTimeoutMs))
    return ::testing::AssertionFailure()
           << "after the key " << keysym << ": " << what << " did not happen";
  return ::testing::AssertionSuccess();
}

QImage MainWindowOnDesktop::ClientPixels() const {
  // RGB32, so that DifferingPixels can read each row as QRgb values.
  return Client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void MainWindowOnDesktop::Shot(const std::string& name) {
  const QByteArray folder = qgetenv("QUORVEL_DESKTOP_SHOTS");
  // Without the environment variable, screenshots are silently skipped.
  if (folder.isEmpty()) return;
  QDir().mkpath(QString::fromUtf8(folder));
  // Painted now; Qt's own connection then reads the screen after its drawing.
  Window()->repaint();
  // Window 0 is the root window, so the picture is the whole screen, frame and desktop included.
  const QPixmap shot = Window()->screen()->grabWindow(0);
  const QString file = QString::fromUtf8(folder) + "/desktop-" +
                       QString::fromStdString(TheDesktop().Screen().Name() + "-" + name) + ".png";
  EXPECT_TRUE(shot.save(file)) << file.toStdString();
}

std::string MainWindowOnDesktop::PassSizes() const {
  std::string out;
  // Example: passes 800x600 and 1024x700 give "800x600, 1024x700"; with no passes the string is
  // empty.
  for (QSize s : passes_) out += (out.empty() ? "" : ", ") + Describe(s);
  return out;
}

// ---------------------------------------------------------------- DesktopTest

void DesktopTest::SetUp() {
  // GTEST_SKIP only returns from SetUp. Fixtures check IsSkipped before opening a window.
  if (!TheDesktop().Available()) GTEST_SKIP() << "no desktop: " << TheDesktop().Reason();
  dir.CopyAssets();
  // Five copies of the same word, so whichever entry the game picks, the word is the same.
  WriteWordFile(dir.File("Quorvel.dat"), std::vector<std::string>(5, kDesktopWord));
}

std::unique_ptr<MainWindowOnDesktop> DesktopTest::Open() {
  auto window = std::make_unique<MainWindowOnDesktop>();
  const ::testing::AssertionResult settled = window->Settle("the window was shown");
  if (!settled) {
    ADD_FAILURE() << settled.message();
    // After recording the failure, nullptr lets the test's ASSERT_TRUE(w) stop it.
    return nullptr;
  }
  return window;
}

// Assumes 32-bit pixel formats, as ClientPixels produces. Each mismatch adds 1 through
// bool-to-long conversion.
long DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  long n = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) n += ra[x] != rb[x];
  }
  return n;
}

LayoutSnapshot Snapshot(const TForm1* form) {
  LayoutSnapshot layout;
  for (int i = 0; i < form->ComponentCount(); ++i) {
    const auto* c = dynamic_cast<const TControl*>(form->Components(i));
    if (!c) continue;
    // Example: a control at 10,20 sized 100x30 with a 12 pt font gives "10,20 100x30 font 12".
    layout[c->Name()] = std::to_string(c->Left()) + "," + std::to_string(c->Top()) + " " +
                        std::to_string(c->Width()) + "x" + std::to_string(c->Height()) + " font " +
                        std::to_string(c->Font()->Size());
  }
  return layout;
}

// Only names in a are walked. A control present only in b is not reported.
std::string Differences(const LayoutSnapshot& a, const LayoutSnapshot& b) {
  std::string out;
  for (const auto& [name, state] : a) {
    const auto other = b.find(name);
    const std::string there = other == b.end() ? "missing" : other->second;
    if (there != state) out += "\n  " + name + ": " + state + " against " + there;
  }
  return out.empty() ? " (every control alike)" : out;
}

std::string Describe(QRect r) {
  return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " +
         std::to_string(r.x()) + "," + std::to_string(r.y());
}

std::string Describe(QSize s) {
  return std::to_string(s.width()) + "x" + std::to_string(s.height());
}

std::string Describe(const std::optional<QSize>& s) {
  return s ? Describe(*s) : "none";
}

void PrintTo(const QRect& r, std::ostream* os) {
  *os << Describe(r);
}

void PrintTo(const QSize& s, std::ostream* os) {
  *os << Describe(s);
}
