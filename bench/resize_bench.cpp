// Resizing the real main window as a player dragging its corner does: the
// window takes each size of a fixed run of 40, none of them seen before, and
// is painted at each; then the same run again, every size now a known one.
// Against it, the same window written directly against Qt Widgets, its
// controls in a QGridLayout, its fonts and the button's icon following the
// window's size as ours do, resized and painted the same way. Each window
// runs in a process of its own (forked before Qt starts), so that neither
// finds fonts or glyphs the other one made.
//
// A step is the resize request and everything up to the painted, idle
// window. Run as it is, a step is measured in CPU time. Under callgrind it
// is measured in instructions: each step is dumped on its own, and the dump
// read back and removed:
//
//   valgrind --tool=callgrind build/bench/resize_bench
//
// (a --callgrind-out-file given to valgrind must be given to the benchmark
// too, or it finds no dumps and measures CPU time).
// With --profile there are no dumps, and callgrind's own file holds the
// profile of what --toggle-collect selects, for example
// --toggle-collect='*QuorvelResizeAndPaint*'. --window=quorvel or
// --window=plain runs one of the two.
//
// The last line is for scripts: the first run of sizes against the plain
// window's first run, and our first run against our repeated one.
#include <QApplication>
#include <QDeadlineTimer>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTimer>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "real_windows.h"
#include "sizer/sizer.h"
#include "ui/artwork.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define QV_HAVE_CALLGRIND 1
#else
#define QV_HAVE_CALLGRIND 0
#endif

namespace {

struct Options {
  bool quorvel = true, plain = true;
  bool profile = false;  // no dumps: callgrind's file is the profile
  bool keepDumps = false;
  std::string dumpPattern = "callgrind.out.%p";
};

bool UnderCallgrind() {
#if QV_HAVE_CALLGRIND
  return RUNNING_ON_VALGRIND != 0;
#else
  return false;
#endif
}

// Out from the window's design size (434 x 329 and the menu bar) to about
// twice its width and height, then back in between the sizes passed on the
// way out: 40 sizes, none of them twice.
std::vector<QSize> DragSizes() {
  std::vector<QSize> sizes;
  for (int i = 0; i < 20; ++i) sizes.emplace_back(450 + 24 * i, 390 + 16 * i);
  for (int i = 0; i < 20; ++i) sizes.emplace_back(894 - 24 * i, 686 - 16 * i);
  return sizes;
}

int64_t Nanoseconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

// Notes the first paint of any widget once the window has the size asked for.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
  ~PaintWatch() override { qApp->removeEventFilter(this); }
  void Arm(const QSize& target) {
    target_ = target;
    painted_ = false;
  }
  bool Done() const { return painted_ && window_->size() == target_; }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_ && window_->size() == target_) painted_ = true;
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget* window_;
  QSize target_;
  bool painted_ = false;
};

// The resize request, then events until the window has that size, has been
// painted at it and has done what the paint left queued. On a real display
// the window system answers in its own time, so the wait blocks (bounded).
bool ResizeAndPaint(QWidget* window, PaintWatch& watch, const QSize& size) {
  watch.Arm(size);
  window->resize(size);
  const QDeadlineTimer deadline(5000);
  while (!watch.Done()) {
    QCoreApplication::processEvents();
    if (watch.Done()) break;
    if (deadline.hasExpired()) return false;
    QTimer wake;  // a bound on the wait below
    wake.start(50);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  QCoreApplication::processEvents();
  return true;
}

// One named, never inlined function per window, for callgrind's
// --toggle-collect.
__attribute__((noinline)) bool QuorvelResizeAndPaint(QWidget* window, PaintWatch& watch,
                                                     const QSize& size) {
  return ResizeAndPaint(window, watch, size);
}
__attribute__((noinline)) bool PlainResizeAndPaint(QWidget* window, PaintWatch& watch,
                                                   const QSize& size) {
  return ResizeAndPaint(window, watch, size);
}

// The gallows picture stretched over its cell, smoothed by the painter as
// ours is. (A QLabel with scaled contents smooths it with its own
// area-averaging scaler at every new size instead, which alone costs twice
// the rest of the window's resize.)
class PlainPicture : public QWidget {
 public:
  explicit PlainPicture(const QImage& image) : image_(image) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), image_);
  }

 private:
  QImage image_;
};

