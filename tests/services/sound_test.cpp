/*
 * Tests the sound service. SoundThemeEvent maps system sound names to desktop theme event names.
 * PlaySoundA plays aliases or WAV files, and stops sounds when given a null name. MessageBeep
 * turns a beep type into a system sound alias. SoundRecorder objects capture requests, and when
 * recorders nest, the innermost live one takes the calls and supplies the result. StderrCapture
 * redirects descriptor 2 to a temporary file so a test can check that nothing was printed, and
 * WriteWav builds a small valid file for real playback.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/qt/qt_services.h"
#include "platform/qt/qt_sound.h"
#include "platform/services/dialogs.h"
#include "platform/services/sound.h"

namespace {

// Collects what is written to stderr while it lives.
class StderrCapture {
 public:
  // Flushes first so output buffered before the capture still goes to the real stderr. dup saves
  // the original descriptor, and dup2 then points descriptor 2 at the temporary file.
  StderrCapture() {
    std::fflush(stderr);
    saved_ = dup(2);
    file_ = std::tmpfile();
    dup2(fileno(file_), 2);
  }
  // Restores before closing so descriptor 2 never refers to the closed file.
  ~StderrCapture() {
    Restore();
    std::fclose(file_);
  }
  // Ends the capture before reading, so nothing written after Text is called is collected; the
  // file is rewound and read one byte at a time.
  std::string Text() {
    Restore();
    std::string text;
    std::rewind(file_);
    for (int ch; (ch = std::fgetc(file_)) != EOF;) text += static_cast<char>(ch);
    return text;
  }

 private:
  // A negative saved_ means the capture was already undone, so the destructor's call after Text
  // does nothing.
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    saved_ = -1;
  }
  int saved_ = -1;
  std::FILE* file_ = nullptr;
};

// A valid, very short PCM WAV file.
void WriteWav(const QString& path) {
  // 800 one-byte samples at 8000 Hz last a tenth of a second.
  const int samples = 800, rate = 8000;
  QByteArray data;
  auto u32 = [&](quint32 v) { data.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](quint16 v) { data.append(reinterpret_cast<const char*>(&v), 2); };
  data.append("RIFF");
  // The RIFF size is the file length minus 8: 4 for "WAVE", 24 for the fmt chunk, 8 for the data
  // header and 800 sample bytes, giving 36 + 800.
  u32(36 + samples);
  data.append("WAVEfmt ");
  // Per the WAV format: fmt chunk length 16, format 1 (PCM), one channel.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  // Byte rate and block align follow from one channel of one byte each: rate × 1 × 1 and 1.
  u32(rate);
  u16(1);
  u16(8);
  data.append("data");
  u32(samples);
  // 128 is the midpoint of unsigned 8-bit PCM, so the file plays silence.
  data.append(QByteArray(samples, static_cast<char>(128)));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
}

TEST(Sound, SystemNamesMapToThemeEvents) {
  const std::pair<const char*, const char*> cases[] = {
      {"Minimize", "window-minimized"},
      {"RestoreUp", "window-unminimized"},
      {"minimize", "window-minimized"},
      {"SystemDefault", "bell"},
      {"WIN.WAV", ""},
      {"", ""},
  };
  // The lookup ignores case ("minimize"), and names outside the table, such as a file name or the
  // empty string, map to "".
  for (const auto& [name, event] : cases) EXPECT_EQ(SoundThemeEvent(name), event) << name;
}

// Nothing runs a sound server here: every call must come back, and neither
// the console nor a message box hears about it.
TEST(Sound, RealPlaybackReportsNothingWithoutASoundServer) {
  InstallQtServices();
  QTemporaryDir dir;
  const std::string wav = dir.filePath("WIN.WAV").toStdString();
  WriteWav(QString::fromStdString(wav));
  const std::string missing = dir.filePath("LOSE.WAV").toStdString();

  TestDialogResponder responder;
  StderrCapture capture;
  // Three rounds show that repeated calls keep returning. A missing file yields false, while a
  // null name, which stops playback, yields true.
  for (int round = 0; round < 3; ++round) {
    PlaySoundA("Minimize", nullptr, SND_ASYNC);
    PlaySoundA("RestoreUp", nullptr, SND_ASYNC);
    PlaySoundA(wav.c_str(), nullptr, SND_ASYNC);
    EXPECT_FALSE(PlaySoundA(missing.c_str(), nullptr, SND_ASYNC));
    EXPECT_TRUE(PlaySoundA(nullptr, nullptr, SND_ASYNC));
  }
  // Checked once, after all rounds, so nothing from any call reached the console.
  EXPECT_EQ(capture.Text(), "");
  EXPECT_TRUE(responder.Boxes().empty());
}

// With no box service of a test in place, a beep is the real one: the
// desktop's sound for its type, through the same sound service as the game's
// sounds, played beside them.
TEST(Sound, MessageBeepPlaysTheSystemSoundOfItsTypeThroughTheSoundService) {
  InstallQtServices();
  // Traced: types 0 and 0xFFFFFFFF both fall to SystemDefault, and 0x10 to 0x40 each select their
  // own alias.
  const std::pair<unsigned, const char*> cases[] = {
      {0, "SystemDefault"},     {0xFFFFFFFF, "SystemDefault"}, {0x10, "SystemHand"},
      {0x20, "SystemQuestion"}, {0x30, "SystemExclamation"},   {0x40, "SystemAsterisk"},
  };
  SoundRecorder sounds;
  for (const auto& [type, name] : cases) MessageBeep(type);
  std::vector<SoundRecorder::Entry> expected;
  for (const auto& [type, name] : cases)
    expected.push_back({name, SND_ALIAS | SND_ASYNC | SND_MESSAGEBEEP});
  EXPECT_EQ(sounds.Played(), expected);
  EXPECT_EQ(SoundThemeEvent("SystemDefault"), "bell");
}

TEST(Sound, RecorderListsRequestsAndNests) {
  SoundRecorder outer;
  {
    SoundRecorder inner;
    // The innermost recorder's Result is what PlaySoundA returns while that recorder lives.
    inner.Result = false;
    EXPECT_FALSE(PlaySoundA("Minimize", nullptr, SND_ASYNC));
    EXPECT_FALSE(PlaySoundA("/x/UHOH.WAV", nullptr, SND_ASYNC | SND_FILENAME));
    EXPECT_EQ(inner.Played(),
              (std::vector<SoundRecorder::Entry>{{"Minimize", SND_ASYNC},
                                                 {"/x/UHOH.WAV", SND_ASYNC | SND_FILENAME}}));
  }
  EXPECT_TRUE(PlaySoundA("RestoreUp", nullptr, SND_ASYNC));
  // The outer recorder saw none of the inner one's requests; it only gets calls once the inner
  // recorder is gone, and it returns true.
  EXPECT_EQ(outer.Played(), (std::vector<SoundRecorder::Entry>{{"RestoreUp", SND_ASYNC}}));
}

}  // namespace
