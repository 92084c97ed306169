// The window hook: the first show, size messages, tracking sizes and display
// changes on the real main window, and the whole keyboard cycle with Enter.
#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include "game/game_window.h"
#include "sizer_fixture.h"

namespace {

class MainWindowHookTest : public GameWindowTest {
 protected:
  // The player drags the window's frame until its outer size is this.
  void DragTo(int width, int height) {
    QWidget* window = form->Peer();
    const int dw = form->Width() - window->width(), dh = form->Height() - window->height();
    window->resize(width - dw, height - dh);
    QCoreApplication::processEvents();
  }
  // Each fit and pass, by the state it ended in.
  void RecordPasses() {
    form->Sizer1->AfterSize = [this](TObject*) {
      passes.push_back(form->Sizer1->SizingState() == ssResolutionSized ? "fit" : "pass");
    };
  }
  std::pair<int, int> Size() const { return {form->Width(), form->Height()}; }

  std::vector<std::string> passes;
};

// A window of its own, to see it before its first show.
const char kSmallWindow[] =
    "object Form1: TForm\n"
    "  Width = 442\n"
    "  Height = 381\n"
    "  object Edit1: TEdit\n"
    "    Left = 100\n"
    "    Top = 100\n"
    "    Width = 100\n"
    "    Height = 21\n"
    "  end\n";

std::string SmallWindow(const std::string& formLines, const std::string& sizerLines) {
  std::string text = kSmallWindow;
  text.insert(text.find("  object Edit1"), formLines);
  return text +
         SizerBlock(
             "    StretchOnResize = True\n" + sizerLines +
             "    ScreenWidth = (\n      1024)\n    ScreenHeight = (\n      768)\n"
             "    OriginalFormWidth = (\n      442)\n    OriginalFormHeight = (\n      381)\n") +
         "end\n";
}

TEST_F(MainWindowHookTest, SizeMessagesBeforeTheFirstShowOrDuringAPassStartNothing) {
  {
    ScreenOverride screen(1024, 768);
    WindowPtr window = ReadForm(SmallWindow("", ""));
    TSizer* sizer = Named<TSizer>(window.get(), "Sizer1");
    int before = 0, resized = 0;
    sizer->BeforeSize = [&](TObject*, bool&) { ++before; };
    window->OnResize = [&](TObject*) { ++resized; };
    window->HandleNeeded();
    window->SetBounds(0, 0, 500, 400);
    EXPECT_EQ(resized, 1);  // the window had its size message
    EXPECT_EQ(before, 0);
    EXPECT_EQ(sizer->SizingState(), ssCreated);
    EXPECT_EQ(sizer->BaseFormWidth(), 0);

    window->Show();  // the design screen: captured as it is, no pass
    EXPECT_EQ(before, 0);
    EXPECT_EQ(sizer->SizingState(), ssIdle);
    EXPECT_EQ(sizer->BaseFormWidth(), 500);
    EXPECT_EQ(Named<TEdit>(window.get(), "Edit1")->Width(), 100);
    window->SetBounds(window->Left(), window->Top(), 600, 400);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(Named<TEdit>(window.get(), "Edit1")->Width(), 120);
  }

  // The real window: a control's own size message during a pass asks the
  // window for another one, which the hook lets pass.
  PretendScreen(1024, 768);
  Start({"first", "apple"});
  RecordPasses();
  int nested = 0;
  form->Panel1->OnResize = [&](TObject*) {
    ++nested;
    form->Perform(WM_SIZE, SIZE_RESTORED, MakeLParam(form->ClientWidth(), form->ClientHeight()));
  };
  DragTo(663, 381);
  EXPECT_GE(nested, 1);
  EXPECT_EQ(passes, std::vector<std::string>{"pass"});
  // Scaled by the client area's widths, 434 at design.
  EXPECT_EQ(form->Panel1->Width(), MulDiv(417, form->ClientWidth(), 434));
}

TEST_F(MainWindowHookTest, TrackingSizesComeFromTheBaseSizeAndTheScreenOnlyWithMinimumSize) {
  PretendScreen(1024, 768);
  Start({"first", "apple"});
  TSizer* sizer = form->Sizer1;
  struct Case {
    bool minimumSize;
    TPoint minTrack, maxTrack;
  };
  const Case cases[] = {
      {true, {442, 381}, {1024, 768}},
      {false, {1, 2}, {3, 4}},  // what the platform asked with stands
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minimumSize);
    sizer->SetMinimumSize(c.minimumSize);
    MINMAXINFO info;
    info.ptMinTrackSize = TPoint{1, 2};
    info.ptMaxTrackSize = TPoint{3, 4};
    form->Perform(WM_GETMINMAXINFO, 0, reinterpret_cast<intptr_t>(&info));
    EXPECT_EQ((std::pair{info.ptMinTrackSize.X, info.ptMinTrackSize.Y}),
              (std::pair{c.minTrack.X, c.minTrack.Y}));
    EXPECT_EQ((std::pair{info.ptMaxTrackSize.X, info.ptMaxTrackSize.Y}),
              (std::pair{c.maxTrack.X, c.maxTrack.Y}));
  }

