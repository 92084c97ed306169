// The word list editor on real word files: paging, the two end messages and
// the reload that follows them, Save/New/Delete/Exit and the close box,
// failures, and a long randomized run against a model of the file.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <random>

#include "game/game_window.h"
#include "ui/addword.h"
#include "ui/editor_driver.h"

namespace {

// The list most tests open; its words are records 0 to 4 in this order.
const std::vector<std::string> kFiveWords = {"alpha", "bravo", "charlie", "delta", "echo"};

// The editor alone over a word file of the test's own, opened the way
// start-up opens it.
class EditorTest : public ::testing::Test {
 protected:
  // Writes the file first, then resets the game and opens the list as start-up does, and only then
  // builds the editor, so the editor sees the newly opened list; raw is refreshed each time.
  void Open(const std::vector<WordRecordBytes>& records) {
    WriteWordRecords(dir.File("Quorvel.dat"), records);
    Game.Reset();
    Game.Words.OpenWordFile();
    editor.reset(new TfrmAddWord(nullptr));
    raw = editor.get();
  }
  void Open(const std::vector<std::string>& words) {
    std::vector<WordRecordBytes> records;
    for (const std::string& w : words) records.push_back(MakeWordRecord(w));
    Open(records);
  }
  std::vector<WordRecordBytes> File() const { return ReadWordFile(dir.File("Quorvel.dat")); }
  // Records built from whole words, zero-padded, with no leftover bytes.
  std::vector<WordRecordBytes> Records(const std::vector<std::string>& words) const {
    std::vector<WordRecordBytes> records;
    for (const std::string& w : words) records.push_back(MakeWordRecord(w));
    return records;
  }
  // The record holding `word` over the bytes of `under` (what the shared
  // buffer held before).
  static WordRecordBytes Over(const std::string& word, const std::string& under) {
    // Starting from under's record keeps its bytes past the new word: Over("Zebra", "charlie") is
    // length 5, "Zebra", then "ie" and zeros.
    WordRecordBytes rec = MakeWordRecord(under);
    rec[0] = static_cast<uint8_t>(word.size());
    for (size_t i = 0; i < word.size(); ++i) rec[i + 1] = static_cast<uint8_t>(word[i]);
    return rec;
  }
  // Word box and number label in one string, e.g. "alpha #0"; until a record is shown, the label
  // holds its design-time caption "Label2".
  std::string Shown() const { return raw->edtAddWord->Text() + " #" + raw->Label2->Caption(); }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const DialogRequest& r : dialogs.Boxes()) texts.push_back(r.Text);
    return texts;
  }

  // Declaration order fixes the destruction order: the editor is freed before the dialog
  // responder, the program directory and the application go.
  ScopedApplication app;
  TempProgramDir dir;
  TestDialogResponder dialogs;
  EditorPtr editor;
  TfrmAddWord* raw = nullptr;
  EditorDriver player{raw};
};

TEST_F(EditorTest, LayoutAndPictures) {
  Open(kFiveWords);
  EXPECT_EQ(raw->Caption(), "Add Words");
  EXPECT_EQ(raw->BorderStyle(), bsToolWindow);
  EXPECT_EQ(raw->ClientWidth(), 343);
  EXPECT_EQ(raw->ClientHeight(), 142);
  EXPECT_EQ(raw->Position(), poScreenCenter);
  EXPECT_FALSE(raw->Scaled());
  EXPECT_EQ(raw->ImageList1->Count(), 8);
  EXPECT_EQ(raw->edtAddWord->MaxLength(), 14);
  EXPECT_EQ(raw->Label2->Caption(), "Label2");
  const std::vector<std::pair<TToolButton*, std::string>> buttons = {
      {raw->tbExit, "Exit (Ctrl+Q)"},
      {raw->tbSave, "Save (Ctrl+S)"},
      {raw->tbNew, "New (Ctrl+N)"},
      {raw->tbDelete, "Delete (Ctrl+D)"},
      {raw->tbPrevious, "Previous Record (Page Up)"},
      {raw->tbNext, "Next Record (Page Down)"}};
  for (size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(buttons[i].second);
    // Buttons sit side by side 57 pixels apart, in the order listed, so Delete at index 3 starts
    // at 171.
    EXPECT_EQ(buttons[i].first->Left(), static_cast<int>(i) * 57);
    EXPECT_EQ(buttons[i].first->Width(), 57);
    EXPECT_EQ(buttons[i].first->ImageIndex(), static_cast<int>(i));
    EXPECT_EQ(buttons[i].first->Hint(), buttons[i].second);
  }
  EXPECT_TRUE(raw->ToolBar1->ShowHint());
}

TEST_F(EditorTest, PagesToTheEndMessageThenShowsRecordZeroAgain) {
  Open(kFiveWords);
  // Paging must leave the file byte for byte as it was.
  const auto before = File();
  std::vector<std::string> seen;
  std::string duringBox;
  // Records what the editor showed while the end message was up, before the reload that follows
  // it.
  dialogs.OnShow = [&](const DialogRequest&) { duringBox = Shown(); };
  auto next = [&] {
    player.Click(raw->tbNext);
    seen.push_back(Shown());
  };
  // The first step records record 0; five Next clicks then reach echo and, on the fifth, go past
  // the end, which brings the message and then record 0 again.
  player.ShowModal({[&] { seen.push_back(Shown()); }, next, next, next, next, next,
                    [&] {
                      // Two wheel steps at once: Next twice.
                      player.Wheel(-240);
                      seen.push_back(Shown());
                      player.Wheel(120);
                      seen.push_back(Shown());
                    },
                    [&] { player.CloseBox(); }});
  // The wheel step of -240 moves Next twice, from alpha to charlie, and +120 moves back once, to
  // bravo.
  EXPECT_EQ(seen, (std::vector<std::string>{"alpha #0", "bravo #1", "charlie #2", "delta #3",
                                            "echo #4", "alpha #0", "charlie #2", "bravo #1"}));
  EXPECT_EQ(duringBox, "echo #4");
  ASSERT_EQ(dialogs.Boxes().size(), 1u);
  EXPECT_EQ(dialogs.Boxes()[0].Text, "This is the end of the file");
  EXPECT_EQ(dialogs.Boxes()[0].Kind, mtCustom);
  EXPECT_EQ(dialogs.Boxes()[0].Caption, "Quorvel");
  EXPECT_TRUE(dialogs.Boxes()[0].Buttons == TMsgDlgButtons{mbOK});
  EXPECT_EQ(File(), before);
}

