// Preparing the controls, the layout records, the ignore list and restore.
#include "sizer_fixture.h"

namespace {

// A control with a bitmap property declared as a descendant of TBitmap and a
// plain one, to see which the capture copies.
class TShinyBitmap : public TBitmap {};

// The setters copy into bitmaps the control owns through Assign, so the control never holds the
// caller's object.
class TTwoPictureControl : public TWinControl {
  QV_DECLARE_CLASS(TTwoPictureControl)
  explicit TTwoPictureControl(TComponent* owner) : TWinControl(owner) {}
  TBitmap* Plain() const { return plain_.get(); }
  void SetPlain(TBitmap* b) { plain_->Assign(b); }
  TShinyBitmap* Shiny() const { return shiny_.get(); }
  void SetShiny(TShinyBitmap* b) { shiny_->Assign(b); }

 private:
  std::unique_ptr<TBitmap> plain_ = std::make_unique<TBitmap>();
  std::unique_ptr<TShinyBitmap> shiny_ = std::make_unique<TShinyBitmap>();
};

// Both properties are registered as object properties, but under different declared class names;
// the capture copies only the one declared exactly as TBitmap.
TClass TTwoPictureControl::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TTwoPictureControl>("TTwoPictureControl", TWinControl::StaticClass())
          .Object("Plain", "TBitmap", &TTwoPictureControl::Plain, &TTwoPictureControl::SetPlain)
          .Object("Shiny", "TShinyBitmap", &TTwoPictureControl::Shiny,
                  &TTwoPictureControl::SetShiny)
          .Build();
  return &info;
}

// A window with a panel, a labelled edit box, an image, an aligned status
// line and a grid.
const char kWindow[] =
    "object Form1: TForm\n"
    "  Width = 400\n"
    "  Height = 300\n"
    "  object Panel1: TPanel\n"
    "    Left = 8\n"
    "    Top = 8\n"
    "    Width = 200\n"
    "    Height = 100\n"
    "    object Label1: TLabel\n"
    "      Left = 4\n"
    "      Top = 4\n"
    "      Caption = 'Name'\n"
    "    end\n"
    "    object Edit1: TEdit\n"
    "      Left = 4\n"
    "      Top = 30\n"
    "      Width = 100\n"
    "      Height = 21\n"
    "    end\n"
    "  end\n"
    "  object Image1: TImage\n"
    "    Left = 220\n"
    "    Top = 8\n"
    "    Width = 50\n"
    "    Height = 50\n"
    "  end\n"
    "  object Status: TPanel\n"
    "    Align = alBottom\n"
    "    Height = 20\n"
    "  end\n"
    "  object Grid1: TStringGrid\n"
    "    Left = 8\n"
    "    Top = 120\n"
    "    Width = 300\n"
    "    Height = 120\n"
    "    ColCount = 3\n"
    "    RowCount = 3\n"
    "  end\n";

// Inserts any extra objects and the sizer block before the window's closing "end", so every window
// read here has a sizer the tests look up as Sizer1.
WindowPtr ReadWindow(const std::string& sizerLines, const std::string& more = "") {
  return ReadForm(kWindow + more + SizerBlock(sizerLines) + "end\n");
}

// Reading the window prepares its controls. Labels keep AutoSize, while the edit box loses both
// AutoSize and csFixedHeight, and each listed control stops following its parent's font.
TEST(SizerPrepare, LabelsKeepAutoSizeAndNoControlKeepsFollowingItsParentsFont) {
  WindowPtr form = ReadWindow("");
  EXPECT_TRUE(Named<TLabel>(form.get(), "Label1")->AutoSize());
  EXPECT_FALSE(Named<TEdit>(form.get(), "Edit1")->AutoSize());
  // Without AutoSize the edit box's height is the pass's to set.
  EXPECT_FALSE(Named<TEdit>(form.get(), "Edit1")->ControlStyle() & csFixedHeight);
  for (const char* name : {"Panel1", "Label1", "Edit1", "Image1", "Status", "Grid1"})
    EXPECT_FALSE(Named<TControl>(form.get(), name)->ParentFont()) << name;

  // With OverrideParentFont = False, the four controls checked keep ParentFont.
  WindowPtr keeping = ReadWindow("    OverrideParentFont = False\n");
  for (const char* name : {"Panel1", "Label1", "Edit1", "Image1"})
    EXPECT_TRUE(Named<TControl>(keeping.get(), name)->ParentFont()) << name;
}

