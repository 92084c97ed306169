#include <QApplication>
#include <QString>
#include <QTest>
#include <QWindow>

#include "game/game_window.h"
#include "platform/core/sysutils.h"

namespace {

using GuessTest = GameWindowTest;

TEST_F(GuessTest, OneGuessRevealsEveryMatchAndTheLastLetterWins) {
  Start({"first", "LETTER"});
  Guess("t");
  EXPECT_EQ(ShownWord(), "__TT__");
  Guess("e");
  EXPECT_EQ(ShownWord(), "_ETTE_");
  Guess("l");
  EXPECT_TRUE(dialogs.Boxes().empty());
  Guess("r");
  EXPECT_EQ(ShownWord(), "LETTER");
  EXPECT_TRUE(Listed().empty());
  ASSERT_EQ(dialogs.Boxes().size(), 1u);
  EXPECT_EQ(dialogs.Boxes()[0].Text, "Hey you just won");
  EXPECT_EQ(dialogs.Boxes()[0].Kind, mtInformation);
  EXPECT_EQ(dialogs.Boxes()[0].Buttons, TMsgDlgButtons{mbOK});
  ASSERT_EQ(log.Played().size(), 1u);
  EXPECT_EQ(log.Played()[0], (SoundRecorder::Entry{dir.File("WIN.WAV"), SND_ASYNC}));
}

TEST_F(GuessTest, StoredLowerCaseIsPlayedUpperCaseAndEitherCaseMatches) {
  Start({"first", "apple"});
  EXPECT_EQ(Game.Round.GameWord(), "APPLE");
  Guess("p");
  EXPECT_EQ(ShownWord(), "_PP__");
  Guess("P");  // a right letter again is not refused
  EXPECT_TRUE(dialogs.Boxes().empty());
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(Game.Round.MissCount(), 0);
}

TEST_F(GuessTest, AWrongLetterIsRefusedInEitherCaseTheSecondTime) {
  Start({"first", "apple"});
  Guess("x");
  Guess("X");
  EXPECT_EQ(Listed(), std::vector<std::string>{"X"});
  EXPECT_EQ(Game.Round.MissCount(), 1);
  EXPECT_EQ(Stage(), 1);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"You have already picked this letter"});
  EXPECT_EQ(dialogs.Boxes()[0].Kind, mtError);
  EXPECT_EQ(dialogs.Beeps().size(), 1u);
}

TEST_F(GuessTest, TenListedMissesEndTheGameAtEveryLevel) {
  const char* const over = "This game is over Press F2 for a new game";
  for (int level : {10, 8, 6, 4}) {
    SCOPED_TRACE(level);
    Start({"first", "zq"});
    TMenuItem* item = level == 10  ? form->N10Guesses1
                      : level == 8 ? form->N8Guesses1
                      : level == 6 ? form->N6Guesses1
                                   : form->N4Guesses1;
    Click(item);
    for (char c = 'a'; c < 'a' + 10; ++c) Guess(std::string(1, c));
    EXPECT_EQ(Listed().size(), 10u);
    EXPECT_EQ(Game.Round.MissCount(), 10);
    dialogs.Clear();

    for (const char* late : {"z", "k", ""}) {
      Guess(late);
      EXPECT_EQ(BoxTexts(), std::vector<std::string>{over});
      EXPECT_EQ(dialogs.Beeps().size(), 1u);
      dialogs.Clear();
    }
    EXPECT_EQ(ShownWord(), "__");
    EXPECT_EQ(Listed().size(), 10u);
    form.reset();
  }
}

TEST_F(GuessTest, ALetterOutsideAsciiMatchesItsOneByteInTheWordFile) {
  Start({"first", "caf\xE9"});  // the file holds Windows-1252, the guess box UTF-8
  for (const char* g : {"c", "a", "f"}) Guess(g);
  EXPECT_TRUE(dialogs.Boxes().empty());
  Guess("\xC3\xA9");
  EXPECT_EQ(ShownWord(), "CAF\xC3\x89");  // shown upper case, as every letter is
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Hey you just won"});
}

