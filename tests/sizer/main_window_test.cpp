// The sizer on the real main window.
#include <QFile>

#include "game/game_window.h"
#include "sizer_fixture.h"

namespace {

using MainWindowSizerTest = GameWindowTest;

TEST_F(MainWindowSizerTest, ReadsSizer1WithItsStoredSettingsAndMetrics) {
  PretendScreen(1024, 768);  // the design screen: no fit
  Start({"first", "apple"});
  TSizer* sizer = form->Sizer1;
  ASSERT_NE(sizer, nullptr);
  EXPECT_EQ(sizer->Owner(), form.get());
  EXPECT_EQ((std::vector<bool>{sizer->Enabled(), sizer->MinimumSize(), sizer->NavigateOnEnter(),
                               sizer->OverrideParentFont(), sizer->PerformAssertions(),
                               sizer->ShowAssertionFailures(), sizer->StretchFonts(),
                               sizer->StretchImages(), sizer->StretchOnResize(),
                               sizer->ThreadProcessing()}),
            (std::vector<bool>{true, true, true, true, true, false, true, true, true, false}));
  EXPECT_EQ(sizer->ExceptionAction(), eaNone);
  EXPECT_EQ(sizer->GridColumnSizing(), gcSizeAllColumns);
  EXPECT_EQ(sizer->GridRowSizing(), grSizeByDefaults);
  EXPECT_EQ((std::vector<int>{sizer->ScreenWidth, sizer->ScreenHeight, sizer->OriginalFormWidth,
                              sizer->OriginalFormHeight, sizer->OriginalFormLeft,
                              sizer->OriginalFormTop, sizer->OriginalFormPPI,
                              sizer->OriginalClientWidth, sizer->OriginalClientHeight}),
            (std::vector<int>{1024, 768, 442, 381, 295, 176, 96, 434, 329}));
  // The design metrics agree with the window as it was read.
  EXPECT_EQ(form->Width(), sizer->OriginalFormWidth);
  EXPECT_EQ(form->Height(), sizer->OriginalFormHeight);
  EXPECT_EQ(form->ClientWidth(), sizer->OriginalClientWidth);
  EXPECT_EQ(form->ClientHeight(), sizer->OriginalClientHeight);
}

// The main window's layout read without its sizer and without the game's
// handlers: what the player saw before the sizer joined.
WindowPtr WindowWithoutSizer() {
  QFile file(":/layouts/Form1.layout");
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  std::string out;
  bool inSizer = false;
  for (const QByteArray& raw : file.readAll().split('\n')) {
    const std::string line = raw.toStdString();
    if (line.find("object Sizer1: TSizer") != std::string::npos) inSizer = true;
    const bool skip = inSizer || QByteArray(raw).trimmed().startsWith("On");
    if (inSizer && line == "  end") inSizer = false;
    if (!skip) out += line + "\n";
  }
  const std::string root = "object Form1: TForm1";
  out.replace(out.find(root), root.size(), "object Form1: TForm");
  return ReadForm(out);
}

TEST_F(MainWindowSizerTest, PreparedControlsLookAsBeforeAndEveryOneIsRecorded) {
  PretendScreen(1024, 768);  // the design screen: no fit
  Start({"first", "apple"});
  WindowPtr before = WindowWithoutSizer();
  TSizer* sizer = form->Sizer1;
  EXPECT_TRUE(sizer->LayoutCaptured());
  EXPECT_FALSE(form->edtChar->AutoSize());
  EXPECT_TRUE(form->lblChar1->AutoSize());
  int controls = 0;
  for (int i = 0; i < form->ComponentCount(); ++i) {
    auto* control = dynamic_cast<TControl*>(form->Components(i));
    if (!control) continue;
    ++controls;
    SCOPED_TRACE(control->Name());
    auto* old = Named<TControl>(before.get(), control->Name());
    ASSERT_NE(old, nullptr);
    // (The game itself hides the slots beyond the word.)
    EXPECT_EQ(
        (std::vector<int>{control->Left(), control->Top(), control->Width(), control->Height()}),
        (std::vector<int>{old->Left(), old->Top(), old->Width(), old->Height()}));
    EXPECT_TRUE(*control->Font() == *old->Font());
    EXPECT_FALSE(control->ParentFont());
    const TSizerAttribute* record = sizer->FindAttribute(control);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ((std::vector<int>{record->Left, record->Top, record->Width, record->Height}),
              (std::vector<int>{old->Left(), old->Top(), old->Width(), old->Height()}));
  }
  EXPECT_EQ(controls, 21);
  EXPECT_EQ(sizer->AttributeCount(), controls + 1);  // and the window itself
  // The Guess button's question mark is recorded as drawn.
  ASSERT_NE(sizer->FindCapturedBitmap("Glyph", form->bitGuess), nullptr);
  EXPECT_EQ(sizer->FindCapturedBitmap("Glyph", form->bitGuess)->Image(),
            form->bitGuess->Glyph()->Image());

  // The game goes on as before.
  Guess("p");
  EXPECT_EQ(ShownWord(), "_PP__");
}

}  // namespace
