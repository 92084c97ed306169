// From nothing to a painted, idle main window: Quorvel's TForm1 read from its
// layout (which starts a game) against a plain Qt Widgets window holding the
// same controls, both in one program, so the ratio holds whatever the machine
// is doing. Also the gallows picture through our loader against Qt's own.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWidget>

#include <malloc.h>
#include <cstdlib>
#include <memory>

#include "platform/graphics/graphics.h"
#include "real_windows.h"
#include "ui/about.h"
#include "ui/addword.h"
#include "ui/artwork.h"

namespace {

using bench::ArialFont;
using bench::AssetDir;
using bench::QuorvelEnvironment;
using bench::QuorvelMainWindow;
using bench::WaitUntilPainted;

// The same window written directly against Qt Widgets: same controls, fonts,
// pictures and menus, no model behind them.
std::unique_ptr<QMainWindow> PlainQtMainWindow() {
  const QString dir = QString::fromStdString(AssetDir());
  {
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle("Quorvel");
    window->setWindowIcon(bench::PlainIcon(ProgramIconImage()));
    bench::AddPlainMenus(window.get());
    QMenuBar* bar = window->menuBar();

    auto* client = new QWidget;
    window->setCentralWidget(client);
    QFont arial("Arial");
    arial.setPixelSize(11);
    client->setFont(arial);
    auto* image = new QLabel(client);
    image->setGeometry(8, 8, 267, 225);
    image->setScaledContents(true);
    image->setPixmap(QPixmap::fromImage(QImage(dir + "quorvel0.bmp")));
    auto* heading = new QLabel("Guesses", client);
    heading->setGeometry(352, 8, 62, 16);
    heading->setFont(ArialFont(13, false));
    auto* list = new QListWidget(client);
    list->setGeometry(368, 32, 41, 156);
    list->setFont(ArialFont(13, true));
    auto* edit = new QLineEdit(client);
    edit->setGeometry(296, 192, 33, 37);
    edit->setMaxLength(1);
    edit->setFont(ArialFont(24, true));
    auto* button = new QPushButton("&Guess", client);
    button->setGeometry(344, 200, 73, 31);
    button->setFont(ArialFont(11, true));
    button->setIcon(bench::PlainIcon(QuestionMarkGlyph()));
    auto* panel = new QFrame(client);
    panel->setGeometry(8, 248, 417, 49);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QFont slotFont("Arial");
    slotFont.setPixelSize(24);
    slotFont.setBold(true);
    slotFont.setUnderline(true);
    const int lefts[14] = {10, 39, 69, 98, 128, 158, 187, 217, 246, 276, 305, 335, 364, 394};
    for (int left : lefts) {
      auto* slot = new QLabel("  ", panel);
      slot->setFont(slotFont);
      slot->setGeometry(left, 10, 14, 29);
    }
    window->statusBar()->showMessage("");
    window->resize(434, 329 + bar->sizeHint().height() + 22);
    window->show();
    WaitUntilPainted(window.get());
    return window;
  }
}

// A label laid out at its design place; one that sizes itself to its text
// measures it now, as an auto-sized label does when it is read.
QLabel* PlainLabel(const char* text, QWidget* parent, const QRect& bounds, const QFont& font,
                   bool autoSize) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  label->setGeometry(bounds);
  if (autoSize) label->adjustSize();
  return label;
}

