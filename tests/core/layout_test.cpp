/*
 * Tests the text layout format: nested object ... end blocks of property assignments that
 * ReadComponentText turns into a component tree and WriteComponentText turns back into text.
 * TLayFont, TLayItem, TLayWidget and TLayForm publish one property of each kind through
 * TClassBuilder, plus a custom Metric property streamed through DefineProperties. The kinds are
 * integers, booleans, enums, sets, strings, an integer with registered names, sub-objects, a
 * string list, a collection, a component reference and an event. The LayoutTest fixture registers
 * TLayWidget, the TLayColor names and a parent hook once per suite, and clears gLoadedLog before
 * each test. The tests check exact round trips, looser input, errors that name a line and undo the
 * read, random input, default skipping, window sizes, fonts and form field matching.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/controls/forms.h"
#include "platform/controls/stdctrls.h"
#include "platform/core/streaming.h"

namespace {

// Names of the components whose Loaded ran, in call order.
std::vector<std::string> gLoadedLog;

// Enum values map by position to the names given to Enum in TLayWidget::StaticClass. TWidgetOption
// values are bit positions in the Options set, so [woTop, woLeft] is 1 | 4.
enum TWidgetKind { wkPlain, wkFramed, wkSunken };
enum TWidgetOption { woTop, woBottom, woLeft };

// A font-like persistent sub-object.
class TLayFont : public TPersistent {
  QV_DECLARE_CLASS(TLayFont)
  std::string Name() const { return name_; }
  void SetName(const std::string& n) { name_ = n; }
  int Height() const { return height_; }
  void SetHeight(int h) { height_ = h; }
  unsigned Style() const { return style_; }
  void SetStyle(unsigned s) { style_ = s; }
  void Assign(const TPersistent* source) override {
    auto* f = dynamic_cast<const TLayFont*>(source);
    if (!f) return TPersistent::Assign(source);
    name_ = f->name_;
    height_ = f->height_;
    style_ = f->style_;
  }

 private:
  std::string name_;
  // -11 equals the default given to the builder, so an unchanged height is not written.
  int height_ = -11;
  unsigned style_ = 0;
};

// Set bits follow the listed names: fsBold 1, fsItalic 2, fsUnderline 4, so [fsBold, fsUnderline]
// is 5.
TClass TLayFont::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TLayFont>("TLayFont", TPersistent::StaticClass())
          .Int("Height", &TLayFont::Height, &TLayFont::SetHeight, -11)
          .String("Name", &TLayFont::Name, &TLayFont::SetName)
          .Set("Style", "TFontStyles", {"fsBold", "fsItalic", "fsUnderline"}, &TLayFont::Style,
               &TLayFont::SetStyle, 0)
          .Build();
  return &info;
}

class TLayItem : public TCollectionItem {
  QV_DECLARE_CLASS(TLayItem)
  using TCollectionItem::TCollectionItem;
  int Width() const { return width_; }
  void SetWidth(int w) { width_ = w; }
  std::string Text() const { return text_; }
  void SetText(const std::string& t) { text_ = t; }

 private:
  // 50 is also the builder's default, so an item of width 50 writes no Width line, as
  // kFullLayout's second item shows.
  int width_ = 50;
  std::string text_;
};

TClass TLayItem::StaticClass() {
  static const TClassInfo info = TClassBuilder<TLayItem>("TLayItem", TCollectionItem::StaticClass())
                                     .Int("Width", &TLayItem::Width, &TLayItem::SetWidth, 50)
                                     .String("Text", &TLayItem::Text, &TLayItem::SetText)
                                     .Build();
  return &info;
}

class TLayWidget : public TComponent {
  QV_DECLARE_CLASS(TLayWidget)
  explicit TLayWidget(TOwner owner)
      : TComponent(owner),
        items_(TLayItem::StaticClass(), [](TCollection* c) { return new TLayItem(c); }) {}

  int Count() const { return count_; }
  void SetCount(int c) {
    count_ = c;
    // Lets a test confirm that the reader had csLoading set on the widget while it applied Count.
    loadingSeenBySetter = HasState(csLoading);
  }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e) { enabled_ = e; }
  TWidgetKind Kind() const { return kind_; }
  void SetKind(TWidgetKind k) { kind_ = k; }
  unsigned Options() const { return options_; }
  void SetOptions(unsigned o) { options_ = o; }
  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& c) { caption_ = c; }
  int Color() const { return color_; }
  void SetColor(int c) { color_ = c; }
  TLayFont* Font() const { return font_.get(); }
  // The widget keeps its own font object; setting Font copies the given font into it instead of
  // taking it over.
  void SetFont(TLayFont* f) { font_->Assign(f); }
  TStrings* Lines() const { return lines_.get(); }
  void SetLines(TStrings* l) { lines_->Assign(l); }
  TCollection* Items() const { return const_cast<TCollection*>(&items_); }
  void SetItems(TCollection* c) { items_.Assign(c); }
  TLayWidget* Buddy() const { return buddy_; }
  void SetBuddy(TLayWidget* b) { buddy_ = b; }
  TNotifyEvent OnPing;

  // Metric and Parent are plain fields outside the class info: Metric is streamed only through
  // DefineProperties, and Parent is set only by the suite's hook.
  int Metric = 0;
  TComponent* Parent = nullptr;
  bool loadingSeenBySetter = false;
  // Buddy as Loaded saw it, to show that references are resolved before Loaded runs.
  TLayWidget* buddyAtLoaded = nullptr;

  // Adds Metric, written as a parenthesised list holding one integer, and only when Metric > 0.
  // Reading demands exactly that shape, so a bare integer, an empty list or a second item is an
  // error.
  void DefineProperties(TFiler* filer) override {
    TComponent::DefineProperties(filer);
    filer->DefineProperty(
        "Metric",
        [this](TReader* r) {
          r->ReadListBegin();
          Metric = r->ReadInteger();
          r->ReadListEnd();
        },
        [this](TWriter* w) {
          w->WriteListBegin();
          w->WriteInteger(Metric);
          w->WriteListEnd();
        },
        Metric > 0);
  }
  // Throws for the caption FailLoaded, so tests can check that a failing Loaded undoes the whole
  // read. Otherwise it logs the name and captures Buddy.
  void Loaded() override {
    TComponent::Loaded();
    if (caption_ == "FailLoaded") throw EInvalidOperation("cannot finish loading");
    gLoadedLog.push_back(Name());
    buddyAtLoaded = buddy_;
  }

 private:
  int count_ = 0;
  bool enabled_ = true;
  TWidgetKind kind_ = wkPlain;
  unsigned options_ = 0;
  std::string caption_;
  int color_ = 0;
  std::unique_ptr<TLayFont> font_ = std::make_unique<TLayFont>();
  std::unique_ptr<TStringList> lines_ = std::make_unique<TStringList>();
  TCollection items_;
  TLayWidget* buddy_ = nullptr;
};

TClass TLayWidget::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TLayWidget>("TLayWidget", TComponent::StaticClass())
          .Creatable()
          .Int("Count", &TLayWidget::Count, &TLayWidget::SetCount)
          .Bool("Enabled", &TLayWidget::Enabled, &TLayWidget::SetEnabled, true)
          .Enum("Kind", "TWidgetKind", {"wkPlain", "wkFramed", "wkSunken"}, &TLayWidget::Kind,
                &TLayWidget::SetKind, wkPlain)
          .Set("Options", "TWidgetOptions", {"woTop", "woBottom", "woLeft"}, &TLayWidget::Options,
               &TLayWidget::SetOptions, 0)
          .String("Caption", &TLayWidget::Caption, &TLayWidget::SetCaption)
          .Int("Color", &TLayWidget::Color, &TLayWidget::SetColor, 0)
          .OfType("TLayColor")
          .Object("Font", "TLayFont", &TLayWidget::Font, &TLayWidget::SetFont)
          .Object("Lines", "TStrings", &TLayWidget::Lines, &TLayWidget::SetLines)
          .Object("Items", "TCollection", &TLayWidget::Items, &TLayWidget::SetItems)
          .Object("Buddy", "TLayWidget", &TLayWidget::Buddy, &TLayWidget::SetBuddy)
          .Event("OnPing", "TNotifyEvent", &TLayWidget::OnPing)
          .Build();
  return &info;
}

class TLayForm : public TComponent {
  QV_DECLARE_CLASS(TLayForm)
  explicit TLayForm(TOwner owner = nullptr) : TComponent(owner) {
    PublishField("Panel1", &Panel1);
    PublishField("Label1", &Label1);
    PublishMethod("FormCreate", TNotifyEvent([this](TObject*) { ++creates; }));
    PublishMethod("PanelPing", TNotifyEvent([this](TObject* s) { pingedBy = s; }));
    PublishMethod("WrongHandler", std::function<void(int)>([](int) {}));
  }
  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& c) { caption_ = c; }
  bool Scaled() const { return scaled_; }
  void SetScaled(bool s) { scaled_ = s; }
  TNotifyEvent OnCreate;
  void Loaded() override {
    TComponent::Loaded();
    if (caption_ == "FailLoaded") throw EInvalidOperation("form cannot finish loading");
    gLoadedLog.push_back(Name());
  }

  TLayWidget* Panel1 = nullptr;
  TLayWidget* Label1 = nullptr;
  int creates = 0;
  TObject* pingedBy = nullptr;

 private:
  std::string caption_;
  bool scaled_ = false;
};

// AlwaysStored makes the writer emit Scaled = False even though false is its default.
TClass TLayForm::StaticClass() {
  static const TClassInfo info = TClassBuilder<TLayForm>("TLayForm", TComponent::StaticClass())
                                     .String("Caption", &TLayForm::Caption, &TLayForm::SetCaption)
                                     .Bool("Scaled", &TLayForm::Scaled, &TLayForm::SetScaled, false)
                                     .AlwaysStored()
                                     .Event("OnCreate", "TNotifyEvent", &TLayForm::OnCreate)
                                     .Build();
  return &info;
}

class LayoutTest : public ::testing::Test {
 protected:
  // Runs once for the suite. The hook sets Parent and returns true only when both the child and
  // the object it is nested in are TLayWidgets.
  static void SetUpTestSuite() {
    RegisterClass(TLayWidget::StaticClass());
    // With these names, Color 0xFF is read from and written as clLayRed.
    RegisterIntegerIdents("TLayColor", {{"clLayRed", 0xFF}, {"clLayFace", -16}});
    AddLayoutParentHook([](TComponent* child, TComponent* enclosing) {
      auto* w = dynamic_cast<TLayWidget*>(child);
      if (!w || !dynamic_cast<TLayWidget*>(enclosing)) return false;
      w->Parent = enclosing;
      return true;
    });
  }
  void SetUp() override { gLoadedLog.clear(); }
};

// Every construct the layout text has, as the writer formats it.
const char* const kFullLayout =
    "object Form1: TLayForm\n"
    "  Caption = 'Quorvel'#13#10'It''s'\n"
    "  Scaled = False\n"
    "  OnCreate = FormCreate\n"
    "  object Panel1: TLayWidget\n"
    "    Tag = -3\n"
    "    Count = -5\n"
    "    Enabled = False\n"
    "    Kind = wkSunken\n"
    "    Options = [woTop, woLeft]\n"
    "    Caption = 'Left'\n"
    "    Color = clLayRed\n"
    "    Font.Height = -13\n"
    "    Font.Name = 'Arial'\n"
    "    Font.Style = [fsBold, fsUnderline]\n"
    "    Lines.Strings = (\n"
    "      'A'\n"
    "      ''\n"
    "      'B''s')\n"
    "    Items = <\n"
    "      item\n"
    "        Width = 10\n"
    "      end\n"
    "      item\n"
    "        Text = 'two'\n"
    "      end>\n"
    "    Buddy = Label1\n"
    "    OnPing = PanelPing\n"
    "    Metric = (\n"
    "      1024)\n"
    "    object Label1: TLayWidget\n"
    "      Count = 0\n"
    "      Color = 77\n"
    "    end\n"
    "  end\n"
    "  object Label2: TLayWidget\n"
    "    Count = 7\n"
    "  end\n"
    "end\n";

TEST_F(LayoutTest, ReadsEveryConstructAndWritesTheSameTextBack) {
  TLayForm form;
  ReadComponentText(&form, kFullLayout);

  EXPECT_EQ(form.Name(), "Form1");
  // 'Quorvel'#13#10'It''s' joins quoted parts with character codes 13 and 10 and a doubled quote,
  // giving Quorvel\r\nIt's.
  EXPECT_EQ(form.Caption(), "Quorvel\r\nIt's");
  // All three widgets are owned by the form, nested or not; nesting only decides Parent, through
  // the hook.
  ASSERT_EQ(form.ComponentCount(), 3);
  TLayWidget* panel = form.Panel1;
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel, form.FindComponent("panel1"));
  EXPECT_EQ(form.Label1, form.FindComponent("Label1"));
  EXPECT_EQ(panel->Tag(), -3);
  EXPECT_EQ(panel->Count(), -5);
  EXPECT_FALSE(panel->Enabled());
  EXPECT_EQ(panel->Kind(), wkSunken);
  EXPECT_EQ(panel->Options(), (1u << woTop) | (1u << woLeft));
  EXPECT_EQ(panel->Color(), 0xFF);
  EXPECT_EQ(panel->Font()->Name(), "Arial");
  EXPECT_EQ(panel->Font()->Height(), -13);
  EXPECT_EQ(panel->Font()->Style(), 5u);
  EXPECT_EQ(panel->Lines()->Text(), "A\n\nB's\n");
  ASSERT_EQ(panel->Items()->Count(), 2);
  EXPECT_EQ(static_cast<TLayItem*>(panel->Items()->Items(0))->Width(), 10);
  EXPECT_EQ(static_cast<TLayItem*>(panel->Items()->Items(1))->Width(), 50);
  EXPECT_EQ(static_cast<TLayItem*>(panel->Items()->Items(1))->Text(), "two");
  // Buddy = Label1 names a component that comes later in the text, so references can only be
  // resolved after the whole tree is read.
  EXPECT_EQ(panel->Buddy(), form.Label1);
  EXPECT_EQ(panel->Metric, 1024);
  EXPECT_EQ(form.Label1->Parent, panel);
  // Label2 sits directly in the form, which is not a TLayWidget, so the hook leaves its Parent
  // null.
  EXPECT_EQ(static_cast<TLayWidget*>(form.Components(2))->Parent, nullptr);

  // Events are bound to the root's handlers.
  ASSERT_TRUE(form.OnCreate);
  form.OnCreate(&form);
  EXPECT_EQ(form.creates, 1);
  panel->OnPing(panel);
  EXPECT_EQ(form.pingedBy, panel);

  // Loading was on during the read, off after it; Loaded ran root first and
  // after the references were resolved.
  EXPECT_TRUE(panel->loadingSeenBySetter);
  EXPECT_EQ(gLoadedLog, (std::vector<std::string>{"Form1", "Panel1", "Label1", "Label2"}));
  EXPECT_EQ(panel->buddyAtLoaded, form.Label1);
  EXPECT_FALSE(form.HasState(csLoading));
  for (int i = 0; i < form.ComponentCount(); ++i)
    EXPECT_FALSE(form.Components(i)->HasState(csLoading));

  // kFullLayout lists each class's properties in the order its builder declares them, with the
  // inherited Tag first and the defined Metric last. The writer must produce that same order for
  // the text to come back byte for byte.
  EXPECT_EQ(WriteComponentText(&form), kFullLayout);
}

TEST_F(LayoutTest, ReaderAcceptsLooserSpellingsOfTheSameValues) {
  TLayForm form;
  ReadComponentText(&form,
                    "object Form1: TComponent\n"  // an ancestor's class name fits too
                    "  caption = 'a' +\n"
                    "    'b'#$41\n"
                    "  object Panel1: tlaywidget\n"
                    "    COUNT = $10\n"
                    "    enabled = true\n"
                    "    Options = [ ]\n"
                    "    Metric = (7)\n"
                    "  end\n"
                    "end");
  // 'a' + 'b' joins strings across a line, and #$41 is a character code written in hex, so the
  // caption is abA.
  EXPECT_EQ(form.Caption(), "abA");
  ASSERT_NE(form.Panel1, nullptr);
  // $10 is hex for 16.
  EXPECT_EQ(form.Panel1->Count(), 16);
  EXPECT_TRUE(form.Panel1->Enabled());
  EXPECT_EQ(form.Panel1->Options(), 0u);
  EXPECT_EQ(form.Panel1->Metric, 7);
}

TEST_F(LayoutTest, MalformedLayoutsNameTheLineAndLeaveNothingBehind) {
  // The first two lines of most cases; line numbers count from 1 at object Form1.
  const std::string head = "object Form1: TLayForm\n  object W: TLayWidget\n";
  struct Case {
    std::string text;
    int line;
    const char* words;
  } cases[] = {
      {"object Form1: TLayForm\n  object W: TNoSuchClass\n  end\nend\n", 2, "TNoSuchClass"},
      {head + "    Bogus = 1\n  end\nend\n", 3, "Bogus"},
      {head + "    Font.Nme = 'x'\n  end\nend\n", 3, "Font.Nme"},
      {head + "    Count = 'x'\n  end\nend\n", 3, "Count"},
      {head + "    Enabled = Maybe\n  end\nend\n", 3, "Enabled"},
      {head + "    Kind = 1\n  end\nend\n", 3, "Kind"},
      {head + "    Options = [woTop, woNowhere]\n  end\nend\n", 3, "woNowhere"},
      {head + "    Caption = 12\n  end\nend\n", 3, "Caption"},
      {head + "    Lines.Strings = 'A'\n  end\nend\n", 3, "Lines.Strings"},
      {head + "    Items = <\n      item\n        Wdth = 1\n      end>\n  end\nend\n", 5, "Wdth"},
      {head + "    Metric = 1024\n  end\nend\n", 3, "Metric"},
      {head + "    Metric = (\n      1024\n      5)\n  end\nend\n", 5, "Metric"},
      {head + "    Metric = ()\n  end\nend\n", 3, "Metric"},
      {head + "    Buddy = Nobody\n  end\nend\n", 3, "Nobody"},
      {head + "    OnPing = NoHandler\n  end\nend\n", 3, "NoHandler"},
      {head + "    OnPing = WrongHandler\n  end\nend\n", 3, "WrongHandler"},
      {head + "  end\n  object w: TLayWidget\n  end\nend\n", 4, "w already exists"},
      {head + "    Count = 1\nend\n", 1, "Form1"},  // only W is closed
      {head + "    Count = 1\n  end\n", 1, "Form1"},
      {head + "    Caption =", 3, "end of text"},
      {head + "    Count = 1 ?\n  end\nend\n", 3, "character"},
      {head + "    Caption = 'open\n  end\nend\n", 3, "string"},
      {head + "    Count = 99999999999\n  end\nend\n", 3, "range"},
      {head + "  end\nend\nobject X: TLayForm\nend\n", 5, "after"},
      {"object Form1: TLayWidget\nend\n", 1, "TLayWidget"},
      {"object Form1: TLayForm\n  Name = 'a b'\nend\n", 2, "not a valid identifier"},
      {"\n\n  Caption = 'x'\n", 3, "object"},
      // A component whose Loaded fails: its object's line, and the read is undone.
      {head + "    Caption = 'FailLoaded'\n  end\nend\n", 2, "cannot finish loading"},
      {head + "  end\n  object W2: TLayWidget\n    Caption = 'FailLoaded'\n  end\nend\n", 4,
       "cannot finish loading"},
      {"\nobject Form1: TLayForm\n  Caption = 'FailLoaded'\nend\n", 2, "form cannot finish"},
  };
  // Each case starts from a named form that is not loading. The checks after the catch then show
  // that the read restored name, components, field and state.
  for (const auto& c : cases) {
    TLayForm form;
    form.SetName("Before");
    try {
      ReadComponentText(&form, c.text);
      ADD_FAILURE() << "no error for:\n" << c.text;
    } catch (const EReadError& e) {
      const std::string msg = e.Message();
      // rfind from position 0 tests that the message begins with the line prefix.
      EXPECT_EQ(msg.rfind("Line " + std::to_string(c.line) + ": ", 0), 0u) << msg << "\n" << c.text;
      EXPECT_NE(msg.find(c.words), std::string::npos) << msg;
    }
    EXPECT_EQ(form.ComponentCount(), 0) << c.text;
    EXPECT_EQ(form.Panel1, nullptr);
    EXPECT_EQ(form.Name(), "Before");
    EXPECT_FALSE(form.HasState(csLoading));
  }
}

// Truncated and scrambled layouts: the reader either builds the form or
// raises EReadError and removes what it made, never anything else.
TEST_F(LayoutTest, GarbageNeverCrashesTheReader) {
  const std::string full = kFullLayout;
  // Reads text into a fresh form and returns whether the read succeeded. On EReadError the form
  // must hold no components and no Panel1.
  auto feed = [](const std::string& text) {
    TLayForm form;
    try {
      ReadComponentText(&form, text);
    } catch (const EReadError&) {
      EXPECT_EQ(form.ComponentCount(), 0) << text;
      EXPECT_EQ(form.Panel1, nullptr);
      return false;
    }
    return true;
  };
  int readOk = 0;
  // Every strict prefix of kFullLayout is tried. Only the one missing the last line break is
  // complete, since the reader accepts text without a final break, as the looser-spellings test
  // shows.
  for (size_t n = 0; n < full.size(); ++n) readOk += feed(full.substr(0, n));
  EXPECT_EQ(readOk, 1);  // only the prefix that lacks just the final line break

  // A fixed seed makes every run try the same edits.
  std::mt19937 rng(20240601);
  const std::string alphabet = "object end item = : . , ( ) [ ] < > + ' # $ - 0 9 Aa_\n\t\x01\xff";
  for (int round = 0; round < 3000; ++round) {
    std::string text = full;
    // Each round applies 1 to 6 edits: replace one character with one from alphabet, erase 1 to 12
    // characters, or insert up to 39 characters copied from a random place in the full layout.
    const int edits = 1 + static_cast<int>(rng() % 6);
    for (int e = 0; e < edits; ++e) {
      const size_t at = rng() % text.size();
      switch (rng() % 3) {
        case 0:
          text[at] = alphabet[rng() % alphabet.size()];
          break;
        case 1:
          text.erase(at, 1 + rng() % 12);
          break;
        default:
          text.insert(at, full.substr(rng() % full.size(), rng() % 40));
      }
      // Keeps text non-empty, so the next rng() % text.size() never divides by zero.
      if (text.empty()) text = "x";
    }
    // Either outcome is accepted; feed itself checks what a failed read leaves behind.
    feed(text);
  }
  std::string noise;
  // 2000 random bytes cannot form a layout, so the read must fail.
  for (int i = 0; i < 2000; ++i) noise += static_cast<char>(rng() % 256);
  EXPECT_FALSE(feed(noise));
  // Deep nesting is refused, not recursed into without bound.
  std::string deep = "object Form1: TLayForm\n";
  // None of the objects is closed, so the text is also incomplete; feed must still return false
  // with nothing left behind.
  for (int i = 0; i < 5000; ++i) deep += "object W" + std::to_string(i) + ": TLayWidget\n";
  EXPECT_FALSE(feed(deep));
}

TEST_F(LayoutTest, WriterSkipsDefaultsAndEmptiesButKeepsAlwaysStored) {
  TLayForm form;
  form.SetName("Form1");
  auto* w = new TLayWidget(&form);
  w->SetName("W");
  w->Font()->SetName("Arial");  // only the changed sub-property
  w->Lines()->Add("x");
  w->Lines()->Clear();
  // Caption is empty and the other widget properties are at their defaults, so they are left out.
  // Lines was emptied again, so it is not written either. Count, which has no default, and Scaled,
  // which is always stored, appear even at 0 and False. Of Font, only the changed Name is written.
  EXPECT_EQ(WriteComponentText(&form),
            "object Form1: TLayForm\n"
            "  Scaled = False\n"
            "  object W: TLayWidget\n"
            "    Count = 0\n"
            "    Font.Name = 'Arial'\n"
            "  end\n"
            "end\n");
}

// A window's outer and client sizes are two views of one size. A layout that
// was read and written must read and write again unchanged, also where the
// window is smaller than its frame and its client size is 0.
TEST_F(LayoutTest, WindowSizesSurviveBeingReadAndWrittenAgain) {
  // Registers the control classes these layouts name, such as TForm, TMainMenu, TMenuItem, TPanel
  // and TLabel.
  RegisterControlClasses();
  // Forms are released with Free, so the smart pointer calls that instead of delete.
  struct FormDeleter {
    void operator()(TForm* f) const { f->Free(); }
  };
  using FormPtr = std::unique_ptr<TForm, FormDeleter>;
  // Builds a fresh form from text; a read error escapes and fails the test.
  const auto read = [](const std::string& text) {
    FormPtr form(new TForm(nullptr));
    ReadComponentText(form.get(), text);
    return form;
  };
  const char* const cases[] = {
      // smaller than the frame: the client size cannot say how much
      "object F: TForm\n  Height = 19\nend\n",
      "object F: TForm\n  Height = 19\n  ClientHeight = 0\nend\n",
      "object F: TForm\n  Width = 3\n  Height = 2\nend\n",
      "object F: TForm\n  Height = 0\n  Width = 0\nend\n",
      // the client size, when given, decides
      "object F: TForm\n  Height = 100\n  ClientHeight = 0\nend\n",
      "object F: TForm\n  ClientHeight = 208\n  ClientWidth = 394\nend\n",
      "object F: TForm\n  ClientHeight = 0\n  Height = 19\nend\n",
      // the frame read after the size
      "object F: TForm\n  Height = 19\n  BorderStyle = bsNone\nend\n",
      "object F: TForm\n  Height = 25\n  ClientHeight = 0\n  BorderStyle = bsDialog\nend\n",
      "object F: TForm\n  Height = 40\n  BorderStyle = bsToolWindow\n  Menu = M\n"
      "  object M: TMainMenu\n    object I: TMenuItem\n      Caption = 'File'\n    end\n"
      "  end\nend\n",
      "object F: TForm\n  ClientHeight = 5\n  Menu = M\n"
      "  object M: TMainMenu\n    object I: TMenuItem\n      Caption = 'File'\n    end\n"
      "  end\nend\n",
  };
  // Each case is read, written and read again. The second form must have the first's outer and
  // client sizes, and writing it must give the same text again.
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    FormPtr first = read(text);
    const std::string written = WriteComponentText(first.get());
    FormPtr again = read(written);
    EXPECT_EQ(again->Width(), first->Width()) << written;
    EXPECT_EQ(again->Height(), first->Height()) << written;
    EXPECT_EQ(again->ClientWidth(), first->ClientWidth()) << written;
    EXPECT_EQ(again->ClientHeight(), first->ClientHeight()) << written;
    EXPECT_EQ(WriteComponentText(again.get()), written);
  }
  // The finding itself: a window 19 high stays 19 high.
  FormPtr small = read(WriteComponentText(read(cases[0]).get()));
  EXPECT_EQ(small->Height(), 19);
}

// A label that took its own font before its panel turned bold (the panel's
// font is given after the label) stays plain once written and read again:
// the written label must say so, or it starts from the panel's bold font.
TEST_F(LayoutTest, AControlsOwnPlainFontSurvivesABoldParent) {
  RegisterControlClasses();
  TForm* form = new TForm(nullptr);
  // L sets its own height and ParentFont = False before P's Font.Style = [fsBold] is read.
  ReadComponentText(form,
                    "object F: TForm\n  object P: TPanel\n    object L: TLabel\n"
                    "      Font.Height = -5\n      ParentFont = False\n    end\n"
                    "    Font.Style = [fsBold]\n    ParentFont = False\n  end\nend\n");
  const std::string written = WriteComponentText(form);
  form->Free();
  TForm* again = new TForm(nullptr);
  ReadComponentText(again, written);
  auto* label = static_cast<TLabel*>(again->FindComponent("L"));
  ASSERT_NE(label, nullptr);
  // TFontStyles{} is the empty set: L must not be bold.
  EXPECT_EQ(label->Font()->Style(), TFontStyles{}) << written;
  EXPECT_EQ(WriteComponentText(again), written);
  again->Free();
}

// A form's own layout and the form's fields must match one for one: an object
// the form has no field for, or a field no object fills, would leave the
// form's code with a null pointer far from the cause.
TEST_F(LayoutTest, AFormsLayoutAndItsFieldsMatchOrTheReadNamesTheLayoutAndLine) {
  const std::string panel = "  object Panel1: TLayWidget\n  end\n";
  const std::string label = "  object Label1: TLayWidget\n  end\n";
  struct Case {
    std::string body;
    std::string error;  // empty: the read succeeds
  } cases[] = {
      {panel + label, ""},
      {panel + label + "  object Extra: TLayWidget\n  end\n",
       "Form1.layout, line 6: object Extra: TLayWidget has no published field Extra in TLayForm"},
      // Case is no matter, as for every name in a layout.
      {panel + "  object LABEL1: TLayWidget\n  end\n", ""},
      {panel,
       "Form1.layout, line 1: TLayForm publishes Label1, which no object of the layout fills"},
      {"",
       "Form1.layout, line 1: TLayForm publishes Label1, Panel1, which no objects of the layout "
       "fill"},
      // Other faults name the layout too.
      {panel + label + "  OnCreate = NoHandler\n",
       "Form1.layout, line 6: handler NoHandler for OnCreate not found in TLayForm"},
  };
  // When both fields are unfilled, the message lists Label1 before Panel1, the reverse of
  // PublishField's order, and uses the plural wording.
  for (const Case& c : cases) {
    const std::string text = "object Form1: TLayForm\n" + c.body + "end\n";
    SCOPED_TRACE(text);
    TLayForm form;
    try {
      // ReadFormLayout adds the field check to the read and starts each message with the layout
      // name given here, in place of "Line N".
      ReadFormLayout(&form, text, "Form1.layout");
      EXPECT_EQ(c.error, "");
      EXPECT_NE(form.Panel1, nullptr);
      EXPECT_NE(form.Label1, nullptr);
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), c.error);
      // A failed form read leaves no components behind and the fields unset.
      EXPECT_EQ(form.ComponentCount(), 0);
      EXPECT_EQ(form.Panel1, nullptr);
    }
  }
  // Read as plain text, an object without a field is kept by name.
  TLayForm form;
  // ReadComponentText does not require a field per object, so Extra stays reachable through
  // FindComponent.
  ReadComponentText(
      &form, "object Form1: TLayForm\n" + panel + "  object Extra: TLayWidget\n  end\nend\n");
  EXPECT_NE(form.FindComponent("Extra"), nullptr);
  EXPECT_EQ(form.Label1, nullptr);
}

TEST_F(LayoutTest, ResourceThatDoesNotExistIsAReadError) {
  TLayForm form;
  // A name with no resource behind it is reported as EReadError, the same exception as malformed
  // text.
  EXPECT_THROW(ReadComponentResource(&form, "NoSuchForm.layout"), EReadError);
}

}  // namespace
