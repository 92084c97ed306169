// Guesses typed on the keyboard, through the X server and the window
// manager's focus, into the fitted main window.
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include "desktop/main_window_on_desktop.h"

namespace {

using GuessListTest = DesktopTest;

// Ten wrong guesses: the list shows every one of them its height can hold
// (all ten on the design screen), rows one line of its font each.
TEST_F(GuessListTest, TenWrongGuessesShowAsFarAsTheListsHeightHoldsThem) {
  auto w = Open();
  ASSERT_TRUE(w);
  TForm1* f = w->Form();
  ASSERT_EQ(f->ActiveControl(), f->edtChar);
  const std::string wrong = "abcdjlmopq";  // none of them in the word
  ASSERT_EQ(std::string(kDesktopWord).find_first_of(wrong), std::string::npos);
  std::vector<std::string> expected;
  for (char letter : wrong) {
    const std::string key(1, letter);
    const int listed = f->lstboxLetters->Items()->Count();
    ASSERT_TRUE(w->PressKey(
        key, [&] { return f->edtChar->Text() == key; }, "the letter typed"));
    ASSERT_TRUE(w->PressKey(
        "Return", [&] { return f->ActiveControl() == f->bitGuess; }, "the move to Guess"));
    ASSERT_TRUE(w->PressKey(
        "Return", [&] { return f->lstboxLetters->Items()->Count() == listed + 1; },
        "the guess listed"));
    expected.push_back(std::string(1, char(letter - 'a' + 'A')));
  }
  EXPECT_EQ(f->lstboxLetters->Items()->Items(), expected);
  ASSERT_TRUE(w->Settle("ten guesses"));
  w->Shot("ten-guesses");

  auto* view = f->lstboxLetters->PeerAs<QListWidget>();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->count(), 10);
  const QRect viewport = view->viewport()->rect();
  int shown = 0;
  for (int i = 0; i < view->count(); ++i)
    if (viewport.contains(view->visualItemRect(view->item(i)))) ++shown;
  const int line = QFontMetrics(f->lstboxLetters->Font()->ToQFont()).height();
  const int holds = viewport.height() / line;
  const int pitch =
      view->visualItemRect(view->item(1)).top() - view->visualItemRect(view->item(0)).top();
  EXPECT_EQ(shown, std::min(10, holds))
      << "rows " << pitch << " px apart in a list " << viewport.height()
      << " px high; one line of its " << f->lstboxLetters->Font()->Size() << " pt font is " << line
      << " px";
  if (holds >= 10) {
    EXPECT_FALSE(view->verticalScrollBar()->isVisible()) << "a scroll bar over ten rows that fit";
  }
}

// The guessed letter stays selected while a menu command is given from the
// keyboard, so that the next letter typed replaces it.
TEST_F(GuessListTest, AKeyboardMenuCommandLeavesTheGuessedLetterSelected) {
  auto w = Open();
  ASSERT_TRUE(w);
  TForm1* f = w->Form();
  auto* box = f->edtChar->PeerAs<QLineEdit>();
  ASSERT_TRUE(w->PressKey(
      "k", [&] { return f->edtChar->Text() == "k"; }, "the letter typed"));
  ASSERT_TRUE(w->PressKey(
      "Return", [&] { return f->ActiveControl() == f->bitGuess; }, "the move to Guess"));
  ASSERT_TRUE(w->PressKey(
      "Return",
      [&] { return f->ActiveControl() == f->edtChar && box->hasFocus() && box->hasSelectedText(); },
      "the guess and the letter selected"));
  ASSERT_TRUE(w->PressKey(
      "alt+o", [&] { return QApplication::activePopupWidget() != nullptr; }, "the Options menu"));
  ASSERT_TRUE(w->PressKey(
      "k", [&] { return QApplication::activePopupWidget() != nullptr; }, "the Skill Level menu"));
  ASSERT_TRUE(w->PressKey(
      "8",
      [&] {
        return f->N8Guesses1->Checked() && !QApplication::activePopupWidget() && box->hasFocus();
      },
      "8 guesses checked and the guess box back"));
  EXPECT_EQ(box->selectedText(), "k");
  ASSERT_TRUE(w->PressKey(
      "l", [&] { return f->edtChar->Text() != "k"; }, "the letter typed over the old one"));
  EXPECT_EQ(f->edtChar->Text(), "l");
}

}  // namespace
