// Any bytes as the word file, then what a player does with it: start-up, New
// Game, the editor's paging both ways, Save, New and Exit. Every failure must
// end in the error funnel: nothing may escape to the caller, and the
// sanitizers watch every access to the record buffer. The game window and
// the editor are made once and start over for each input, as the game does
// on a start-up; making them per input would spend the run reading their
// layouts and pictures.
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/identity.h"
#include "fuzz_app.h"
#include "game/state.h"
#include "game/wordfile.h"
#include "platform/controls/comctrls.h"
#include "platform/controls/menus.h"
#include "platform/controls/stdctrls.h"
#include "platform/core/registry.h"
#include "platform/services/dialogs.h"
#include "platform/services/help.h"
#include "platform/services/sound.h"
#include "support/fixtures.h"
#include "ui/addword.h"
#include "ui/form1.h"

namespace {

struct World {
  World() { InstallQuorvelIdentity(); }
  TempProgramDir dir;
  TempSettings settings;
  TestDialogResponder dialogs;
  SoundRecorder sounds;
  HelpRecorder help;
};
World* world = nullptr;

template <class F>
struct Deleter {
  void operator()(F* f) const { f->Free(); }
};
std::unique_ptr<TForm1, Deleter<TForm1>> game;
std::unique_ptr<TfrmAddWord, Deleter<TfrmAddWord>> editor;

void Run(const uint8_t* data, size_t size) {
  {
    QFile file(QString::fromStdString(world->dir.File("Quorvel.dat")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  // The saved position comes from the input too, from -2 to 15.
  TRegIniFile(SettingsKey).WriteInteger(SettingsSection, "RecKey", static_cast<int>(size % 18) - 2);
  Game.Words.WordBuffer = WordRecord{};
  TForm1* g = game.get();
  DispatchEvent([g] { g->FormCreate(g); });
  for (int i = 0; i < 3; ++i) DispatchEvent([g] { g->NewGame1->Click(); });
  TfrmAddWord* e = editor.get();
  DispatchEvent([e] { e->FormActivate(e); });
  const int pages = static_cast<int>(size / 15) + 2;
  for (int i = 0; i < pages; ++i) DispatchEvent([e] { e->tbNextClick(e); });
  DispatchEvent([e] {
    e->edtAddWord->SetText("fuzzed\xc3\xa9word");
    e->tbSaveClick(e);
  });
  for (int i = 0; i < pages; ++i) DispatchEvent([e] { e->tbPreviousClick(e); });
  DispatchEvent([e] { e->tbNewClick(e); });
  DispatchEvent([e] { e->tbExitClick(e); });
  DispatchEvent([g] { g->NewGame1->Click(); });
  try {
    CloseFile(Game.Words.WordFile);
  } catch (const EInOutError&) {
    // not open: start-up failed before opening it
  }
  Game.Settings.reset();
  world->dialogs.Clear();
  fuzzapp::Settle();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzapp::Start(argc, argv);
  EnsureApplication();
  Application->SetTitle("Quorvel");
  world = new World;
  world->dir.CopyAssets();
  // Each New Game loads a gallows picture; the shipped ones, decoded under
  // the sanitizers, would take most of the run. Tiny pictures keep the run on
  // the word file.
  const QDir dir(QString::fromStdString(world->dir.Path()));
  for (const QString& name : dir.entryList(QDir::Files)) {
    if (!name.endsWith(".bmp", Qt::CaseInsensitive)) continue;
    if (name.contains('@')) {
      QFile::remove(dir.filePath(name));
      continue;
    }
    QImage tiny(2, 2, QImage::Format_RGB32);
    tiny.fill(Qt::white);
    if (!tiny.save(dir.filePath(name), "BMP")) std::abort();
  }
  // Made on the shipped list; each input then starts the game over on its own.
  game.reset(new TForm1(nullptr));
  editor.reset(new TfrmAddWord(nullptr));
  try {
    CloseFile(Game.Words.WordFile);
  } catch (const EInOutError&) {
    // start-up did not open it
  }
  Game.Settings.reset();
  world->dialogs.Clear();
  // Run at exit before the application goes, which was made before this.
  std::atexit([] {
    editor.reset();
    game.reset();
    delete world;
    world = nullptr;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    Run(data, size);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "FINDING: an exception escaped: %s\n", e.what());
    std::abort();
  }
  return 0;
}
