// The component: stored settings and design metrics, defaults, loading,
// notifications and the sizing states.
#include "sizer_fixture.h"

namespace {

// The lines of text between "object <name>" and its "end", both included.
std::string ObjectBlock(const std::string& text, const std::string& name) {
  // Only a two-space indent matches, so this finds a direct child of the top-level object. If the
  // name is missing, the result is an empty string.
  const size_t begin = text.find("  object " + name + ":");
  if (begin == std::string::npos) return std::string();
  const size_t end = text.find("\n  end\n", begin);
  // 7 is the length of "\n  end\n", so the result runs from the "object" line through its closing
  // "  end" line and newline.
  return text.substr(begin, end + 7 - begin);
}

// Every stored setting is listed, defaults and False values included. The round trip below
// compares text exactly, so their order must match what the writer emits.
const char kAllValues[] =
    "    Enabled = True\n"
    "    ExceptionAction = eaNone\n"
    "    GridColumnSizing = gcSizeAllColumns\n"
    "    GridRowSizing = grSizeByDefaults\n"
    "    MinimumSize = True\n"
    "    NavigateOnEnter = False\n"
    "    OverrideParentFont = True\n"
    "    PerformAssertions = True\n"
    "    ShowAssertionFailures = False\n"
    "    StretchFonts = True\n"
    "    StretchImages = True\n"
    "    StretchOnResize = False\n"
    "    ThreadProcessing = False\n";

TEST(SizerStorage, ValuesAndMetricsGoBackAsTheyCameAndZeroMetricsStayOut) {
  // OriginalFormLeft is 0 (a window designed at the screen's left edge) and
  // therefore absent; every value is present, False and eaNone included.
  const std::string block = SizerBlock(std::string(kAllValues) +
                                       "    ScreenWidth = (\n      1024)\n"
                                       "    ScreenHeight = (\n      768)\n"
                                       "    OriginalFormWidth = (\n      442)\n"
                                       "    OriginalFormHeight = (\n      381)\n"
                                       "    OriginalFormTop = (\n      176)\n"
                                       "    OriginalFormPPI = (\n      96)\n"
                                       "    OriginalClientWidth = (\n      434)\n"
                                       "    OriginalClientHeight = (\n      329)\n");
  // Metrics are stored as one-integer lists, written as "(" then the value on the next line.
  WindowPtr form = ReadForm("object Form1: TForm\n" + block + "end\n");
  auto* sizer = Named<TSizer>(form.get(), "Sizer1");
  ASSERT_NE(sizer, nullptr);
  // The absent OriginalFormLeft reads back as 0, next to the eight values given.
  EXPECT_EQ((std::vector<int>{sizer->ScreenWidth, sizer->ScreenHeight, sizer->OriginalFormWidth,
                              sizer->OriginalFormHeight, sizer->OriginalFormLeft,
                              sizer->OriginalFormTop, sizer->OriginalFormPPI,
                              sizer->OriginalClientWidth, sizer->OriginalClientHeight}),
            (std::vector<int>{1024, 768, 442, 381, 0, 176, 96, 434, 329}));
  EXPECT_EQ(sizer->ExceptionAction(), eaNone);
  EXPECT_EQ(sizer->GridRowSizing(), grSizeByDefaults);
  EXPECT_FALSE(sizer->StretchOnResize());
  // Written back, the block is identical to the one read, because OriginalFormLeft at 0 is left
  // out.
  EXPECT_EQ(ObjectBlock(WriteComponentText(form.get()), "Sizer1"), block);

  // A negative metric is not written either.
  sizer->OriginalFormTop = -4;
  EXPECT_EQ(ObjectBlock(WriteComponentText(form.get()), "Sizer1").find("OriginalFormTop"),
            std::string::npos);
}

TEST(SizerStorage, MetricThatIsNotAOneIntegerListFailsInTheReaderNamingTheLine) {
  // Registers the sizer classes so the reader can make the TSizer named in the text.
  RegisterSizerClasses();
  TForm form(nullptr);
  // The three values tried are a bare integer, a list holding a string, and an empty list; each
  // must fail.
  for (const char* value : {"1024", "('x')", "()"}) {
    SCOPED_TRACE(value);
    try {
      ReadComponentText(&form, std::string("object Form1: TForm\n  object Sizer1: TSizer\n") +
                                   "    ScreenWidth = " + value + "\n  end\nend\n");
      ADD_FAILURE() << "read without error";
    } catch (const EReadError& e) {
      EXPECT_NE(std::string(e.what()).find("Line 3"), std::string::npos) << e.what();
    }
    // A failed read leaves no half-made sizer on the form.
    EXPECT_EQ(form.ComponentCount(), 0);
  }
}

TEST(SizerComponent, ConstructionDefaults) {
  TForm form(nullptr);
  TSizer sizer(&form);
  EXPECT_TRUE(sizer.Enabled());
  EXPECT_EQ(sizer.ExceptionAction(), eaIgnoreControl);
  EXPECT_EQ(sizer.GridColumnSizing(), gcSizeAllColumns);
  EXPECT_EQ(sizer.GridRowSizing(), grSizeAllRows);
  EXPECT_TRUE(sizer.MinimumSize());
  EXPECT_FALSE(sizer.NavigateOnEnter());
  EXPECT_TRUE(sizer.OverrideParentFont());
  EXPECT_TRUE(sizer.PerformAssertions());
  EXPECT_FALSE(sizer.ShowAssertionFailures());
  EXPECT_FALSE(sizer.StretchFonts());
  EXPECT_FALSE(sizer.StretchImages());
  EXPECT_FALSE(sizer.StretchOnResize());
  EXPECT_FALSE(sizer.ThreadProcessing());
  EXPECT_EQ(sizer.SizingState(), ssCreated);
  EXPECT_FALSE(sizer.LayoutCaptured());
  EXPECT_FALSE(sizer.UpdateLocked());
  EXPECT_FALSE(sizer.ThreadActive());
  // The five metrics are checked together: with none negative, a sum of 0 means each is 0.
  EXPECT_EQ(sizer.ScreenWidth + sizer.ScreenHeight + sizer.OriginalFormWidth +
                sizer.OriginalFormHeight + sizer.OriginalFormPPI,
            0);
}

TEST(SizerComponent, StretchFontsTurnsStretchOnResizeOnOnlyOutsideLoading) {
  // While loading: the stored StretchOnResize stands.
  WindowPtr form =
      ReadForm("object Form1: TForm\n" +
               SizerBlock("    StretchFonts = True\n    StretchOnResize = False\n") + "end\n");
  TSizer* sizer = Named<TSizer>(form.get(), "Sizer1");
  EXPECT_TRUE(sizer->StretchFonts());
  EXPECT_FALSE(sizer->StretchOnResize());

  struct Case {
    bool from, to, resizeBefore, resizeAfter;
  };
  // Cases as {from, to, resizeBefore, resizeAfter}. Only a switch from off to on sets
  // StretchOnResize. Switching off, or setting on again, keeps whatever StretchOnResize held.
  for (const Case& c : {Case{false, true, false, true}, Case{true, false, true, true},
                        Case{true, false, false, false}, Case{true, true, false, false}}) {
    SCOPED_TRACE(std::to_string(c.from) + "->" + std::to_string(c.to));
    TSizer s(form.get());
    // Setting from first lets SetStretchOnResize then override the on switch that from = true just
    // made. The starting value is then exactly resizeBefore.
    s.SetStretchFonts(c.from);
    s.SetStretchOnResize(c.resizeBefore);
    s.SetStretchFonts(c.to);
    EXPECT_EQ(s.StretchFonts(), c.to);
    EXPECT_EQ(s.StretchOnResize(), c.resizeAfter);
  }
}

TEST(SizerComponent, ChangeStateFiresBeforeAndAfterSizeAndHonoursTheVeto) {
  TForm form(nullptr);
  TSizer sizer(&form);
  std::vector<std::string> events;
  bool allow = true;
  sizer.BeforeSize = [&](TObject* s, bool& a) {
    EXPECT_EQ(s, &sizer);
    events.push_back("before");
    // Passing allow back through a is the veto; BeforeSize alone can refuse.
    a = allow;
  };
  sizer.AfterSize = [&](TObject* s) {
    EXPECT_EQ(s, &sizer);
    events.push_back("after");
  };
  struct Step {
    TSizingState to;
    bool allow;
    bool result;
    TSizingState state;
    std::vector<std::string> events;
  };
  // Rules traced in order. Asking for the current state fires nothing and returns true. A vetoed
  // ssSizing or ssResolutionSizing returns false and leaves ssIdle, not the earlier state.
  // Entering ssSized fires AfterSize once; asking again fires nothing. Restoring, failing and
  // checking fire nothing and ignore the veto.
  const std::vector<Step> steps = {
      {ssCreated, true, true, ssCreated, {}},  // same state: nothing fires
      {ssSizing, false, false, ssIdle, {"before"}},
      {ssResolutionSizing, false, false, ssIdle, {"before"}},
      {ssSizing, true, true, ssSizing, {"before"}},
      {ssSized, true, true, ssSized, {"after"}},
      {ssSized, true, true, ssSized, {}},
      {ssResolutionSizing, true, true, ssResolutionSizing, {"before"}},
      {ssResolutionSized, true, true, ssResolutionSized, {"after"}},
      {ssRestoring, false, true, ssRestoring, {}},
      {ssFailed, false, true, ssFailed, {}},
      {ssChecked, false, true, ssChecked, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(static_cast<int>(s.to));
    events.clear();
    allow = s.allow;
    EXPECT_EQ(sizer.ChangeState(s.to), s.result);
    EXPECT_EQ(sizer.SizingState(), s.state);
    EXPECT_EQ(events, s.events);
  }
}

TEST(SizerComponent, LoadingAppliesTheWindowsPositionAndStateRules) {
  struct Case {
    const char* props;
    TPosition position;
    int width, height;
    TWindowState state;
  };
  // poDefault takes the stored design size of 442 x 381. poDefaultSizeOnly becomes
  // poDefaultPosOnly and keeps the streamed 300 x 200, as does poScreenCenter. A maximized window
  // loads normal at design size.
  const Case cases[] = {
      {"  Position = poDefault\n", poDefault, 442, 381, wsNormal},
      {"  Position = poDefaultSizeOnly\n", poDefaultPosOnly, 300, 200, wsNormal},
      {"  Position = poScreenCenter\n", poScreenCenter, 300, 200, wsNormal},
      {"  WindowState = wsMaximized\n", poDesigned, 442, 381, wsNormal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.props);
    WindowPtr form =
        ReadForm(std::string("object Form1: TForm\n  Width = 300\n  Height = 200\n") + c.props +
                 SizerBlock("    OriginalFormWidth = (\n      442)\n"
                            "    OriginalFormHeight = (\n      381)\n") +
                 "end\n");
    EXPECT_EQ(form->Position(), c.position);
    EXPECT_EQ(form->Width(), c.width);
    EXPECT_EQ(form->Height(), c.height);
    EXPECT_EQ(form->WindowState(), c.state);
  }
}

TEST(SizerComponent, WindowSavedMaximizedIsFittedAtDesignSizeThenMaximizedAgain) {
  WindowPtr form = ReadForm(
      "object Form1: TForm\n  Width = 300\n  Height = 200\n  WindowState = wsMaximized\n" +
      SizerBlock(
          "    OriginalFormWidth = (\n      442)\n    OriginalFormHeight = (\n      381)\n") +
      "end\n");
  TSizer* sizer = Named<TSizer>(form.get(), "Sizer1");
  // The maximized state is kept aside while the window is loaded normal at its design size.
  EXPECT_EQ(sizer->SavedWindowState(), wsMaximized);
  EXPECT_TRUE(sizer->LayoutCaptured());
  EXPECT_EQ(sizer->FindAttribute(form.get())->Width, 442);
  // Fitting uses the 442 x 381 design size as the base, then maximizes the window again.
  sizer->FitAndCapture();
  EXPECT_EQ(sizer->BaseFormWidth(), 442);
  EXPECT_EQ(sizer->BaseFormHeight(), 381);
  EXPECT_EQ(sizer->SizingState(), ssIdle);
  EXPECT_EQ(form->WindowState(), wsMaximized);
}

TEST(SizerComponent, RemovingTheSizerClearsTheWindowsOnResize) {
  WindowPtr form = ReadForm("object Form1: TForm\n" + SizerBlock("") + "end\n");
  int resized = 0;
  form->OnResize = [&](TObject*) { ++resized; };
  Named<TSizer>(form.get(), "Sizer1")->Free();
  // Freeing the sizer clears OnResize, even a handler the test installed after loading.
  EXPECT_FALSE(form->OnResize);
  EXPECT_EQ(form->FindComponent("Sizer1"), nullptr);
}

// An edit box whose class gives it a font of its own from the start.
class TOwnFontEdit : public TEdit {
 public:
  explicit TOwnFontEdit(TOwner owner) : TEdit(owner) { SetParentFont(false); }
};

TEST(SizerComponent, WindowedControlMadeAfterTheCaptureFollowsItsParentsFont) {
  WindowPtr form =
      ReadForm("object Form1: TForm\n  Font.Height = -16\n" + SizerBlock("") + "end\n");
  ASSERT_TRUE(Named<TSizer>(form.get(), "Sizer1")->LayoutCaptured());

  // Made at run time with the window as its owner.
  auto* made = new TOwnFontEdit(form.get());
  // Once the layout is captured, a windowed control the window owns gets ParentFont back, even
  // though its constructor turned it off.
  EXPECT_TRUE(made->ParentFont());
  made->SetParent(form.get());
  // Parenting it then gives it the window's font height of -16.
  EXPECT_EQ(made->Font()->Height(), -16);

  // Moved into the window's ownership after it was made.
  auto* moved = new TOwnFontEdit(nullptr);
  form->InsertComponent(moved);
  // Inserting an existing control into the window's components also restores ParentFont.
  EXPECT_TRUE(moved->ParentFont());

  // Not windowed: left as it is.
  auto* label = new TLabel(nullptr);
  label->SetParentFont(false);
  form->InsertComponent(label);
  EXPECT_FALSE(label->ParentFont());
}

}  // namespace