// The same window directly in Qt Widgets: same controls, fonts, pictures and
// menus in a grid that shares out the room as the design does, and the fonts
// and the icon scaled by the smaller of the window's two ratios in the
// resize event.
class PlainWindow : public QMainWindow {
 public:
  PlainWindow() {
    using bench::ArialFont;
    setWindowTitle("Quorvel");
    bench::AddPlainMenus(this);
    auto* client = new QWidget;
    setCentralWidget(client);
    Scaled(client, ArialFont(11, false));
    auto* grid = new QGridLayout(client);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setSpacing(8);
    const QString dir = QString::fromStdString(bench::AssetDir());

    grid->addWidget(Shareable(new PlainPicture(QImage(dir + "quorvel0.bmp"))), 0, 0, 3, 1);
    grid->addWidget(Shareable(Scaled(new QLabel("Guesses"), ArialFont(13, false))), 0, 2);
    grid->addWidget(Shareable(Scaled(new QListWidget, ArialFont(13, true))), 1, 2);
    auto* edit = new QLineEdit;
    edit->setMaxLength(1);
    grid->addWidget(Shareable(Scaled(edit, ArialFont(24, true))), 2, 1);
    guess_ = new QPushButton("&Guess");
    QIcon icon(QPixmap::fromImage(QuestionMarkGlyph()));
    icon.addPixmap(QPixmap::fromImage(QuestionMarkGlyphAt(kGlyphMasterScale)));
    guess_->setIcon(icon);
    guess_->setIconSize(QSize(kIcon, kIcon));
    grid->addWidget(Shareable(Scaled(guess_, ArialFont(11, true))), 2, 2);

    auto* panel = new QFrame;
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Scaled(panel, ArialFont(11, false));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(15);
    for (int i = 0; i < 14; ++i)
      row->addWidget(Shareable(Scaled(new QLabel("  "), ArialFont(24, true, true))));
    grid->addWidget(Shareable(panel), 3, 0, 1, 3);
    // The design's proportions: the gallows, the guess box, the list column;
    // the heading, the list, the guess row, the letter slots.
    for (const auto& [column, stretch] : {std::pair{0, 267}, {1, 50}, {2, 90}})
      grid->setColumnStretch(column, stretch);
    for (const auto& [row, stretch] : {std::pair{0, 16}, {1, 160}, {2, 40}, {3, 49}})
      grid->setRowStretch(row, stretch);
    Scaled(statusBar(), ArialFont(11, false));
    statusBar()->showMessage("");
  }

  // From here on the fonts follow the window.
  void Follow() { start_ = size(); }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QMainWindow::resizeEvent(event);
    if (start_.isEmpty()) return;
    const double scale =
        std::min(double(width()) / start_.width(), double(height()) / start_.height());
    for (const auto& [widget, base] : fonts_) {
      QFont font = base;
      font.setPixelSize(std::max(1, qRound(base.pixelSize() * scale)));
      widget->setFont(font);
    }
    const int icon = std::max(1, qRound(kIcon * scale));
    guess_->setIconSize(QSize(icon, icon));
  }

 private:
  static constexpr int kIcon = 18;
  template <typename W>
  W* Scaled(W* widget, const QFont& font) {
    widget->setFont(font);
    fonts_.emplace_back(widget, font);
    return widget;
  }
  // The grid gives the widget its share, whatever the text in it.
  static QWidget* Shareable(QWidget* widget) {
    widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    widget->setMinimumSize(1, 1);
    return widget;
  }
  std::vector<std::pair<QWidget*, QFont>> fonts_;
  QPushButton* guess_ = nullptr;
  QSize start_;
};

// The instructions callgrind counted in dump number n of this process,
// read from its file (removed unless kept); -1 if there is none.
int64_t DumpedInstructions(const Options& options, int n) {
  std::string base;
  for (size_t i = 0; i < options.dumpPattern.size(); ++i) {
    if (options.dumpPattern[i] == '%' && i + 1 < options.dumpPattern.size()) {
      const char c = options.dumpPattern[++i];
      if (c == 'p')
        base += std::to_string(getpid());
      else
        base += c;
    } else {
      base += options.dumpPattern[i];
    }
  }
  const std::string path = base + "." + std::to_string(n);
  std::ifstream in(path);
  int64_t total = -1;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("totals:", 0) == 0) {
      total = std::strtoll(line.c_str() + 7, nullptr, 10);
      break;
    }
  }
  if (in.is_open() && !options.keepDumps) std::remove(path.c_str());
  return total;
}

// The offscreen platform says at each change of size hints that it keeps none.
QtMessageHandler previousMessageHandler = nullptr;
void QuietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support")))
    return;
  previousMessageHandler(type, context, text);
}

struct Step {
  int sweep = 0, index = 0;
  QSize size;
  int64_t instructions = -1, cpuNs = 0, wallNs = 0;
  bool ok = false;
};