TEST_F(GuessTest, LettersOfTheWindowsCodePageShowAndMatch) {
  Start({"first", "\x9Cuvre\x80"});  // "œuvre€" as the file holds it
  EXPECT_EQ(Game.Round.GameWord(),
            "\x8C"
            "UVRE\x80");  // "ŒUVRE€"
  for (const char* g : {"\xC5\x93", "u", "v", "r", "e"}) Guess(g);
  EXPECT_EQ(ShownWord(), "\xC5\x92UVRE_");
  EXPECT_TRUE(Listed().empty());
  Guess("\xE2\x82\xAC");
  EXPECT_EQ(ShownWord(), "\xC5\x92UVRE\xE2\x82\xAC");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Hey you just won"});
}

// A list of German, French or Spanish words: "ä" must find "Ä" and the
// other way round, in the word and in the list of misses.
TEST_F(GuessTest, AccentedLettersMatchInEitherCase) {
  Start({"first", "\xE4rger"});  // "ärger"
  EXPECT_EQ(Game.Round.GameWord(), "\xC4RGER");
  Guess("\xC3\x84");  // "Ä"
  EXPECT_EQ(ShownWord(), "\xC3\x84____");
  Guess("\xC3\xA4");  // "ä" again: a right letter is not refused
  EXPECT_TRUE(dialogs.Boxes().empty());
  Guess("\xC3\xB1");  // "ñ", a miss, listed upper case
  EXPECT_EQ(Listed(), std::vector<std::string>{"\xC3\x91"});
  Guess("\xC3\x91");  // "Ñ" is the listed letter
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"You have already picked this letter"});
  EXPECT_EQ(Game.Round.MissCount(), 1);
}

// Options > Ignore Accents: on at a first start, and each choice saved at
// once and found again at the next start. Off, letters compare exactly.
TEST_F(GuessTest, IgnoreAccentsIsOnUntilTurnedOffAndTheChoiceIsKept) {
  const std::string word = "\xE9l\xE8ve";  // "élève"
  Start({"first", word});
  EXPECT_TRUE(form->IgnoreAccents1->Checked());
  Guess("e");
  EXPECT_EQ(ShownWord(), "\xC3\x89_\xC3\x88_E");
  Click(form->IgnoreAccents1);
  EXPECT_FALSE(form->IgnoreAccents1->Checked());
  EXPECT_EQ(ReadSetting("IgnoreAccents"), "0");
  form.reset();

  Start({"first", word});
  EXPECT_FALSE(form->IgnoreAccents1->Checked());
  Guess("e");
  EXPECT_EQ(ShownWord(), "____E");
  Guess("\xC3\xA9");  // "é": exactly the word's letter
  EXPECT_EQ(ShownWord(), "\xC3\x89___E");
  Click(form->IgnoreAccents1);  // from the next guess on, within this game
  EXPECT_TRUE(form->IgnoreAccents1->Checked());
  EXPECT_EQ(ReadSetting("IgnoreAccents"), "1");
  Guess("e");
  EXPECT_EQ(ShownWord(), "\xC3\x89_\xC3\x88_E");
  EXPECT_TRUE(Listed().empty());
}