  // The window system holds the player to them.
  sizer->SetMinimumSize(true);
  DragTo(500, 420);
  DragTo(200, 150);
  EXPECT_EQ(Size(), std::make_pair(442, 381));
  // The maximum is the work area for the window inside its frame: a window
  // manager that maximises without the frame (xfwm4) gives it all of that,
  // and refuses a window that cannot take it.
  DragTo(2000, 2000);
  EXPECT_EQ(form->Peer()->size(), QSize(1024, 768));
  EXPECT_EQ(form->Image1->Width(), MulDiv(267, form->ClientWidth(), 434));
  // Without MinimumSize the window goes below its base size, and so do its
  // controls.
  sizer->SetMinimumSize(false);
  DragTo(500, 420);
  DragTo(221, 381);
  EXPECT_EQ(Size(), std::make_pair(221, 381));
  // Always from the captured layout: no rounding adds up on the way.
  EXPECT_EQ(form->Image1->Width(), MulDiv(267, form->ClientWidth(), 434));
}

TEST_F(MainWindowHookTest, DisplayChangeRefitsAndRecapturesAndBackOnTheDesignScreenOnlyRecaptures) {
  PretendScreen(1024, 768);
  Start({"first", "apple"});
  RecordPasses();
  int changes = 0;
  form->Sizer1->OnResolutionChange = [&](TObject* sender) {
    EXPECT_EQ(sender, form->Sizer1);
    ++changes;
  };

  PretendScreen(800, 600);
  EXPECT_EQ(passes, std::vector<std::string>{"fit"});
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Size(), std::make_pair(346, 298));
  EXPECT_EQ(form->Sizer1->BaseFormWidth(), 346);
  EXPECT_EQ(form->edtChar->Width(), 26);
  // The window system was given the new tracking sizes.
  DragTo(200, 150);
  EXPECT_EQ(Size(), std::make_pair(346, 298));
  // Twice the fitted client area; the guess box is placed from its design
  // bounds, one rounding away: MulDiv(33, 676, 434).
  ASSERT_EQ(form->ClientWidth(), 338);
  DragTo(2 * 338 + 8, 596);
  EXPECT_EQ(form->edtChar->Width(), 51);
  DragTo(346, 298);
  EXPECT_EQ(form->edtChar->Width(), 26);

  passes.clear();
  form->edtChar->SetLeft(100);  // so that a new capture shows
  PretendScreen(1024, 768);
  EXPECT_EQ(passes, std::vector<std::string>{});  // no fit
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(Size(), std::make_pair(346, 298));
  EXPECT_EQ(form->Sizer1->FindAttribute(form->edtChar)->Left, 100);
  EXPECT_EQ(form->Sizer1->SizingState(), ssIdle);
}