// Runs in the forked process: makes the window, takes it through the sizes
// twice and writes one line per step to out.
int RunWindow(bool quorvel, const Options& options, int argc, char** argv, FILE* out) {
  previousMessageHandler = qInstallMessageHandler(QuietPlatformNotes);
  QApplication app(argc, argv);
  // A blinking caret repaints the guess box on a timer, which under
  // callgrind fires in some steps and not in others.
  QApplication::setCursorFlashTime(0);
  std::unique_ptr<bench::QuorvelEnvironment> env;
  std::unique_ptr<PlainWindow> plain;
  TForm1* form = nullptr;
  QWidget* window = nullptr;
  if (quorvel) {
    env = std::make_unique<bench::QuorvelEnvironment>();
    form = bench::QuorvelMainWindow();
    window = form->Peer()->window();
  } else {
    plain = std::make_unique<PlainWindow>();
    window = plain.get();
  }
  // Both start at the size Quorvel's window is designed for.
  const QSize start =
      quorvel ? window->size() : QSize(434, 329 + plain->menuBar()->sizeHint().height());
  if (!quorvel) {
    plain->resize(start);
    plain->show();
    bench::WaitUntilPainted(plain.get());
    plain->Follow();
  }
  PaintWatch watch(window);
  const bool counting = UnderCallgrind() && !options.profile;
  int dumps = 0;
  const auto step = quorvel ? QuorvelResizeAndPaint : PlainResizeAndPaint;
  const std::vector<QSize> sizes = DragSizes();
  for (int sweep = 0; sweep < 2; ++sweep) {
    // Back to the start, unmeasured, so both runs make the same moves.
    if (window->size() != start) ResizeAndPaint(window, watch, start);
    for (size_t i = 0; i < sizes.size(); ++i) {
      Step s;
      s.sweep = sweep;
      s.index = static_cast<int>(i);
      s.size = sizes[i];
#if QV_HAVE_CALLGRIND
      if (counting) CALLGRIND_ZERO_STATS;
#endif
      const int64_t cpu = Nanoseconds(CLOCK_PROCESS_CPUTIME_ID),
                    wall = Nanoseconds(CLOCK_MONOTONIC);
      s.ok = step(window, watch, sizes[i]);
      s.cpuNs = Nanoseconds(CLOCK_PROCESS_CPUTIME_ID) - cpu;
      s.wallNs = Nanoseconds(CLOCK_MONOTONIC) - wall;
#if QV_HAVE_CALLGRIND
      if (counting) {
        CALLGRIND_DUMP_STATS_AT("resize step");
        s.instructions = DumpedInstructions(options, ++dumps);
      }
#endif
      // The pass must have held: a failed check restores the design layout.
      if (form && form->Sizer1->SizingState() != ssChecked) s.ok = false;
      std::fprintf(out, "%d %d %d %d %" PRId64 " %" PRId64 " %" PRId64 " %d\n", s.sweep, s.index,
                   s.size.width(), s.size.height(), s.instructions, s.cpuNs, s.wallNs,
                   s.ok ? 1 : 0);
    }
  }
  std::fflush(out);
  // Like the program, the process ends with its window still up.
  return 0;
}

// Forks a process that runs one window; its steps come back through a pipe.
std::vector<Step> RunInChild(bool quorvel, const Options& options, int argc, char** argv) {
  int fds[2];
  if (pipe(fds) != 0) {
    std::perror("pipe");
    std::exit(2);
  }
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    std::exit(2);
  }
  if (pid == 0) {
    close(fds[0]);
    FILE* out = fdopen(fds[1], "w");
    const int rc = out ? RunWindow(quorvel, options, argc, argv, out) : 2;
    if (out) std::fclose(out);
    std::_Exit(rc);
  }
  close(fds[1]);
  std::vector<Step> steps;
  FILE* in = fdopen(fds[0], "r");
  Step s;
  int w = 0, h = 0, ok = 0;
  while (in && std::fscanf(in, "%d %d %d %d %" SCNd64 " %" SCNd64 " %" SCNd64 " %d", &s.sweep,
                           &s.index, &w, &h, &s.instructions, &s.cpuNs, &s.wallNs, &ok) == 8) {
    s.size = QSize(w, h);
    s.ok = ok != 0;
    steps.push_back(s);
  }
  if (in) std::fclose(in);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "the %s window's process failed\n", quorvel ? "Quorvel" : "plain");
    std::exit(2);
  }
  // What callgrind writes at the child's exit is only its tear-down.
  if (UnderCallgrind() && !options.profile && !options.keepDumps) {
    std::string base = options.dumpPattern;
    const size_t p = base.find("%p");
    if (p != std::string::npos) {
      base.replace(p, 2, std::to_string(pid));
      std::remove(base.c_str());
    }
  }
  return steps;
}

// A step's measure: instructions when counted, else CPU time.
// Every total is in one unit: instructions only when every step has them.
double Measure(const Step& s, bool instructions) {
  return instructions ? static_cast<double>(s.instructions) : static_cast<double>(s.cpuNs);
}