TEST_F(EditorTest, PreviousAtRecordZeroByClickOrWheel) {
  Open(kFiveWords);
  // The beginning message must come the same way whether Previous is clicked or comes from one
  // wheel notch up.
  const std::vector<std::pair<const char*, std::function<void()>>> ways = {
      {"click", [&] { player.Click(raw->tbPrevious); }}, {"wheel", [&] { player.Wheel(120); }}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.first);
    dialogs.Clear();
    std::string duringBox, after;
    dialogs.OnShow = [&](const DialogRequest&) { duringBox = Shown(); };
    player.ShowModal({[&] { player.Type("unsaved"); }, way.second, [&] { after = Shown(); },
                      [&] { player.CloseBox(); }});
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"This is the beginning of the file"});
    EXPECT_EQ(duringBox, "unsaved #0");
    // The reload after the box replaces the unsaved text with record 0 as stored.
    EXPECT_EQ(after, "alpha #0");  // the typed text is lost
  }
  EXPECT_EQ(File(), Records(kFiveWords));
}

TEST_F(EditorTest, OneNotchOverTheWindowsBackgroundPagesOneRecord) {
  Open({"alpha", "bravo", "charlie"});
  // Below the word box: the window's own background, where Qt hands the
  // ignored notch on from the client area to the window.
  const QPoint background(320, 120);
  // Sent as spontaneous from the client area, so an event the client area ignores travels up to
  // the form's own wheel handling.
  auto notch = [&](int delta) { WheelFromWindowSystem(raw->ClientPeer(), background, delta); };
  std::vector<std::string> seen;
  // Guards the premise: no child widget lies under the point.
  player.ShowModal({[&] { ASSERT_EQ(raw->ClientPeer()->childAt(background), nullptr); },
                    [&] {
                      notch(-120);
                      seen.push_back(Shown());
                    },
                    [&] {
                      notch(-120);
                      seen.push_back(Shown());
                    },
                    [&] {
                      notch(-120);  // past the last record: the end message, then record 0
                      seen.push_back(Shown());
                    },
                    [&] {
                      notch(120);  // at record 0: the beginning message once
                      seen.push_back(Shown());
                    },
                    [&] { player.CloseBox(); }});
  // Three notches down over three records: bravo, charlie, then past the end back to alpha; one
  // notch up at record 0 shows the message and stays on alpha.
  EXPECT_EQ(seen, (std::vector<std::string>{"bravo #1", "charlie #2", "alpha #0", "alpha #0"}));
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"This is the end of the file",
                                                  "This is the beginning of the file"}));
}

TEST_F(EditorTest, SaveRewritesOnlyTheRecordShown) {
  Open(kFiveWords);
  std::string afterSave;
  // Two Saves and then Exit each write the same record 2 again; Exit ends the modal loop with
  // mrCancel.
  const int result =
      player.ShowModal({[&] { player.Click(raw->tbNext); }, [&] { player.Click(raw->tbNext); },
                        [&] { player.Type("Zebra"); },
                        [&] {
                          player.Click(raw->tbSave);
                          afterSave = Shown();
                        },
                        [&] { player.Click(raw->tbSave); }, [&] { player.Click(raw->tbExit); }});
  EXPECT_EQ(result, mrCancel);
  EXPECT_FALSE(raw->Showing());
  EXPECT_EQ(afterSave, "Zebra #2");
  auto expected = Records(kFiveWords);
  expected[2] = Over("Zebra", "charlie");  // "ie" stays from the buffer
  EXPECT_EQ(File(), expected);
  EXPECT_TRUE(dialogs.Boxes().empty());
}