TEST(TextEncoding, FileBytesAreWindows1252AndConvertOneCharacterPerByte) {
  struct Case {
    std::string utf8, ansi;
  };
  const Case cases[] = {
      {"apple", "apple"},
      {"caf\xC3\xA9", "caf\xE9"},
      {"\xC3\xBF\xC2\xA0", "\xFF\xA0"},
      {"", ""},
      // The 0x80-0x9F block: euro, oe ligature, S caron, curly quotes, dashes,
      // trade mark, Y diaeresis, Z caron.
      {"\xE2\x82\xAC\xC5\x93\xC5\xA0", "\x80\x9C\x8A"},
      {"\xE2\x80\x98q\xE2\x80\x99 \xE2\x80\x9Cq\xE2\x80\x9D", "\x91q\x92 \x93q\x94"},
      {"\xE2\x80\x93\xE2\x80\x94\xE2\x84\xA2\xC5\xB8\xC5\xBD", "\x96\x97\x99\x9F\x8E"},
      // The five bytes 1252 leaves unassigned stay their C1 controls both ways.
      {"\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", "\x81\x8D\x8F\x90\x9D"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
    EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8) << c.utf8;
  }
  // Every byte survives the way from the file to the screen and back.
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(byte)), byte) << "byte " << b;
  }
  // Upper-casing a byte gives the byte of the character's capital, where the
  // code page has one (not for ß, µ or ÿ's neighbours outside it).
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const QString capital = QString::fromStdString(AnsiToUtf8(byte)).toUpper();
    const std::string expected = capital.size() == 1 && AnsiHasChar(capital[0].unicode())
                                     ? Utf8ToAnsi(capital.toStdString())
                                     : byte;
    EXPECT_EQ(AnsiUpperCase(byte), expected) << "byte " << b;
  }
  EXPECT_EQ(AnsiUpperCase("stra\xDF"
                          "e \xB5 \xF7 \xFF \x9A"),
            "STRA\xDF"
            "E \xB5 \xF7 \x9F \x8A");
  // Characters the code page lacks become one '?' each, in and beyond the
  // basic plane; so do the C1 controls that 1252 puts letters in place of.
  EXPECT_EQ(Utf8ToAnsi("\xCE\xA9 \xD0\x96 \xF0\x9F\x98\x80 \xC2\x80\xC2\x9C!"),
            "? ? ? ?"
            "?!");
}

TEST_F(GuessTest, AnEmptyGuessDoesNothing) {
  Start({"first", "apple"});
  Guess("");
  EXPECT_EQ(ShownWord(), "_____");
  EXPECT_TRUE(Listed().empty());
  EXPECT_TRUE(dialogs.Boxes().empty());
  EXPECT_EQ(Stage(), 0);
}

TEST_F(GuessTest, SpacesAreNeverCountedAsRevealed) {
  // A word with a space cannot be won, even with every slot revealed.
  Start({"first", "new york"});
  for (const char* g : {"n", "e", "w", " ", "y", "o", "r", "k"}) Guess(g);
  EXPECT_EQ(ShownWord(), "NEW YORK");
  EXPECT_TRUE(dialogs.Boxes().empty());
  EXPECT_TRUE(Listed().empty());
  form.reset();

  // An empty record is not dealt at all: every letter would miss and only a
  // guessed space would win it. The game goes on to the next word.
  Start({"first", ""});
  EXPECT_EQ(Game.Round.GameWord(), "FIRST");
  EXPECT_EQ(ShownWord(), "_____");
  EXPECT_TRUE(dialogs.Boxes().empty());
}

// A player types fast, or an on-screen keyboard or a Wayland compositor hands
// over several keys at once: letter, Enter, Enter, the next letter, Enter,
// Enter. The first Enter moves the focus to Guess by a posted message; the
// keys after it must find the focus where it has moved, as each would had the
// player typed slowly.
TEST_F(GuessTest, KeysThatArriveTogetherAreTakenAsIfTypedOneByOne) {
  Start({"first", "apple"});
  form->Show();
  QWidget* window = form->Peer()->window();
  QApplication::setActiveWindow(window);  // keys go to the active window's focus
  form->edtChar->SetFocus();
  ASSERT_TRUE(QTest::qWaitFor([this] { return form->edtChar->Peer()->hasFocus(); }));
  // Each key goes the window system's way into the window (qt_handleKeyEvent,
  // declared by QTest), one straight after
  // the other, as a batch of input is handled: nothing posted meanwhile has
  // had a turn of the event loop (QTest's key clicks would give it one).
  for (const char key : std::string("p\r\rx\r\ra\r\r")) {
    const int code = key == '\r' ? Qt::Key_Return : Qt::Key_A + (key - 'a');
    const QString text(QLatin1Char{key});
    qt_handleKeyEvent(window->windowHandle(), QEvent::KeyPress, code, Qt::NoModifier, text);
    qt_handleKeyEvent(window->windowHandle(), QEvent::KeyRelease, code, Qt::NoModifier, text);
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(ShownWord(), "APP__");
  EXPECT_EQ(Listed(), std::vector<std::string>{"X"});
}

}  // namespace