double Total(const std::vector<Step>& steps, int sweep, bool instructions) {
  double sum = 0;
  for (const Step& s : steps)
    if (s.sweep == sweep) sum += Measure(s, instructions);
  return sum;
}

std::string Instructions(int64_t n) {
  return n < 0 ? std::string("-") : std::to_string(n);
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--window=quorvel") {
      options.plain = false;
    } else if (arg == "--window=plain") {
      options.quorvel = false;
    } else if (arg == "--profile") {
      options.profile = true;
    } else if (arg == "--keep-dumps") {
      options.keepDumps = true;
    } else if (arg.rfind("--callgrind-out-file=", 0) == 0) {
      options.dumpPattern = arg.substr(std::strlen("--callgrind-out-file="));
    } else {
      std::fprintf(stderr,
                   "usage: resize_bench [--window=quorvel|plain] [--profile] [--keep-dumps] "
                   "[--callgrind-out-file=PATTERN]\n");
      return 2;
    }
  }
  // A real display when there is one, else Qt's offscreen platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  const bool counting = UnderCallgrind() && !options.profile;
  std::printf("resize_bench: %s, %s; load average %s\n",
              qEnvironmentVariable("QT_QPA_PLATFORM", "xcb").toLocal8Bit().constData(),
              counting ? "instructions (callgrind)" : "CPU time", LoadAverage().c_str());

  std::vector<Step> ours, theirs;
  if (options.quorvel) ours = RunInChild(true, options, argc, argv);
  if (options.plain) theirs = RunInChild(false, options, argc, argv);

  std::printf("%-5s %-4s %-9s %12s %12s %6s %9s %9s %6s\n", "run", "step", "size", "quorvel Ir",
              "plain Ir", "ratio", "quorvel ms", "plain ms", "ratio");
  bool failed = false;
  const size_t rows = std::max(ours.size(), theirs.size());
  for (size_t i = 0; i < rows; ++i) {
    const Step* a = i < ours.size() ? &ours[i] : nullptr;
    const Step* b = i < theirs.size() ? &theirs[i] : nullptr;
    const Step& s = a ? *a : *b;
    const auto ratio = [](double x, double y) { return y > 0 ? x / y : 0.0; };
    char size[16];
    std::snprintf(size, sizeof size, "%dx%d", s.size.width(), s.size.height());
    std::printf("%-5s %4d %-9s %12s %12s %6.2f %9.2f %9.2f %6.2f%s\n",
                s.sweep == 0 ? "first" : "again", s.index, size,
                a ? Instructions(a->instructions).c_str() : "-",
                b ? Instructions(b->instructions).c_str() : "-",
                a && b ? ratio(double(a->instructions), double(b->instructions)) : 0.0,
                a ? a->cpuNs / 1e6 : 0.0, b ? b->cpuNs / 1e6 : 0.0,
                a && b ? ratio(double(a->cpuNs), double(b->cpuNs)) : 0.0,
                (a && !a->ok) || (b && !b->ok) ? "  FAILED" : "");
    failed = failed || (a && !a->ok) || (b && !b->ok);
  }
  const auto counted = [](const std::vector<Step>& steps) {
    return std::all_of(steps.begin(), steps.end(),
                       [](const Step& s) { return s.instructions >= 0; });
  };
  const bool instructions = counting && counted(ours) && counted(theirs);
  if (counting && !instructions)
    std::printf(
        "callgrind's dumps were not found (a --callgrind-out-file given to valgrind must be "
        "given to the benchmark too): CPU time instead\n");
  const char* unit = instructions ? "instructions" : "CPU ns";
  const auto sum = [instructions](const std::vector<Step>& steps, int sweep) {
    return Total(steps, sweep, instructions);
  };
  for (int sweep = 0; sweep < 2; ++sweep)
    std::printf("%s run: quorvel %.0f, plain %.0f %s\n", sweep == 0 ? "first" : "repeated",
                sum(ours, sweep), sum(theirs, sweep), unit);
  if (failed)
    std::printf(
        "some steps failed: the window did not take its size, paint, or "
        "keep its layout\n");
  const auto firstVsAgain = [&sum](const std::vector<Step>& steps) {
    return sum(steps, 1) > 0 ? sum(steps, 0) / sum(steps, 1) : 0.0;
  };
  if (ours.empty() || theirs.empty()) {
    std::printf("first pass vs repeated: %.2fx\n", firstVsAgain(ours.empty() ? theirs : ours));
  } else {
    std::printf("resize+paint vs plain: %.2fx; first pass vs repeated: %.2fx\n",
                sum(ours, 0) / std::max(sum(theirs, 0), 1.0), firstVsAgain(ours));
  }
  return failed ? 1 : 0;
}