TEST(SizerCapture, OneRecordPerControlWithItsBoundsFontsAndExactlyTBitmapProperties) {
  WindowPtr form = ReadWindow("");
  auto* picture = new TTwoPictureControl(form.get());
  picture->SetName("Picture1");
  picture->SetParent(form.get());
  picture->Plain()->SetSize(16, 8);
  picture->Shiny()->SetSize(4, 4);
  auto* sizer = Named<TSizer>(form.get(), "Sizer1");
  sizer->CaptureLayout();

  // The window plus Panel1, Label1, Edit1, Image1, Status, Grid1 and Picture1.
  EXPECT_EQ(sizer->AttributeCount(), 8);  // the window and its seven controls
  const TSizerAttribute* edit = sizer->FindAttribute(Named<TEdit>(form.get(), "Edit1"));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->Key, "Edit1");
  EXPECT_EQ((std::vector<int>{edit->Left, edit->Top, edit->Width, edit->Height}),
            (std::vector<int>{4, 30, 100, 21}));
  ASSERT_EQ(edit->Fonts.size(), 1u);
  EXPECT_EQ(edit->Fonts[0].first, "Font");
  EXPECT_TRUE(edit->Bitmaps.empty());
  // A picture property is not a bitmap.
  EXPECT_TRUE(sizer->FindAttribute(Named<TImage>(form.get(), "Image1"))->Bitmaps.empty());

  const TSizerAttribute* record = sizer->FindAttribute(picture);
  ASSERT_EQ(record->Bitmaps.size(), 1u);
  EXPECT_EQ(record->Bitmaps[0].first, "Plain");
  // Bitmap lookups ignore case, as "PLAIN" and later "plain" both find Plain.
  EXPECT_EQ(record->FindBitmap("PLAIN")->Width(), 16);
  EXPECT_EQ(record->FindBitmap("Shiny"), nullptr);
  // The copy is a copy.
  picture->Plain()->SetSize(2, 2);
  EXPECT_EQ(sizer->FindCapturedBitmap("plain", picture)->Width(), 16);
}

TEST(SizerCapture, ControlKeyIsTheNameOrClassIndexAndOwnerName) {
  WindowPtr form = ReadWindow("");
  // A named control's key is its name; an unnamed one gets its class name, component index and
  // owner name, or its class name followed by -1 when it has no owner.
  EXPECT_EQ(TSizer::ControlKey(Named<TEdit>(form.get(), "Edit1")), "Edit1");
  while (form->ComponentCount() < 3) new TPanel(form.get());
  auto* label = new TLabel(nullptr);
  form->InsertComponent(label);
  // Put it at index 3 of the window's components.
  std::vector<TComponent*> after;
  for (int i = 3; i < form->ComponentCount(); ++i)
    if (form->Components(i) != label) after.push_back(form->Components(i));
  for (TComponent* c : after) {
    form->RemoveComponent(c);
    form->InsertComponent(c);
  }
  ASSERT_EQ(label->ComponentIndex(), 3);
  EXPECT_EQ(TSizer::ControlKey(label), "TLabel3Form1");
  TLabel orphan(nullptr);
  EXPECT_EQ(TSizer::ControlKey(&orphan), "TLabel-1");
}

TEST(SizerCapture, UnnamedControlsAreRecordedUnderGeneratedKeysAndOnlyForeignOnesRenamed) {
  // eaNone keeps the foreign edit off the ignore list, so both edits get records.
  WindowPtr form = ReadWindow("    ExceptionAction = eaNone\n");
  auto* panel = Named<TPanel>(form.get(), "Panel1");
  auto* ours = new TEdit(form.get());
  ours->SetParent(panel);
  auto* foreign = new TEdit(panel);  // owned by a control, not a window
  foreign->SetParent(panel);
  const std::string foreignKey = TSizer::ControlKey(foreign);
  // "TEdit0Panel1": class TEdit, index 0 among the panel's components, owner Panel1.
  EXPECT_EQ(foreignKey, "TEdit0Panel1");

  auto* sizer = Named<TSizer>(form.get(), "Sizer1");
  sizer->CaptureLayout();
  // The window's own unnamed edit keeps its empty name and is recorded under its generated key.
  EXPECT_EQ(ours->Name(), "");
  ASSERT_NE(sizer->FindAttribute(ours), nullptr);
  EXPECT_EQ(sizer->FindAttribute(ours)->Key, TSizer::ControlKey(ours));
  // The control owned by the panel is renamed to its key when captured.
  EXPECT_EQ(foreign->Name(), foreignKey);
  ASSERT_NE(sizer->FindAttribute(foreign), nullptr);
}