// The About box and the word window, made hidden after the main window as the
// program makes them: same controls, fonts and pictures.
void PlainHiddenWindows(QWidget* main) {
  auto* about = new QDialog(main);
  about->setWindowTitle("About");
  about->setWindowIcon(QIcon(QPixmap::fromImage(ProgramIconImage())));
  about->setFont(ArialFont(11, false));
  about->resize(394, 208);
  auto* panel = new QFrame(about);
  panel->setGeometry(8, 8, 377, 143);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* icon = new QLabel(panel);
  icon->setGeometry(10, 10, 39, 39);
  icon->setAlignment(Qt::AlignCenter);
  icon->setPixmap(QPixmap::fromImage(ProgramIconImage()));
  PlainLabel("Quorvel", panel, {51, 10, 303, 34}, ArialFont(29, true), true);
  auto* line = new QFrame(panel);
  line->setGeometry(52, 50, 315, 10);
  line->setFrameShape(QFrame::HLine);
  PlainLabel("Version 1.0", panel, {51, 59, 70, 16}, ArialFont(13, true), true);
  PlainLabel("Copyright (c) 2026 Brannix", panel, {51, 89, 151, 16}, ArialFont(13, true), true);
  PlainLabel("www.brannix.example/quorvel", panel, {51, 118, 223, 16}, ArialFont(13, true), true);
  auto* ok = new QPushButton("&OK", about);
  ok->setGeometry(152, 168, 89, 31);
  ok->setDefault(true);
  ok->setIcon(QIcon(QPixmap::fromImage(CheckMarkGlyph())));

  auto* words = new QDialog(main, Qt::Tool);
  words->setWindowTitle("Add Words");
  words->resize(343, 142);
  auto* bar = new QToolBar(words);
  bar->setGeometry(0, 0, 343, 33);
  for (const auto& [hint, picture] :
       {std::pair{"Exit", StopSignImage()}, std::pair{"Save", FloppyDiskImage()},
        std::pair{"New", BlankPageImage()}, std::pair{"Delete", BlackCrossImage()},
        std::pair{"Previous Record", LeftArrowImage()},
        std::pair{"Next Record", RightArrowImage()}})
    bar->addAction(QIcon(QPixmap::fromImage(picture)), hint);
  // The image list's two spares, kept as the list keeps them.
  static const QPixmap spares[] = {QPixmap::fromImage(OpenBookImage()),
                                   QPixmap::fromImage(CheckMarkGlyph())};
  Q_UNUSED(spares);
  PlainLabel("Word #", words, {8, 40, 45, 16}, ArialFont(13, true), true);
  PlainLabel("Label2", words, {64, 40, 43, 16}, ArialFont(13, true), true);
  PlainLabel("Quorvel Word", words, {8, 72, 102, 16}, ArialFont(13, true), false);
  auto* edit = new QLineEdit(words);
  edit->setGeometry(128, 64, 169, 24);
  edit->setMaxLength(14);
  edit->setFont(ArialFont(13, true));
}

void BM_QuorvelMainWindow(benchmark::State& state) {
  QuorvelEnvironment env;
  for (auto _ : state) QuorvelMainWindow()->Free();
}
BENCHMARK(BM_QuorvelMainWindow)->Unit(benchmark::kMillisecond);

void BM_PlainQtMainWindow(benchmark::State& state) {
  for (auto _ : state) PlainQtMainWindow().reset();
}
BENCHMARK(BM_PlainQtMainWindow)->Unit(benchmark::kMillisecond);

void BM_GallowsPictureOurLoader(benchmark::State& state) {
  const std::string path = AssetDir() + "quorvel0.bmp";
  for (auto _ : state) {
    TPicture picture;
    picture.LoadFromFile(path);
    benchmark::DoNotOptimize(picture.Width());
  }
}
BENCHMARK(BM_GallowsPictureOurLoader)->Unit(benchmark::kMicrosecond);

void BM_GallowsPictureQt(benchmark::State& state) {
  const QString path = QString::fromStdString(AssetDir() + "quorvel0.bmp");
  for (auto _ : state) {
    QImage image(path, "BMP");
    benchmark::DoNotOptimize(image.width());
  }
}
BENCHMARK(BM_GallowsPictureQt)->Unit(benchmark::kMicrosecond);

}  // namespace

// "startup_bench quorvel" or "startup_bench plain" builds that window once and
// exits: a whole process from start to a painted, idle window, to be timed or
// counted (valgrind --tool=callgrind) from outside, one against the other.
int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::string once = argc == 2 ? argv[1] : "";
  // Like a program that has started, neither frees its window: the process
  // ends at the idle point.
  if (once == "quorvel") {
    QuorvelEnvironment env;
    QuorvelMainWindow();
    std::_Exit(0);
  }
  // The whole program's start: the main window and the two hidden windows
  // made with it.
  if (once == "program") {
    QuorvelEnvironment env;
    TForm1* main = QuorvelMainWindow();
    new TAboutBox(main);
    new TfrmAddWord(main);
    QApplication::processEvents();
    std::_Exit(0);
  }
  if (once == "plain") {
    PlainQtMainWindow().release();
    std::_Exit(0);
  }
  // The plain counterpart of "program".
  if (once == "plainprogram") {
    QWidget* main = PlainQtMainWindow().release();
    PlainHiddenWindows(main);
    QApplication::processEvents();
    std::_Exit(0);
  }
  // A picture is loaded once per miss in the game, but thousands of times
  // in a row here: without these, whether glibc hands the freed image back to
  // the system between two loads (and faults it in again) decides the
  // figures, depending only on what else happens to sit at the top of the
  // heap.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
