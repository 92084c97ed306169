// The game's cursor over a word file, with no window: New Game's move, its
// wrap through record 0, the blank records it passes over, and its failure
// on an empty file or one of blank records only.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "game/wordfile.h"
#include "platform/core/sysutils.h"

namespace {

class CursorTest : public ::testing::Test {
 protected:
  void Open(const std::vector<std::string>& words) {
    ASSERT_TRUE(dir_.isValid());
    const std::string path = dir_.filePath("Quorvel.dat").toStdString();
    AssignFile(list_.WordFile, path, sizeof(WordRecord));
    list_.WordFile.Create();
    for (const std::string& w : words) {
      list_.SetWordBufferText(w);
      Write(list_.WordFile, &list_.WordBuffer);
    }
    list_.WordBuffer = WordRecord{};
    ::Reset(list_.WordFile);
  }
  void TearDown() override { list_.Reset(); }

  QTemporaryDir dir_;
  WordList list_;
};

TEST_F(CursorTest, NewGameMovesOnAndWrapsToRecordZero) {
  Open({"one", "two", "three"});
  list_.WordPosition = 1;
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    list_.AdvanceToNextWord();
    seen.push_back(std::to_string(list_.WordPosition) + " " + list_.WordBufferText());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"2 three", "0 one", "1 two", "2 three"}));
  // The file's position points at the word in play again.
  EXPECT_EQ(FilePos(list_.WordFile), 2);
}

TEST_F(CursorTest, AStartUpReadsUpToTheSavedWord) {
  Open({"one", "two", "three", "four", "five"});
  list_.LoadSavedWord(3);
  EXPECT_EQ(list_.WordBufferText(), "three");  // the word before the one saved
  list_.WordPosition = 3;
  list_.AdvanceToNextWord();
  EXPECT_EQ(list_.WordBufferText(), "five");  // and New Game moves two records on
}

TEST_F(CursorTest, AnEmptyFileFailsAtRecordMinusOne) {
  Open({});
  list_.LoadSavedWord(5);  // nothing to read: not an error
  list_.WordPosition = 0;
  EXPECT_THROW(list_.AdvanceToNextWord(), EInOutError);
  EXPECT_EQ(list_.WordPosition, -1);
}

// A record no game could be won on is passed over, wherever it lies: an
// empty word, spaces, control characters. The list keeps it, and the cursor
// counts it, so a saved place means what it always meant.
TEST_F(CursorTest, NewGamePassesOverBlankRecords) {
  Open({"", "one", " ", "two", " \t ", "\x01\x02", "x"});
  list_.WordPosition = 0;
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    list_.AdvanceToNextWord();
    seen.push_back(std::to_string(list_.WordPosition) + " " + list_.WordBufferText());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1 one", "3 two", "6 x", "1 one", "3 two"}));
  EXPECT_EQ(FilePos(list_.WordFile), 3);
  EXPECT_EQ(FileSize(list_.WordFile), 7);
}

TEST_F(CursorTest, AListOfBlankRecordsFailsOnceAsAnEmptyOneDoes) {
  Open({"", " ", "  "});
  for (int32_t from : {0, 2}) {
    list_.WordPosition = from;
    try {
      list_.AdvanceToNextWord();
      ADD_FAILURE() << "a blank record was dealt";
    } catch (const EInOutError& e) {
      EXPECT_NE(e.Message().find("holds no word to play, only blank records"), std::string::npos)
          << e.Message();
    }
    EXPECT_EQ(list_.WordPosition, -1);
  }
}

}  // namespace