TEST(SizerIgnoreList, ByClassByControlOrNotAtAllAndNeverForAlignedControls) {
  struct Case {
    const char* action;
    std::vector<bool> ignored;  // foreign edit, aligned foreign button, the window's edit
    size_t entries;
  };
  // Under eaIgnoreClass the foreign edit's class is listed, which also catches the window's own
  // Edit1; eaIgnoreControl lists only the foreign edit itself. In every case the aligned button is
  // never ignored.
  const Case cases[] = {
      {"eaIgnoreClass", {true, false, true}, 1},
      {"eaIgnoreControl", {true, false, false}, 1},
      {"eaNone", {false, false, false}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    WindowPtr form = ReadWindow(std::string("    ExceptionAction = ") + c.action + "\n");
    auto* panel = Named<TPanel>(form.get(), "Panel1");
    auto* foreign = new TEdit(panel);  // owned by a control, not by the window
    foreign->SetParent(panel);
    auto* aligned = new TButton(panel);
    aligned->SetAlign(alTop);
    aligned->SetParent(panel);
    auto* sizer = Named<TSizer>(form.get(), "Sizer1");
    sizer->CaptureLayout();
    // The entry count checked below stays the same after the second capture.
    sizer->CaptureLayout();  // a second capture adds no duplicates
    EXPECT_EQ((std::vector<bool>{sizer->IsIgnored(foreign), sizer->IsIgnored(aligned),
                                 sizer->IsIgnored(Named<TEdit>(form.get(), "Edit1"))}),
              c.ignored);
    EXPECT_EQ(sizer->ExceptionList().size(), c.entries);
  }
}

TEST(SizerIgnoreList, ClassEntriesMatchExactlyThatClassAndAreNotRepeated) {
  TForm form(nullptr);
  TSizer sizer(&form);
  sizer.IgnoreClass(TButton::StaticClass());
  sizer.IgnoreClass(TButton::StaticClass());
  TButton button(&form);
  TBitBtn bitBtn(&form);
  sizer.IgnoreControl(&bitBtn);
  // Repeated IgnoreClass and IgnoreControl calls for the same target leave one entry each.
  sizer.IgnoreControl(&bitBtn);
  ASSERT_EQ(sizer.ExceptionList().size(), 2u);
  EXPECT_TRUE(sizer.ExceptionList()[0]->ByClass);
  EXPECT_FALSE(sizer.ExceptionList()[1]->ByClass);
  // A control entry stores the control's class but matches only that one control.
  EXPECT_EQ(sizer.ExceptionList()[1]->ControlClass, TBitBtn::StaticClass());
  EXPECT_TRUE(sizer.IsIgnored(&button));
  EXPECT_TRUE(sizer.IsIgnored(&bitBtn));
  TBitBtn other(&form);  // a descendant of TButton, not itself listed
  // Neither the TButton class entry nor the entry for bitBtn matches this instance.
  EXPECT_FALSE(sizer.IsIgnored(&other));
}

TEST(SizerRestore, SetsTopLeftHeightWidthInThatOrderAndSkipsNegativePositions) {
  WindowPtr form = ReadWindow("");
  auto* probe = new TBoundsProbe(form.get());
  probe->SetName("Probe");
  probe->SetParent(form.get());
  // The Left of -5 is recorded, and restore skips negative positions.
  probe->SetBounds(-5, 10, 50, 20);
  auto* sizer = Named<TSizer>(form.get(), "Sizer1");
  sizer->CaptureLayout();
  probe->SetBounds(1, 2, 3, 4);
  // The log is cleared so it holds only the setter calls made by RestoreLayout.
  probe->Log.clear();
  sizer->RestoreLayout();
  // Left was recorded at -5: the control keeps its current one.
  EXPECT_EQ(probe->Log, (std::vector<std::string>{"Top=10", "Height=20", "Width=50"}));
  EXPECT_EQ(probe->Left(), 1);
  // Restoring leaves the sizer idle.
  EXPECT_EQ(sizer->SizingState(), ssIdle);
}

TEST(SizerRestore, WindowGetsItsSizeBackButKeepsItsPositionAndLosesOnResize) {
  WindowPtr form = ReadWindow("");
  auto* sizer = Named<TSizer>(form.get(), "Sizer1");
  form->SetBounds(50, 60, 500, 350);
  sizer->CaptureLayout();
  form->SetBounds(70, 80, 600, 450);
  auto* edit = Named<TEdit>(form.get(), "Edit1");
  edit->SetBounds(9, 9, 9, 9);
  edit->Font()->SetSize(30);
  form->OnResize = [](TObject*) {};
  sizer->RestoreLayout();
  // Restore gives the window back its captured 500×350 size but keeps its current position of 70,
  // 80.
  EXPECT_EQ((std::vector<int>{form->Left(), form->Top(), form->Width(), form->Height()}),
            (std::vector<int>{70, 80, 500, 350}));
  EXPECT_EQ((std::vector<int>{edit->Left(), edit->Top(), edit->Width(), edit->Height()}),
            (std::vector<int>{4, 30, 100, 21}));
  // The edit's font size returns to the captured 8 along with its bounds.
  EXPECT_EQ(edit->Font()->Size(), 8);
  // RestoreLayout removes the window's resize handler.
  EXPECT_FALSE(form->OnResize);
}

TEST(SizerRestore, GridSizesFollowTheSettingsOfNowAndRowsAddedLaterKeepTheirHeights) {
  WindowPtr form = ReadWindow(
      "    GridColumnSizing = gcSizeAllColumns\n"
      "    GridRowSizing = grSizeAllRows\n");
  auto* grid = Named<TStringGrid>(form.get(), "Grid1");
  grid->SetColWidths(1, 30);
  grid->SetRowHeights(2, 40);
  auto* sizer = Named<TSizer>(form.get(), "Sizer1");
  sizer->CaptureLayout();
  const TSizerAttribute* record = sizer->FindAttribute(grid);
  // The unset columns and rows carry the grid defaults of 64 and 24 next to the sizes that were
  // set.
  EXPECT_EQ(record->ColWidths, (std::vector<int32_t>{64, 30, 64}));
  EXPECT_EQ(record->RowHeights, (std::vector<int32_t>{24, 24, 40}));

  grid->SetRowCount(5);
  for (int r = 0; r < 5; ++r) grid->SetRowHeights(r, 11);
  grid->SetColWidths(1, 99);
  sizer->RestoreLayout();
  EXPECT_EQ(grid->ColWidths(1), 30);
  // Rows 0 to 2 return to their captured heights, while rows 3 and 4, which are beyond the record,
  // keep 11.
  EXPECT_EQ((std::vector<int>{grid->RowHeights(0), grid->RowHeights(2), grid->RowHeights(3),
                              grid->RowHeights(4)}),
            (std::vector<int>{24, 40, 11, 11}));

  // Columns are not sized any more: restore leaves them alone.
  sizer->SetGridColumnSizing(gcNoColumnSizing);
  grid->SetColWidths(1, 77);
  // The column setting in force at restore time decides; the one at capture time does not.
  sizer->RestoreLayout();
  EXPECT_EQ(grid->ColWidths(1), 77);
}

TEST(SizerRestore, GridCapturedUnderDefaultsOnlyHasNoSizesToRestore) {
  WindowPtr form = ReadWindow(
      "    GridColumnSizing = gcSizeByDefaults\n"
      "    GridRowSizing = grSizeByDefaults\n");
  auto* grid = Named<TStringGrid>(form.get(), "Grid1");
  auto* sizer = Named<TSizer>(form.get(), "Sizer1");
  // The record exists right after reading, with no CaptureLayout call in this test.
  const TSizerAttribute* record = sizer->FindAttribute(grid);
  // Under defaults-only sizing, only the default column width and row height are recorded.
  EXPECT_FALSE(record->HasGridSizes);
  EXPECT_EQ(record->DefaultColWidth, 64);
  EXPECT_EQ(record->DefaultRowHeight, 24);
  grid->SetDefaultColWidth(20);
  sizer->RestoreLayout();
  // The changed default of 20 survives restore, so the recorded 64 is not put back.
  EXPECT_EQ(grid->DefaultColWidth(), 20);
}

TEST(SizerRestore, RecordOfADestroyedControlIsNeverApplied) {
  WindowPtr form = ReadWindow("");
  auto* sizer = Named<TSizer>(form.get(), "Sizer1");
  const int before = sizer->AttributeCount();
  Named<TEdit>(form.get(), "Edit1")->Free();
  // Freeing a control the window owns removes its record.
  EXPECT_EQ(sizer->AttributeCount(), before - 1);

  // A new control under the old name has no record of its own.
  auto* edit = new TEdit(form.get());
  edit->SetName("Edit1");
  edit->SetParent(Named<TPanel>(form.get(), "Panel1"));
  edit->SetBounds(50, 60, 70, 80);
  EXPECT_EQ(sizer->FindAttribute(edit), nullptr);
  sizer->RestoreLayout();
  // The new Edit1 keeps its own bounds, not the captured 4, 30, 100, 21.
  EXPECT_EQ((std::vector<int>{edit->Left(), edit->Top(), edit->Width(), edit->Height()}),
            (std::vector<int>{50, 60, 70, 80}));

  // A control owned elsewhere sends the sizer no notification; its record
  // still never reaches another control.
  auto* panel = Named<TPanel>(form.get(), "Panel1");
  auto* foreign = new TEdit(panel);
  foreign->SetName("Foreign");
  foreign->SetParent(panel);
  // Captured so the foreign edit has a record before it is freed.
  sizer->CaptureLayout();
  foreign->Free();
  auto* again = new TEdit(panel);
  again->SetName("Foreign");
  again->SetParent(panel);
  again->SetBounds(1, 2, 3, 4);
  sizer->RestoreLayout();
  // 3 is the width set just above, so the freed control's record was not applied to its namesake.
  EXPECT_EQ(again->Width(), 3);
}

}  // namespace