TEST_F(MainWindowHookTest, WindowSavedMaximizedIsFittedThenMaximizedWithAResizePass) {
  ScreenOverride screen(800, 600);
  WindowPtr window = ReadForm(SmallWindow("  WindowState = wsMaximized\n", ""));
  TSizer* sizer = Named<TSizer>(window.get(), "Sizer1");
  std::vector<std::string> steps;
  sizer->AfterSize = [&](TObject*) {
    steps.push_back((sizer->SizingState() == ssResolutionSized ? "fit at " : "pass at ") +
                    std::to_string(window->Width()) + "x" + std::to_string(window->Height()) +
                    (window->WindowState() == wsMaximized ? " maximized" : ""));
  };
  window->Show();
  QCoreApplication::processEvents();
  ASSERT_EQ(window->WindowState(), wsMaximized);
  const std::string maximized =
      std::to_string(window->Width()) + "x" + std::to_string(window->Height());
  EXPECT_GT(window->Width(), 346);
  EXPECT_EQ(steps,
            (std::vector<std::string>{"fit at 346x298", "pass at " + maximized + " maximized"}));
  EXPECT_EQ(sizer->BaseFormWidth(), 346);
  EXPECT_EQ(sizer->BaseFormHeight(), 298);
  // Fitted to a client area 338 wide, then stretched; always from its design
  // bounds at a client area 434 wide.
  EXPECT_EQ(Named<TEdit>(window.get(), "Edit1")->Width(), MulDiv(100, window->ClientWidth(), 434));
}

TEST_F(MainWindowHookTest, ThreadProcessingDefersEachJobToTheEventLoop) {
  ScreenOverride screen(1024, 768);
  WindowPtr window = ReadForm(SmallWindow("", "    ThreadProcessing = True\n"));
  TSizer* sizer = Named<TSizer>(window.get(), "Sizer1");
  TEdit* edit = Named<TEdit>(window.get(), "Edit1");
  EXPECT_TRUE(sizer->ThreadActive());
  EXPECT_FALSE(sizer->LayoutCaptured());

  window->Show();  // the pending job fits, not the show
  EXPECT_EQ(sizer->SizingState(), ssCreated);
  QCoreApplication::processEvents();
  EXPECT_FALSE(sizer->ThreadActive());
  EXPECT_TRUE(sizer->LayoutCaptured());
  EXPECT_EQ(sizer->SizingState(), ssIdle);
  EXPECT_EQ(sizer->BaseFormWidth(), 442);

  // One job per size message, each after the window's own handling.
  int passes = 0;
  sizer->AfterSize = [&](TObject*) { ++passes; };
  // Client areas 1.5 and 2 times the 434 at design.
  window->SetBounds(window->Left(), window->Top(), 651 + 8, 381);
  window->SetBounds(window->Left(), window->Top(), 868 + 8, 381);
  EXPECT_EQ(passes, 0);
  EXPECT_TRUE(sizer->ThreadActive());
  EXPECT_EQ(edit->Width(), 100);
  QCoreApplication::processEvents();
  EXPECT_EQ(passes, 2);
  EXPECT_FALSE(sizer->ThreadActive());
  EXPECT_EQ(edit->Width(), 200);

  // A job whose window has gone is dropped with it.
  window->SetBounds(window->Left(), window->Top(), 442, 381);
  window.reset();
  QCoreApplication::processEvents();
  EXPECT_EQ(passes, 2);
}