// New writes nothing: the record is added by the Save that has its word, so
// that a refused Save leaves no blank record behind.
TEST_F(EditorTest, NewMovesPastTheEndAndSaveAddsTheRecordThere) {
  // numberAfterNew is the label after New, which New never changes; afterNew and afterSave are the
  // file's records after each step.
  struct Case {
    const char* name;
    std::vector<std::string> words;
    std::string numberAfterNew;
    std::vector<WordRecordBytes> afterNew;
    std::vector<WordRecordBytes> afterSave;
    std::string shownAfterSave;
  };
  const std::vector<Case> cases = {
      {"five words", kFiveWords, "0", Records(kFiveWords),
       [&] {
         auto r = Records(kFiveWords);
         // With five records the added one goes at index 5, laid over the buffer's last content,
         // record 0 "alpha", so "ha" stays in its tail.
         r.push_back(Over("fox", "alpha"));
         return r;
       }(),
       "fox #5"},
      // Record 0 is the gap before the write, as it always was.
      {"empty file", {}, "Label2", {}, {WordRecordBytes{}, MakeWordRecord("fox")}, "fox #1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.words);
    std::string afterNew, afterSave;
    std::vector<WordRecordBytes> fileAfterNew;
    player.ShowModal({[&] {
                        player.Click(raw->tbNew);
                        afterNew = Shown();
                        fileAfterNew = File();
                      },
                      [&] { player.Type("fox"); },
                      [&] {
                        player.Click(raw->tbSave);
                        afterSave = Shown();
                      },
                      [&] { player.CloseBox(); }});
    EXPECT_EQ(afterNew, " #" + c.numberAfterNew);
    EXPECT_EQ(fileAfterNew, c.afterNew);
    EXPECT_EQ(afterSave, c.shownAfterSave);
    EXPECT_EQ(File(), c.afterSave);
  }
  // A second New stays where the first one went; New left by the close box
  // adds nothing.
  Open(kFiveWords);
  player.ShowModal({[&] {
                      player.Click(raw->tbNew);
                      player.Click(raw->tbNew);
                      player.Type("fox");
                      player.Click(raw->tbSave);
                    },
                    [&] { player.CloseBox(); }});
  auto expected = Records(kFiveWords);
  expected.push_back(Over("fox", "alpha"));
  EXPECT_EQ(File(), expected);
  Open(kFiveWords);
  // New alone followed by the close box leaves the file unchanged.
  player.ShowModal({[&] { player.Click(raw->tbNew); }, [&] { player.CloseBox(); }});
  EXPECT_EQ(File(), Records(kFiveWords));
}

TEST_F(EditorTest, ExitAlwaysWritesTheCloseBoxNever) {
  // Exit at once: the same word over record 0, or one empty record in an empty file.
  Open(kFiveWords);
  // Exit writes the word shown back over record 0; since it is unchanged, the file is too.
  player.ShowModal({[&] { player.Click(raw->tbExit); }});
  EXPECT_EQ(File(), Records(kFiveWords));
  Open(std::vector<std::string>{});
  std::string shown;
  player.ShowModal({[&] {
    shown = Shown();
    player.Click(raw->tbExit);
  }});
  EXPECT_EQ(shown, " #Label2");
  // The empty box is written as one record of length 0 at index 0, the only record.
  EXPECT_EQ(File(), std::vector<WordRecordBytes>{WordRecordBytes{}});

  // Save on an empty file stores record 0; the close box after typing writes nothing.
  Open(std::vector<std::string>{});
  player.ShowModal({[&] { player.Type("fox"); },
                    [&] {
                      player.Click(raw->tbSave);
                      shown = Shown();
                    },
                    [&] { player.Type("unsaved"); }, [&] { player.CloseBox(); }});
  EXPECT_EQ(shown, "fox #0");
  // Without New, Save on an empty file writes record 0 in place, and it is shown as "fox #0".
  EXPECT_EQ(File(), Records({"fox"}));
}

// Every command of the tool bar from the keyboard, typed into the word box as
// a player who cannot use the mouse would; the tool bar itself takes no focus.
TEST_F(EditorTest, KeysDoWhatTheToolButtonsDoAndEscapeClosesWithoutSaving) {
  Open(kFiveWords);
  auto key = [&](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // Every key goes to the word box's widget, as a player typing there would send it.
    QTest::keyClick(raw->edtAddWord->Peer(), k, mods);
  };
  std::vector<std::string> seen;
  auto press = [&](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // k and mods are copied into each step; key and seen are captured by reference and outlive
    // ShowModal.
    return [&, k, mods] {
      key(k, mods);
      seen.push_back(Shown());
    };
  };
  bool toolBarOutOfTabOrder = true;
  const int result = player.ShowModal(
      {[&] {
         for (TToolButton* b :
              {raw->tbExit, raw->tbSave, raw->tbNew, raw->tbDelete, raw->tbPrevious, raw->tbNext})
           toolBarOutOfTabOrder &= b->PeerAs<QToolButton>()->focusPolicy() == Qt::NoFocus;
       },
       press(Qt::Key_PageDown), press(Qt::Key_PageDown), press(Qt::Key_PageUp),
       [&] { player.Type("Zebra"); }, press(Qt::Key_S, Qt::ControlModifier),
       press(Qt::Key_D, Qt::ControlModifier), press(Qt::Key_N, Qt::ControlModifier),
       [&] { player.Type("unsaved"); }, press(Qt::Key_Escape)});
  EXPECT_TRUE(toolBarOutOfTabOrder);
  EXPECT_EQ(result, mrCancel);
  EXPECT_FALSE(raw->Showing());
  // Delete blanks the box without writing; New leaves the number shown.
  EXPECT_EQ(seen, (std::vector<std::string>{"bravo #1", "charlie #2", "bravo #1", "Zebra #1",
                                            "  #1", " #1", "unsaved #1"}));
  auto expected = Records(kFiveWords);
  expected[1] = Over("Zebra", "bravo");
  EXPECT_EQ(File(), expected) << "New writes nothing, and Escape left the word unsaved";
  EXPECT_TRUE(dialogs.Boxes().empty());
}

// Exit, the one command that writes and closes, has its key too.
TEST_F(EditorTest, CtrlQExitsAndWritesTheWordAsExitDoes) {
  Open(kFiveWords);
  player.ShowModal(
      {[&] { player.Type("Zebra"); },
       [&] { QTest::keyClick(raw->edtAddWord->Peer(), Qt::Key_Q, Qt::ControlModifier); }});
  EXPECT_FALSE(raw->Showing());
  auto expected = Records(kFiveWords);
  expected[0] = Over("Zebra", "alpha");
  EXPECT_EQ(File(), expected);
}

TEST_F(EditorTest, DeleteBlanksOnlyWhenSaved) {
  Open(kFiveWords);
  std::string afterDelete, afterNext;
  bool focused = false;
  player.ShowModal({[&] {
                      // Focus is taken away first, so the check below proves that Delete itself
                      // puts focus in the word box.
                      raw->SetActiveControl(nullptr);
                      player.Click(raw->tbDelete);
                      afterDelete = Shown();
                      focused = raw->ActiveControl() == raw->edtAddWord;
                    },
                    [&] { player.Click(raw->tbSave); }, [&] { player.Click(raw->tbNext); },
                    [&] { player.Click(raw->tbDelete); },
                    [&] {
                      player.Click(raw->tbNext);
                      afterNext = Shown();
                    },
                    [&] { player.CloseBox(); }});
  EXPECT_EQ(afterDelete, "  #0");
  EXPECT_TRUE(focused);
  // The second Delete was not saved: Next moves on from bravo untouched to charlie.
  EXPECT_EQ(afterNext, "charlie #2");
  auto expected = Records(kFiveWords);
  // The saved blank is a single space laid over alpha: length 1, then "lpha" from the buffer.
  expected[0] = Over(" ", "alpha");
  EXPECT_EQ(File(), expected);
}

TEST_F(EditorTest, FourteenCharactersRoundTripAndLongerTextIsCut) {
  Open(kFiveWords);
  std::string typed, shownAgain, cut;
  player.ShowModal({[&] {
                      // MaxLength keeps 14 of the 16 typed characters.
                      player.Type("Thermodynamics!!");  // 16 typed, the box takes 14
                      typed = raw->edtAddWord->Text();
                      player.Click(raw->tbSave);
                    },
                    [&] { player.Click(raw->tbNext); }, [&] { player.Click(raw->tbPrevious); },
                    [&] {
                      shownAgain = Shown();
                      // SetText goes around the box's length limit, so it is Save that cuts this
                      // 21-letter text to its first 14.
                      raw->edtAddWord->SetText("Incomprehensibilities");
                      player.Click(raw->tbSave);
                      cut = Shown();
                    },
                    [&] { player.CloseBox(); }});
  EXPECT_EQ(typed, "Thermodynamics");
  EXPECT_EQ(shownAgain, "Thermodynamics #0");
  EXPECT_EQ(cut, "Incomprehensib #0");
  auto expected = Records(kFiveWords);
  // The 14-letter save before filled every byte of the record, so no alpha leftovers remain and a
  // plain record matches.
  expected[0] = MakeWordRecord("Incomprehensib");
  EXPECT_EQ(File(), expected);
}

// Installed under a read-only prefix, the game starts from the shipped list
// and the editor saves into the player's own copy.
TEST(InstalledEditor, SavesIntoThePlayersListUnderAReadOnlyPrefix) {
  ScopedApplication app;
  TestDialogResponder dialogs;
  TempInstall install;
  WriteWordFile(install.SharedDir() + "Quorvel.dat", kFiveWords);
  // With the prefix read-only, any write to the shared list would fail, so a clean run shows where
  // the editor writes.
  install.MakeReadOnly();
  Game.Reset();
  Game.Words.OpenWordFile();
  EditorPtr editor(new TfrmAddWord(nullptr));
  TfrmAddWord* raw = editor.get();
  EditorDriver player{raw};
  player.ShowModal({[&] { player.Type("zebra"); }, [&] { player.Click(raw->tbExit); }});
  // The game's word file is closed before the checks read both copies.
  CloseFile(Game.Words.WordFile);

  EXPECT_TRUE(dialogs.Boxes().empty());
  std::vector<std::string> expected = kFiveWords;
  expected[0] = "zebra";
  EXPECT_EQ(Words(ReadWordFile(install.PlayerDir() + "Quorvel.dat")), expected);
  // The shipped list keeps its five words, and only the player's copy holds "zebra".
  EXPECT_EQ(Words(ReadWordFile(install.SharedDir() + "Quorvel.dat")), kFiveWords);
}

TEST_F(EditorTest, WordsOutsideAsciiAreStoredOneByteACharacter) {
  Open(kFiveWords);
  std::string shown;
  player.ShowModal({[&] {
                      // SetText goes around the typing filter, which refuses such characters (see
                      // below), to reach Save's own conversion.
                      raw->edtAddWord->SetText(u8"Café Ωmega");
                      player.Click(raw->tbSave);
                      shown = Shown();
                    },
                    [&] { player.CloseBox(); }});
  // é fits in one byte (0xE9) and is kept; Ω has no single byte and is stored and shown as '?'.
  EXPECT_EQ(shown, u8"Café ?mega #0");
  auto expected = Records(kFiveWords);
  expected[0] = MakeWordRecord("Caf\xE9 ?mega");
  EXPECT_EQ(File(), expected);
}

TEST_F(EditorTest, WindowsCodePageWordsShowAndSaveOneByteACharacter) {
  // Bytes in the 0x80–0x9F range, where Windows-1252 and Latin-1 differ, are shown as that code
  // page's characters.
  Open(std::vector<WordRecordBytes>{MakeWordRecord("\x80\x93hi\x94\x99")});
  std::string shown, saved;
  player.ShowModal({[&] {
                      shown = Shown();
                      player.Type(u8"Œuvre€ “Š”");
                      player.Click(raw->tbSave);
                      saved = Shown();
                    },
                    [&] { player.CloseBox(); }});
  EXPECT_EQ(shown, u8"€“hi”™ #0");
  EXPECT_EQ(saved, u8"Œuvre€ “Š” #0");
  // Each typed character is stored back as the single byte of that code page.
  EXPECT_EQ(File(), std::vector<WordRecordBytes>{MakeWordRecord("\x8Cuvre\x80 \x93\x8A\x94")});
}

// Characters the word file cannot hold are refused as they are typed, with
// a beep each, as the fifteenth letter is; none is ever saved as "?".
TEST_F(EditorTest, CharactersTheWordFileCannotHoldAreRefusedAsTyped) {
  Open(kFiveWords);
  QString typed;
  size_t beeps = 0;
  player.ShowModal({[&] {
                      dialogs.Clear();
                      // Of the 18 characters typed, д and 😀 are refused, é and € fill places 13
                      // and 14, and z and q are refused for length; that makes four beeps.
                      player.Type(u8"abcдefghijklm😀é€zq");  // д and 😀 refused, q over 14
                      typed = raw->edtAddWord->PeerAs<QLineEdit>()->text();
                      beeps = dialogs.Beeps().size();
                      player.Click(raw->tbSave);
                    },
                    [&] { player.CloseBox(); }});
  EXPECT_EQ(typed, QString::fromUtf8(u8"abcefghijklmé€"));
  EXPECT_EQ(beeps, 4u);
  auto expected = Records(kFiveWords);
  // é and € are stored as their single bytes, 0xE9 and 0x80.
  expected[0] = MakeWordRecord("abcefghijklm\xE9\x80");
  EXPECT_EQ(File(), expected);
}

TEST_F(EditorTest, SavingIntoAWordFileRemovedFromOutsideFails) {
  const std::string path = dir.File("Quorvel.dat");
  Open(kFiveWords);
  // Puts the game's cursor at a known record before the file disappears.
  Game.Words.WordPosition = 0;
  player.ShowModal({[&] {
                      ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
                      player.Type("Zebra");
                      player.Click(raw->tbSave);
                      EXPECT_THROW(Game.Words.AdvanceToNextWord(),
                                   EInOutError);  // the game's reads too
                    },
                    [&] { player.CloseBox(); }});
  ASSERT_EQ(dialogs.Boxes().size(), 1u);
  EXPECT_EQ(dialogs.Boxes()[0].Kind, mtError);
  // Exactly one error box, naming the full path; the failed Save does not bring the file back.
  EXPECT_EQ(dialogs.Boxes()[0].Text, "File \"" + path + "\" was removed while it was open");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

// An import renames a new list over the file while the editor shows a
// record: Save writes nothing, says so once and shows the record from the
// new list; the next Save goes into the new list.
TEST_F(EditorTest, SaveOntoAListReplacedSinceTheRecordWasShownReloadsIt) {
  const std::string path = dir.File("Quorvel.dat");
  const std::string elsewhere = dir.File("other.dat");
  struct Case {
    const char* name;
    // With 1 the editor is at bravo; with 3, at delta, past the end of a two-word list, so it
    // falls back to the list's last record.
    int nexts;  // records paged on before the replacement
    std::vector<std::string> newList;
    std::string shownAfter;
    std::vector<std::string> afterSecondSave;
  };
  const Case cases[] = {
      {"the same record of the new list",
       1,
       {"other", "list", "here"},
       "list #1",
       {"other", "Zebra", "here"}},
      {"its last record when the new list is shorter",
       3,
       {"other", "list"},
       "list #1",
       {"other", "Zebra"}},
      {"record 0 of an empty new list", 2, {}, " #0", {"Zebra"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.Clear();
    Open(kFiveWords);
    std::vector<std::function<void()>> steps;
    // Each step clicks Next once; the lambdas capture by reference, and player and raw outlive
    // ShowModal.
    for (int i = 0; i < c.nexts; ++i) steps.push_back([&] { player.Click(raw->tbNext); });
    std::string shownAfter;
    std::vector<std::string> fileAfterFirstSave;
    steps.push_back([&] {
      WriteWordFile(elsewhere, c.newList);
      // rename replaces the file at path in one step, as an import does, while the editor still
      // shows a record of the old list.
      ASSERT_EQ(std::rename(elsewhere.c_str(), path.c_str()), 0);
      player.Type("Zebra");
      player.Click(raw->tbSave);
      shownAfter = Shown();
      fileAfterFirstSave = Words(File());
    });
    steps.push_back([&] {
      player.Type("Zebra");
      player.Click(raw->tbSave);
    });
    steps.push_back([&] { player.CloseBox(); });
    player.ShowModal(steps);
    ASSERT_EQ(dialogs.Boxes().size(), 1u) << testing::PrintToString(BoxTexts());
    EXPECT_EQ(dialogs.Boxes()[0].Text,
              "The word list was changed outside the editor; the word shown has been reloaded.");
    EXPECT_EQ(shownAfter, c.shownAfter);
    // The refused Save wrote nothing: the file is still exactly the new list.
    EXPECT_EQ(fileAfterFirstSave, c.newList) << "the refused save wrote nothing";
    EXPECT_EQ(Words(File()), c.afterSecondSave);
    // Frees this case's editor before the next case writes and opens the list again.
    editor.reset();
  }
}

// The game's reads take up the new list too, at the same word position.
TEST_F(EditorTest, NewGameReadsAListReplacedFromOutside) {
  Open(kFiveWords);
  Game.Words.WordPosition = 1;
  const std::string path = dir.File("Quorvel.dat");
  const std::string elsewhere = dir.File("other.dat");
  WriteWordFile(elsewhere, {"one", "two", "three", "four"});
  ASSERT_EQ(std::rename(elsewhere.c_str(), path.c_str()), 0);
  // From word position 1 the game moves to position 2 of the new list, "three", and its file now
  // counts the new list's 4 records.
  Game.Words.AdvanceToNextWord();
  EXPECT_EQ(Game.Words.WordPosition, 2);
  EXPECT_EQ(Game.Words.WordBufferText(), "three");
  EXPECT_EQ(FileSize(Game.Words.WordFile), 4);
}

TEST_F(EditorTest, WordFileRemovedWhileOpen) {
  Open(kFiveWords);
  const std::string path = dir.File("Quorvel.dat");
  bool openAfterFailedReopen = false;
  int32_t positionAfterFailedNext = -1;
  std::string afterFailedReopen;
  const int result = player.ShowModal({[&] {
                                         ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
                                         // The box closing reactivates the editor, which cannot
                                         // reopen the file.
                                         player.Click(raw->tbPrevious);
                                         openAfterFailedReopen = raw->Showing();
                                         afterFailedReopen = Shown();
                                       },
                                       [&] {
                                         player.Click(raw->tbNext);
                                         // The editor's position still advances to 1 even though
                                         // reading the record failed.
                                         positionAfterFailedNext = raw->EditorPosition;
                                         EXPECT_THROW(Game.Words.AdvanceToNextWord(),
                                                      EInOutError);  // New Game fails too
                                       },
                                       // Exit cannot write, says so, and closes all the same.
                                       [&] { player.Click(raw->tbExit); }});
  // Putting the list back lets the file check below show that nothing was written.
  WriteWordFile(path, kFiveWords);
  EXPECT_TRUE(openAfterFailedReopen);
  EXPECT_EQ(afterFailedReopen, " #0");
  EXPECT_EQ(positionAfterFailedNext, 1);
  EXPECT_EQ(result, mrCancel);
  EXPECT_FALSE(raw->Showing());
  // One beginning message and three errors: the failed reload, the failed Next and the failed
  // Exit.
  ASSERT_EQ(dialogs.Boxes().size(), 4u);
  EXPECT_EQ(dialogs.Boxes()[0].Text, "This is the beginning of the file");
  for (size_t i = 1; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(dialogs.Boxes()[i].Kind, mtError);
    EXPECT_FALSE(dialogs.Boxes()[i].Text.empty());
  }
  EXPECT_EQ(File(), Records(kFiveWords));

  // A showing without the file reports it and stays open.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
  dialogs.Clear();
  bool openWithoutFile = false;
  player.ShowModal({[&] {
    openWithoutFile = raw->Showing();
    // The file is restored within the same showing, so the close below is clean.
    WriteWordFile(path, kFiveWords);
    player.CloseBox();
  }});
  EXPECT_TRUE(openWithoutFile);
  ASSERT_EQ(dialogs.Boxes().size(), 1u);
  EXPECT_EQ(dialogs.Boxes()[0].Kind, mtError);

  // The next showing reopens it.
  std::string shown;
  player.ShowModal({[&] { player.Click(raw->tbNext); },
                    [&] {
                      shown = Shown();
                      player.Click(raw->tbExit);
                    }});
  // Reopened: Next reaches bravo, and Exit writes it back unchanged; no box is added, so the count
  // stays at 1.
  EXPECT_EQ(shown, "bravo #1");
  EXPECT_EQ(File(), Records(kFiveWords));
  EXPECT_EQ(dialogs.Boxes().size(), 1u);
}

// The editor beside the real main window, as the program creates them.
class EditorInGameTest : public GameWindowTest {
 protected:
  void StartAll(const std::vector<WordRecordBytes>& records) {
    WriteWordRecords(dir.File("Quorvel.dat"), records);
    StartWithFiles();
    // The global frmAddWord is pointed at this editor as well; the menu tests below open the
    // editor through the main window's menu.
    editor.reset(new TfrmAddWord(nullptr));
    frmAddWord = editor.get();
    raw = editor.get();
  }
  void TearDown() override {
    // The editor is freed before the base class tears down the main window.
    editor.reset();
    GameWindowTest::TearDown();
  }
  EditorPtr editor;
  TfrmAddWord* raw = nullptr;
  EditorDriver player{raw};
};

TEST_F(EditorInGameTest, RealMessageBoxesBelongToTheWindowTheyComeFrom) {
  StartAll({MakeWordRecord("ant"), MakeWordRecord("bee")});
  TFormPrivate::FormCreated(form.get());                 // the main window, as the program makes it
  // Returns the recording service so it can be put back at the end; until then real message boxes
  // open.
  IDialogService* recorder = SetDialogService(nullptr);  // the real boxes
  // Each real box that opens: the window it is parented to; then it is answered.
  std::vector<std::pair<std::string, QWidget*>> seen;
  QTimer poll;
  // A zero-interval timer that fires on each pass of the event loop; it notes each visible modal
  // box with its parent and answers No where there is a No button, so the exit question does not
  // end the program, and OK otherwise.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    seen.emplace_back(box->text().toStdString(), box->parentWidget());
    if (QAbstractButton* no = box->button(QMessageBox::No))
      no->click();
    else
      box->button(QMessageBox::Ok)->click();
  });
  poll.start(0);
  player.ShowModal({[&] { player.Click(raw->tbNext); },
                    [&] { player.Click(raw->tbNext); },  // past the end: a box
                    [&] { player.CloseBox(); }});
  // Answered No, so the program goes on and the test can still run its checks.
  Click(form->Exit1);  // the exit question, answered No
  poll.stop();
  SetDialogService(recorder);
  const std::vector<std::pair<std::string, QWidget*>> expected = {
      {"This is the end of the file", raw->Peer()},
      {"Are you sure you want to exit?", form->Peer()}};
  EXPECT_EQ(seen, expected);
}

TEST_F(EditorInGameTest, NewGamePlaysAWordAddedInTheEditor) {
  StartAll({MakeWordRecord("ant"), MakeWordRecord("bee"), MakeWordRecord("cat")});
  // Start-up has already taken its first game word from record 1.
  ASSERT_EQ(Game.Round.GameWord(), "BEE");
  // The menu command shows the editor modally; the player works inside it.
  bool ran = false;
  QTimer::singleShot(0, [&] {
    ran = true;
    player.Click(raw->tbNew);
    player.Type("Quokka");
    player.Click(raw->tbSave);
    player.Click(raw->tbExit);
    // A guard against hanging: if Exit left the editor open, the failure is reported and the close
    // box ends the modal loop.
    if (raw->ModalResult() == mrNone) {
      ADD_FAILURE() << "Exit left the editor open";
      player.CloseBox();
    }
  });
  // Runs the editor modally; the single-shot lambda above acts once the modal loop is running.
  Click(form->AddWordstoList1);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(raw->Showing());
  EXPECT_EQ(Words(ReadWordFile(dir.File("Quorvel.dat"))),
            (std::vector<std::string>{"ant", "bee", "cat", "Quokka"}));
  Click(form->NewGame1);
  // Game words move on in file order: cat, then the added Quokka, played in upper case.
  EXPECT_EQ(Game.Round.GameWord(), "CAT");
  Click(form->NewGame1);
  EXPECT_EQ(Game.Round.GameWord(), "QUOKKA");
  Guess("k");
  EXPECT_EQ(ShownWord(), "___KK_");
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(EditorInGameTest, AnAccentedLetterTypedInTheEditorIsOneByteAndPlaysAsTyped) {
  StartAll({MakeWordRecord("ant"), MakeWordRecord("bee")});
  QTimer::singleShot(0, [&] {
    player.Click(raw->tbNew);
    player.Type("caf");
    // Typed as the keyboard sends it: a key with its text.
    QTest::sendKeyEvent(QTest::Click, raw->edtAddWord->Peer(), Qt::Key_Eacute,
                        QString::fromUtf8(u8"é"), Qt::NoModifier);
    player.Click(raw->tbExit);
    if (raw->ModalResult() == mrNone) player.CloseBox();
  });
  Click(form->AddWordstoList1);
  const auto records = ReadWordFile(dir.File("Quorvel.dat"));
  ASSERT_EQ(records.size(), 3u);
  // Length 4 and byte 0xE9 at the fourth character: é is stored as one byte.
  EXPECT_EQ(records[2][0], 4);
  EXPECT_EQ(records[2][4], 0xE9);

  Click(form->NewGame1);
  ASSERT_EQ(Game.Round.GameWord(), "CAF\xC9");  // played upper case: "CAFÉ"
  Guess(u8"é");
  EXPECT_EQ(ShownWord(), u8"___É");
  EXPECT_TRUE(Listed().empty());
  EXPECT_TRUE(BoxTexts().empty());
}

// The word file, the shared buffer, the game's cursor and the editor as the
// player sees them, kept by hand from what each command is meant to do.
struct EditorModel {
  // Thrown where the real code gets an I/O error: a negative seek, or a read at or past the end.
  struct IoFailure {};
  std::vector<WordRecordBytes> file;
  WordRecordBytes buffer{};
  // The file cursor, in records, that the editor and the game share.
  int64_t pos = 0;
  int32_t editorPos = 0;
  int32_t wordPos = 0;
  std::string editText;   // as the box shows it
  std::string editBytes;  // what a write would store
  std::string number = "Label2";
  bool shown = false;
  bool newRecord = false;          // New has moved past the end; nothing written yet
  std::vector<std::string> boxes;  // texts, "<error>" for an error box

  void Seek(int64_t n) {
    if (n < 0) throw IoFailure{};
    pos = n;
  }
  bool Eof() const { return pos >= static_cast<int64_t>(file.size()); }
  void Read() {
    if (Eof()) throw IoFailure{};
    buffer = file[static_cast<size_t>(pos++)];
  }
  void Write() {
    // Writing past the end pads the gap with zero records: pos 2 in an empty file gives two zero
    // records and then the buffer.
    if (pos > static_cast<int64_t>(file.size())) file.resize(static_cast<size_t>(pos));
    if (pos == static_cast<int64_t>(file.size()))
      file.push_back(buffer);
    else
      file[static_cast<size_t>(pos)] = buffer;
    ++pos;
  }
  // Each byte is taken as the Latin-1 code point: 0xE9 becomes 0xC3 0xA9, from 0xC0|(0xE9>>6) and
  // 0x80|(0xE9&0x3F).
  static std::string Utf8FromLatin1(const std::string& bytes) {
    std::string s;
    for (unsigned char c : bytes) {
      if (c < 0x80) {
        s += static_cast<char>(c);
      } else {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    return s;
  }
  void ShowWord() {
    // Uses at most 14 bytes, as the real reader clamps the length byte.
    editBytes.assign(buffer.begin() + 1, buffer.begin() + 1 + std::min<int>(buffer[0], 14));
    editText = Utf8FromLatin1(editBytes);
    number = std::to_string(editorPos);
  }
  void SaveWord() {
    // Only the first b.size() character bytes are replaced; the rest keep the buffer's last
    // content, which is where the test's leftover bytes come from.
    const std::string b = editBytes.substr(0, 14);
    buffer[0] = static_cast<uint8_t>(b.size());
    std::copy(b.begin(), b.end(), buffer.begin() + 1);
    if (newRecord) {
      // A new record goes at the end, but never at index 0, so an empty file gains a zero record 0
      // before it.
      editorPos = std::max<int32_t>(1, static_cast<int32_t>(file.size()));
      Seek(editorPos);
    }
    Write();
    newRecord = false;
  }
  void Activate() {
    newRecord = false;
    editText = editBytes = "";
    editorPos = 0;
    pos = 0;
    // An empty file leaves the box empty and the number label as it was.
    if (Eof()) return;
    Read();
    // Seek back so the next Write or Read at editorPos starts on the record just read.
    Seek(editorPos);
    ShowWord();
  }
  void Message(const char* text) {
    boxes.push_back(text);
    // Every message is followed by a full reload of record 0, as the reactivation after the box
    // does.
    Activate();
  }
  void Next() {
    newRecord = false;
    ++editorPos;
    Seek(editorPos);
    if (Eof()) {
      // Steps back to the last record before the message resets everything to record 0 anyway.
      --editorPos;
      Seek(editorPos);
      Message("This is the end of the file");
      return;
    }
    Read();
    Seek(editorPos);
    ShowWord();
  }
  void Previous() {
    newRecord = false;
    if (editorPos - 1 < 0) {
      editorPos = 0;
      Seek(0);
      Message("This is the beginning of the file");
      return;
    }
    --editorPos;
    Seek(editorPos);
    try {
      Read();
    } catch (const IoFailure&) {
      // After New on an empty list there is no record 0 to go back to.
      boxes.push_back("<error>");
      return;
    }
    Seek(editorPos);
    ShowWord();
  }
  void Save() {
    SaveWord();
    Seek(editorPos);
    ShowWord();
  }
  void New() {
    if (!newRecord) {
      // Moves at least one record, then on until the end: at record 0 of five records it stops at
      // 5; the number label is not updated.
      do {
        ++editorPos;
        Seek(editorPos);
      } while (!Eof());
    }
    editText = editBytes = "";
    newRecord = true;
  }
  // Delete puts a single space in the box and writes nothing.
  void Delete() { editText = editBytes = " "; }
  void Exit() {
    SaveWord();
    shown = false;
  }
  void NewGame() {
    try {
      AdvanceWord();
    } catch (const IoFailure&) {
      boxes.push_back("<error>");
    }
  }
  static bool Blank(const WordRecordBytes& r) {
    // A record is blank when every byte within its clamped length is a space or a control byte;
    // length 0 is blank too.
    for (int i = 1; i <= std::min<int>(r[0], 14); ++i)
      if (r[i] > ' ') return false;
    return true;
  }
  void AdvanceWord(bool again = false) {
    for (;;) {
      ++wordPos;
      Seek(wordPos);
      if (Eof()) break;
      Read();
      Seek(wordPos);
      if (!Blank(buffer)) return;
    }
    // Past the end, the search starts over: when wordPos has reached 15 or more it is first set to
    // 1, then the cursor sits one back and wordPos becomes -1, so the next pass begins at record
    // 0; e.g. 3 records with wordPos 2 end with the cursor at 2 and the search starting from
    // record 0.
    if (wordPos >= 15) wordPos = 1;
    --wordPos;
    Seek(wordPos);
    wordPos = -1;
    if (again) throw IoFailure{};  // nothing but blank records
    AdvanceWord(true);
  }
};

TEST_F(EditorInGameTest, RandomCommandsAgreeWithTheModel) {
  // A fresh seed each run unless QUORVEL_SEED fixes it; the trace prints it so a failure can be
  // replayed.
  unsigned seed = std::random_device{}();
  if (const char* s = std::getenv("QUORVEL_SEED")) seed = static_cast<unsigned>(std::stoul(s));
  SCOPED_TRACE("seed " + std::to_string(seed) + " (rerun with QUORVEL_SEED)");
  std::mt19937 rng(seed);
  // Uniform in [0, n-1].
  auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };

  // Printable words where Latin-1 and Windows-1252 agree, over random
  // leftover bytes.
  std::vector<WordRecordBytes> records(static_cast<size_t>(pick(5)));
  for (WordRecordBytes& r : records) {
    // Fill every byte with noise first; only the bytes within the length are then made printable.
    for (uint8_t& b : r) b = static_cast<uint8_t>(pick(256));
    r[0] = static_cast<uint8_t>(pick(15));
    for (int i = 1; i <= r[0]; ++i)
      r[i] = static_cast<uint8_t>(pick(2) ? 0x20 + pick(0x5F) : 0xA0 + pick(0x60));
  }
  StartAll(records);
  const std::string path = dir.File("Quorvel.dat");

  auto realBoxes = [this] {
    std::vector<std::string> texts;
    for (const DialogRequest& r : dialogs.Boxes())
      texts.push_back(r.Kind == mtError ? "<error>" : r.Text);
    return texts;
  };
  EditorModel m;
  m.file = records;
  // The model starts from the game's state after start-up: its buffer, its file cursor and its
  // word position.
  std::memcpy(m.buffer.data(), &Game.Words.WordBuffer, 15);
  m.pos = FilePos(Game.Words.WordFile);
  m.wordPos = Game.Words.WordPosition;
  m.boxes = realBoxes();  // start-up fails on an empty file

  struct Typed {
    std::string text, bytes;
  };
  // text is what goes into the box, bytes what a write should store: "Extraordinarily" has 15
  // letters and is cut to 14 on Save, and Ω becomes '?'.
  const std::vector<Typed> pool = {{"alpha", "alpha"},
                                   {"Bravo", "Bravo"},
                                   {"x", "x"},
                                   {"", ""},
                                   {" ", " "},
                                   {"fourteenletter", "fourteenletter"},
                                   {"two words", "two words"},
                                   {"Extraordinarily", "Extraordinarily"},
                                   {u8"Café", "Caf\xE9"},
                                   {u8"Ωmega", "?mega"}};

  struct Op {
    const char* name;
    int weight;
    std::function<void()> run;
  };
  const std::vector<Op> editorOps = {
      {"Next", 20,
       [&] {
         raw->tbNext->Click();
         m.Next();
       }},
      {"Previous", 14,
       [&] {
         raw->tbPrevious->Click();
         m.Previous();
       }},
      {"wheel down", 4,
       [&] {
         bool handled = false;
         // Calls the form's wheel handlers directly; they must leave handled false.
         raw->FormMouseWheelDown(raw, 0, TPoint{}, handled);
         EXPECT_FALSE(handled);
         m.Next();
       }},
      {"wheel up", 4,
       [&] {
         bool handled = false;
         raw->FormMouseWheelUp(raw, 0, TPoint{}, handled);
         EXPECT_FALSE(handled);
         m.Previous();
       }},
      {"type", 16,
       [&] {
         const Typed& t = pool[static_cast<size_t>(pick(static_cast<int>(pool.size())))];
         // SetText goes around both the length limit and the typing filter, so the pool can hold
         // text they would refuse.
         raw->edtAddWord->SetText(t.text);
         m.editText = t.text;
         m.editBytes = t.bytes;
       }},
      {"Save", 12,
       [&] {
         raw->tbSave->Click();
         m.Save();
       }},
      {"New", 6,
       [&] {
         raw->tbNew->Click();
         m.New();
       }},
      {"Delete", 6,
       [&] {
         raw->tbDelete->Click();
         m.Delete();
       }},
      {"Exit", 5,
       [&] {
         raw->tbExit->Click();
         m.Exit();
       }},
      {"close box", 5,
       [&] {
         // Closing the window writes nothing, so the model only marks it hidden.
         raw->Peer()->close();
         m.shown = false;
       }},
  };
  int totalWeight = 0;
  // The weights add up to 92; each step draws w in [0, 91] and subtracts weights in list order
  // until w fits, e.g. w = 30 skips Next (20) and picks Previous.
  for (const Op& op : editorOps) totalWeight += op.weight;

  for (int step = 0; step < 3000; ++step) {
    std::string name;
    // With the editor hidden, a step is either a New Game from the menu or showing the editor,
    // which the model treats as an activation.
    if (!m.shown) {
      if (pick(2)) {
        name = "New Game";
        Click(form->NewGame1);
        m.NewGame();
      } else {
        name = "show";
        raw->Show();
        m.shown = true;
        m.Activate();
      }
    } else {
      int w = pick(totalWeight);
      for (const Op& op : editorOps) {
        if (w < op.weight) {
          name = op.name;
          op.run();
          break;
        }
        w -= op.weight;
      }
    }
    // Labels the checks below with the step just taken.
    SCOPED_TRACE("step " + std::to_string(step) + ": " + name);
    // The file must always hold whole records, then match the model byte for byte, along with the
    // shared buffer, visibility, box text, number and every message so far.
    ASSERT_EQ(QFileInfo(QString::fromStdString(path)).size() % 15, 0);
    ASSERT_EQ(ReadWordFile(path), m.file);
    ASSERT_EQ(std::memcmp(m.buffer.data(), &Game.Words.WordBuffer, 15), 0);
    ASSERT_EQ(raw->Showing(), m.shown);
    ASSERT_EQ(raw->edtAddWord->Text(), m.editText);
    ASSERT_EQ(raw->Label2->Caption(), m.number);
    ASSERT_EQ(realBoxes(), m.boxes);
  }
}

}  // namespace
