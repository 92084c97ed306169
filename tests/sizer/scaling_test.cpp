// Resize passes on small windows: fixed sizes, ignored and foreign
// controls, grids, fonts and glyphs; and the fit's refusals.
#include "sizer_fixture.h"

namespace {

// A windowed control whose width the style marks as fixed.
class TFixedWidthProbe : public TWinControl {
 public:
  // Adds csFixedWidth to the control style that the base constructor left, keeping its other
  // flags, so the sizer treats this control's width as fixed from the start.
  explicit TFixedWidthProbe(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(ControlStyle() | csFixedWidth);
  }
};

// The root object is left open so that callers can append a sizer block and the closing "end" line
// themselves; the client area is 400 x 300, which is what each Resize below scales from.
const char kScalingWindow[] =
    "object Form1: TForm\n"
    "  ClientWidth = 400\n"
    "  ClientHeight = 300\n"
    "  object Panel1: TPanel\n"
    "    Left = 10\n"
    "    Top = 10\n"
    "    Width = 200\n"
    "    Height = 100\n"
    "    object Edit1: TEdit\n"
    "      Left = 20\n"
    "      Top = 30\n"
    "      Width = 100\n"
    "      Height = 21\n"
    "      Font.Height = -16\n"
    "    end\n"
    "  end\n"
    "  object Grid1: TStringGrid\n"
    "    Left = 10\n"
    "    Top = 120\n"
    "    Width = 300\n"
    "    Height = 120\n"
    "    ColCount = 3\n"
    "    RowCount = 2\n"
    "  end\n";

// A window with a sizer that has captured it and knows its size as the base.
WindowPtr ReadScalingWindow(const std::string& sizerLines) {
  // The sizer block goes inside the window's object, before the window's own "end" line, so the
  // sizer belongs to the window.
  WindowPtr form = ReadForm(kScalingWindow + SizerBlock(sizerLines) + "end\n");
  // Captures the layout immediately, so controls added after this point have no record.
  Named<TSizer>(form.get(), "Sizer1")->FitAndCapture();
  return form;
}

// Gives the window a client area of width x height and runs the pass the
// window hook would run. The passes scale by the client area.
void Resize(TForm* form, int width, int height) {
  // Adds the frame to each axis, outer size minus client size, so the client area comes out
  // exactly width x height. For example, if the window is 416 wide around a client area of 400,
  // asking for 200 sets its width to 216.
  form->SetBounds(form->Left(), form->Top(), width + form->Width() - form->ClientWidth(),
                  height + form->Height() - form->ClientHeight());
  // The pass is run explicitly and does not wait for the window hook, so the bounds can be checked
  // as soon as this returns.
  Named<TSizer>(form, "Sizer1")->ResizePass();
}

// Bounds in the order Left, Top, Width, Height, which is the order the expected vectors use.
std::vector<int> ScalingBoundsOf(const TControl* c) {
  return {c->Left(), c->Top(), c->Width(), c->Height()};
}

TEST(SizerFonts, ScaledFontSizeFollowsTheWidthAndRoundsHalvesToEven) {
  struct Case {
    int size, oldWidth, newWidth, expected;
  };
  // Each expected size is size * newWidth / oldWidth, with halves rounded to the even neighbour.
  // So 10 * 25 / 20 = 12.5 gives 12, 5 * 15 / 10 = 7.5 gives 8 and 3 * 3 / 2 = 4.5 gives 4. An old
  // width of 0 leaves the size unchanged.
  const Case cases[] = {
      {18, 14, 11, 14},                  // 14.14
      {10, 20, 25, 12},                  // 12.5
      {10, 20, 30, 15}, {5, 10, 15, 8},  // 7.5
      {3, 2, 3, 4},                      // 4.5
      {9, 0, 0, 9},                      // no widths at all
      {9, 0, 40, 9},                     // nothing to divide by
      {9, 40, 40, 9},
  };
  for (const Case& c : cases) {
    TFont font;
    font.SetSize(c.size);
    // On failure, the case's numbers are printed.
    EXPECT_EQ(TSizer::ScaledFontSize(&font, c.oldWidth, c.newWidth), c.expected)
        << c.size << " " << c.oldWidth << "->" << c.newWidth;
  }
}

TEST(SizerPasses, FixedWidthKeepsTheWidthButNotThePosition) {
  WindowPtr form = ReadForm(kScalingWindow + SizerBlock("") + "end\n");
  auto* probe = new TFixedWidthProbe(form.get());
  probe->SetName("Probe");
  probe->SetParent(form.get());
  probe->SetBounds(100, 40, 60, 20);
  // The probe joins before the capture, so it has a record. Halving both axes moves Left from 100
  // to 50 and Top from 40 to 20, and Height goes from 20 to 10, but the fixed Width stays at 60.
  Named<TSizer>(form.get(), "Sizer1")->FitAndCapture();
  Resize(form.get(), 200, 150);
  EXPECT_EQ(ScalingBoundsOf(probe), (std::vector<int>{50, 20, 60, 10}));
}

TEST(SizerPasses, IgnoredControlsAndTheirChildrenAreNeitherMovedNorStretched) {
  WindowPtr form = ReadForm(kScalingWindow + SizerBlock("    StretchFonts = True\n") + "end\n");
  auto* panel = Named<TPanel>(form.get(), "Panel1");
  // It is owned by Panel1 but is a child of it, which is the case that IsIgnored reports below.
  auto* foreign = new TPanel(panel);  // owned by a control: ignored at capture
  foreign->SetParent(panel);
  foreign->SetBounds(100, 10, 80, 60);
  foreign->SetParentFont(false);
  auto* inner = new TEdit(form.get());
  inner->SetParent(foreign);
  inner->SetParentFont(false);
  // inner is owned by the window but sits inside the ignored panel, so it is skipped with its
  // parent.
  inner->SetBounds(4, 4, 40, 20);
  auto* sizer = Named<TSizer>(form.get(), "Sizer1");
  sizer->FitAndCapture();
  ASSERT_TRUE(sizer->IsIgnored(foreign));
  // The size is taken before the pass, so an unchanged size shows that StretchFonts passed over
  // the ignored subtree.
  const int innerSize = inner->Font()->Size();
  Resize(form.get(), 200, 150);
  EXPECT_EQ(ScalingBoundsOf(foreign), (std::vector<int>{100, 10, 80, 60}));
  EXPECT_EQ(ScalingBoundsOf(inner), (std::vector<int>{4, 4, 40, 20}));
  EXPECT_EQ(inner->Font()->Size(), innerSize);
  // Its siblings are scaled.
  EXPECT_EQ(ScalingBoundsOf(Named<TEdit>(form.get(), "Edit1")), (std::vector<int>{10, 15, 50, 11}));
}

TEST(SizerPasses, ControlOwnedByAnotherComponentKeepsItsBoundsButItsFontAndChildrenFollow) {
  WindowPtr form =
      ReadForm(kScalingWindow +
               SizerBlock("    ExceptionAction = eaNone\n    StretchFonts = True\n") + "end\n");
  auto* panel = Named<TPanel>(form.get(), "Panel1");
  auto* foreign = new TPanel(panel);
  foreign->SetParent(panel);
  foreign->SetBounds(100, 10, 80, 60);
  foreign->Font()->SetSize(12);
  auto* inner = new TPanel(form.get());
  inner->SetParent(foreign);
  inner->SetBounds(4, 4, 40, 20);
  // The foreign panel keeps its bounds, but its font goes from 12 to 6 by the width the pass
  // computed for it, 80 to 40. inner, owned by the window, halves to 2, 2, 20, 10.
  Named<TSizer>(form.get(), "Sizer1")->FitAndCapture();
  Resize(form.get(), 200, 150);
  EXPECT_EQ(ScalingBoundsOf(foreign), (std::vector<int>{100, 10, 80, 60}));
  EXPECT_EQ(foreign->Font()->Size(), 6);  // its width as computed, 80 -> 40
  EXPECT_EQ(ScalingBoundsOf(inner), (std::vector<int>{2, 2, 20, 10}));
}

TEST(SizerPasses, GridsUnderEachSizingSetting) {
  // The grid's defaults are 64 wide and 24 high, as the no-sizing row shows. gcSizeAllColumns
  // halves every column (64 to 32, 30 to 15) and keeps the defaults. gcSizeByDefaults halves only
  // the defaults, and every column then takes them. The no-sizing settings change nothing.
  struct Case {
    const char* settings;
    std::vector<int> cols, rows;  // widths of columns 0..2 and heights of rows 0..1
    int defaultWidth, defaultHeight;
  };
  // Column 1 starts at 30 wide, row 1 at 40 high; the pass halves both axes.
  const Case cases[] = {
      {"    GridColumnSizing = gcSizeAllColumns\n    GridRowSizing = grSizeAllRows\n",
       {32, 15, 32},
       {12, 20},
       64,
       24},
      {"    GridColumnSizing = gcSizeByDefaults\n    GridRowSizing = grSizeByDefaults\n",
       {32, 32, 32},  // the individual width is gone
       {12, 12},
       32,
       12},
      {"    GridColumnSizing = gcNoColumnSizing\n    GridRowSizing = grNoRowSizing\n",
       {64, 30, 64},
       {24, 40},
       64,
       24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    // Each case reads a fresh window, so widths set in one case do not carry over into the next.
    WindowPtr form = ReadForm(kScalingWindow + SizerBlock(c.settings) + "end\n");
    auto* grid = Named<TStringGrid>(form.get(), "Grid1");
    // These are set before FitAndCapture so the captured layout holds the individual width and
    // height.
    grid->SetColWidths(1, 30);
    grid->SetRowHeights(1, 40);
    Named<TSizer>(form.get(), "Sizer1")->FitAndCapture();
    Resize(form.get(), 200, 150);
    EXPECT_EQ((std::vector<int>{grid->ColWidths(0), grid->ColWidths(1), grid->ColWidths(2)}),
              c.cols);
    EXPECT_EQ((std::vector<int>{grid->RowHeights(0), grid->RowHeights(1)}), c.rows);
    EXPECT_EQ(grid->DefaultColWidth(), c.defaultWidth);
    EXPECT_EQ(grid->DefaultRowHeight(), c.defaultHeight);
  }
}

TEST(SizerPasses, WidthOnlyPassLeavesGridRowsAlone) {
  WindowPtr form = ReadScalingWindow("    GridRowSizing = grSizeAllRows\n");
  auto* grid = Named<TStringGrid>(form.get(), "Grid1");
  // Only the width changes, from 400 to 200. The columns halve to 32, and the grid's Left and
  // Width halve. Row 0 keeps 24 even under grSizeAllRows, and Top and Height stay as they were.
  Resize(form.get(), 200, 300);
  EXPECT_EQ(grid->ColWidths(0), 32);
  EXPECT_EQ(grid->RowHeights(0), 24);
  EXPECT_EQ(ScalingBoundsOf(grid), (std::vector<int>{5, 120, 150, 120}));
}

TEST(SizerFonts, ParentFontTakenUnchangedOrStretchedWithPitchMadeVariable) {
  // override is the OverrideParentFont setting. size and parentFont are what the edit box should
  // end with once its width halves from 100 to 50.
  struct Case {
    bool override;
    int size;
    bool parentFont;
  };
  // The edit box follows its panel's 20-point font, is 100 wide and halves.
  for (const Case& c : {Case{false, 20, true}, Case{true, 10, false}}) {
    SCOPED_TRACE(c.override);
    WindowPtr form =
        ReadForm(kScalingWindow +
                 SizerBlock(std::string("    StretchFonts = True\n") +
                            "    OverrideParentFont = " + (c.override ? "True" : "False") + "\n") +
                 "end\n");
    auto* panel = Named<TPanel>(form.get(), "Panel1");
    auto* edit = Named<TEdit>(form.get(), "Edit1");
    // ParentFont is set before the panel's font changes, so the box takes the panel's 20 points
    // and fixed pitch, as the assertion checks.
    edit->SetParentFont(true);
    panel->Font()->SetSize(20);
    panel->Font()->SetPitch(fpFixed);
    ASSERT_EQ(edit->Font()->Pitch(), fpFixed);
    auto* sizer = Named<TSizer>(form.get(), "Sizer1");
    sizer->FitAndCapture();
    // Called directly with the old and new widths. With OverrideParentFont the size becomes 20 *
    // 50 / 100 = 10 and the box stops following its panel; without it, the 20 stays. In both cases
    // the pitch ends up variable.
    sizer->ScaleFonts(edit, 100, 50);
    EXPECT_EQ(edit->Font()->Size(), c.size);
    EXPECT_EQ(edit->Font()->Pitch(), fpVariable);
    if (!c.parentFont) {
      EXPECT_FALSE(edit->ParentFont());
    }
  }
}

TEST(SizerFonts, ControlWithoutARecordKeepsItsFont) {
  WindowPtr form = ReadScalingWindow("    StretchFonts = True\n");
  auto* late = new TEdit(form.get());
  late->SetParent(form.get());
  late->SetParentFont(false);
  late->Font()->SetSize(10);
  // late was created after the capture in ReadScalingWindow, so it has no record and its 10 points
  // stay.
  Named<TSizer>(form.get(), "Sizer1")->ScaleFonts(late, 100, 50);
  EXPECT_EQ(late->Font()->Size(), 10);
}

// A 16 x 16 checkerboard: any blur of it shows.
QImage Checkerboard() {
  QImage image(16, 16, QImage::Format_RGB32);
  // The colour flips with each step on either axis, so any averaging during a scale changes some
  // pixel.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) image.setPixel(x, y, (x + y) % 2 ? 0xFF000000 : 0xFFFFFFFF);
  return image;
}

TEST(SizerGlyphs, StretchedOnTheChangedAxesAndAlwaysFromTheCapturedCopy) {
  WindowPtr form = ReadForm(kScalingWindow + SizerBlock("    StretchImages = True\n") + "end\n");
  auto* button = new TBitBtn(form.get());
  button->SetName("Button1");
  button->SetParent(form.get());
  button->SetBounds(10, 250, 80, 30);
  button->Glyph()->SetImage(Checkerboard());
  auto* sizer = Named<TSizer>(form.get(), "Sizer1");
  sizer->FitAndCapture();
  int changes = 0;
  // Counts each change and then calls the handler that was there before, so the button still hears
  // of changes to its glyph.
  button->Glyph()->OnChange = [&, previous = button->Glyph()->OnChange](TObject* s) {
    ++changes;
    if (previous) previous(s);
  };
  // Kept so the test can show that the sizer changes this bitmap rather than replacing it.
  TBitmap* glyph = button->Glyph();

  // The client width goes from 400 to 300 and the height stays at 300, so only the glyph's width
  // scales: 16 * 300 / 400 = 12.
  Resize(form.get(), 300, 300);  // width only: 16 * 3/4
  EXPECT_EQ(glyph->Width(), 12);
  EXPECT_EQ(glyph->Height(), 16);
  EXPECT_GT(changes, 0);
  EXPECT_EQ(button->Glyph(), glyph);  // changed in place

  Resize(form.get(), 150, 150);  // both axes halve
  EXPECT_EQ(glyph->Width(), 6);
  EXPECT_EQ(glyph->Height(), 8);
  // Back at the captured 400 x 300, the glyph is 16 x 16 again, pixel for pixel.
  Resize(form.get(), 400, 300);  // and grow back
  EXPECT_EQ(glyph->Width(), 16);
  EXPECT_EQ(glyph->Height(), 16);
  // Drawn from the captured copy, not from the shrunken glyph.
  EXPECT_EQ(glyph->Image().convertToFormat(QImage::Format_RGB32), Checkerboard());
}

TEST(SizerGlyphs, BitmapWithoutACapturedCopyIsLeftAlone) {
  WindowPtr form = ReadScalingWindow("    StretchImages = True\n");
  auto* button = new TBitBtn(form.get());
  button->SetParent(form.get());
  button->Glyph()->SetImage(Checkerboard());
  // The button was added after the capture and has no name, so there is no captured glyph. Even
  // with both axes asked for, the width stays at 16.
  Named<TSizer>(form.get(), "Sizer1")->ScaleBitmaps(button, 1, 2, 1, 2, axX | axY);
  EXPECT_EQ(button->Glyph()->Width(), 16);
}

TEST(SizerFit, DoesNothingWithoutADesignScreenOrWithoutAWindowOrWhenVetoed) {
  // A sizer made at run time has no design screen to scale from.
  TForm form(nullptr);
  form.SetBounds(10, 20, 300, 200);
  TSizer sizer(&form);
  int events = 0;
  sizer.BeforeSize = [&](TObject*, bool&) { ++events; };
  // The sizer was made in code with a window of 300 x 200 and no design metrics, so no BeforeSize
  // event fires and the state stays ssCreated.
  sizer.FitToResolution();
  EXPECT_EQ(events, 0);
  EXPECT_EQ(sizer.SizingState(), ssCreated);
  EXPECT_EQ(ScalingBoundsOf(&form), (std::vector<int>{10, 20, 300, 200}));

  // Vetoed: untouched, and idle.
  sizer.ScreenWidth = 1;
  sizer.ScreenHeight = 1;
  sizer.OriginalFormWidth = 50;
  sizer.OriginalFormHeight = 50;
  // With a design screen and form size set, clearing allow in BeforeSize stops the fit. The bounds
  // stay as they were, but the state now moves to ssIdle.
  sizer.BeforeSize = [](TObject*, bool& allow) { allow = false; };
  sizer.FitToResolution();
  EXPECT_EQ(sizer.SizingState(), ssIdle);
  EXPECT_EQ(ScalingBoundsOf(&form), (std::vector<int>{10, 20, 300, 200}));

  // Owned by a control rather than a window.
  TPanel panel(nullptr);
  TSizer onPanel(&panel);
  // A design screen alone is not enough: with a panel as owner, the fit leaves the state at
  // ssCreated.
  onPanel.ScreenWidth = onPanel.ScreenHeight = 1;
  onPanel.FitToResolution();
  EXPECT_EQ(onPanel.SizingState(), ssCreated);
}

}  // namespace