TEST_F(MainWindowHookTest, EnterMovesToGuessThenGuessesAndShiftEnterMovesBack) {
  Start({"first", "apple"});
  QWidget* box = form->edtChar->Peer();
  QWidget* button = form->bitGuess->Peer();
  std::vector<int> boxKeys;
  form->edtChar->OnKeyPress = [&](TObject*, char& key) { boxKeys.push_back(key); };
  // With two tab stops either way leads to the other one; the message tells.
  std::vector<intptr_t> moves;  // 0 forward, 1 back
  TWindowHook spy;
  spy.Install(form.get(), [&](TMessage& m) {
    if (m.Msg == WM_NEXTDLGCTL) moves.push_back(m.WParam);
    spy.CallPrevious(m);
  });
  ASSERT_EQ(form->ActiveControl(), form->edtChar);

  QTest::keyClick(box, Qt::Key_P);
  QTest::keyClick(box, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(form->ActiveControl(), form->bitGuess);
  EXPECT_EQ(ShownWord(), "_____");  // nothing guessed yet
  EXPECT_EQ(form->edtChar->Text(), "p");
  EXPECT_EQ(boxKeys, std::vector<int>{'p'});  // the box never saw the Enter

  QTest::keyClick(button, Qt::Key_Return);
  EXPECT_EQ(ShownWord(), "_PP__");
  EXPECT_EQ(form->ActiveControl(), form->edtChar);
  EXPECT_EQ(form->edtChar->SelText(), "p");  // so the next letter replaces it

  QTest::keyClick(box, Qt::Key_X);
  EXPECT_EQ(form->edtChar->Text(), "x");
  QTest::keyClick(box, Qt::Key_Return);
  QCoreApplication::processEvents();
  ASSERT_EQ(form->ActiveControl(), form->bitGuess);
  QTest::keyClick(button, Qt::Key_Return, Qt::ShiftModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(form->ActiveControl(), form->edtChar);
  EXPECT_EQ(Listed(), std::vector<std::string>{});  // Shift+Enter guesses nothing

  QTest::keyClick(box, Qt::Key_Return);
  QCoreApplication::processEvents();
  QTest::keyClick(button, Qt::Key_Return);
  EXPECT_EQ(Listed(), std::vector<std::string>{"X"});
  EXPECT_EQ(Stage(), 1);
  EXPECT_EQ(boxKeys, (std::vector<int>{'p', 'x'}));
  EXPECT_EQ(moves, (std::vector<intptr_t>{0, 0, 1, 0}));
}

TEST_F(MainWindowHookTest, WindowsOwnKeyPressIsChainedWhileNavigatingAndKeptWhenNot) {
  Start({"first", "apple"});
  TSizer* sizer = form->Sizer1;
  QWidget* box = form->edtChar->Peer();
  std::vector<int> windowKeys;
  auto enterThenFocus = [&] {
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
    TWinControl* focused = form->ActiveControl();
    form->edtChar->SetFocus();
    return focused;
  };

  // The layout had no handler of the window's to save.
  sizer->SetNavigateOnEnter(false);
  EXPECT_FALSE(form->OnKeyPress);
  form->OnKeyPress = [&](TObject* sender, char& key) {
    EXPECT_EQ(sender, form.get());
    windowKeys.push_back(key);
  };
  sizer->SetNavigateOnEnter(true);
  sizer->SetNavigateOnEnter(true);  // no change: the window's handler stays the saved one
  EXPECT_TRUE(form->KeyPreview());
  QTest::keyClick(box, Qt::Key_A);
  EXPECT_EQ(enterThenFocus(), form->bitGuess);
  EXPECT_EQ(windowKeys, (std::vector<int>{'a', 0}));  // Enter reaches it as character 0
  EXPECT_EQ(form->edtChar->Text(), "a");

  windowKeys.clear();
  sizer->SetNavigateOnEnter(false);
  EXPECT_EQ(enterThenFocus(), form->edtChar);  // Enter is an ordinary key again
  EXPECT_EQ(windowKeys, std::vector<int>{'\r'});

  // A sizer that goes gives the window its own handler back.
  sizer->SetNavigateOnEnter(true);
  windowKeys.clear();
  sizer->Free();
  EXPECT_EQ(enterThenFocus(), form->edtChar);
  EXPECT_EQ(windowKeys, std::vector<int>{'\r'});
}

}  // namespace
