/*
 * Tests the runtime type information that QV_DECLARE_CLASS classes publish. Each StaticClass()
 * builds one TClassInfo through TClassBuilder, naming the parent's StaticClass() so that
 * properties and inheritance chain. Each property entry holds a name, a type name, a getter and
 * setter and an optional default. Free functions such as GetPropInfo, GetOrdProp and SetOrdProp
 * look properties up by name and read or write them through those accessors. RegisterClass and
 * FindClass map class names to classes that can later be created with an owner.
 */
#include <gtest/gtest.h>

#include "platform/core/classes.h"

namespace {

// A persistent with one Int property, Size. Assign copies Size from another TTiStyle and hands any
// other source to TPersistent::Assign.
class TTiStyle : public TPersistent {
  QV_DECLARE_CLASS(TTiStyle)
  int Size() const { return size_; }
  void SetSize(int s) { size_ = s; }
  void Assign(const TPersistent* src) override {
    auto* s = dynamic_cast<const TTiStyle*>(src);
    if (!s) return TPersistent::Assign(src);
    size_ = s->size_;
  }

 private:
  int size_ = 8;
};

// The function-local static builds the info once, on the first call, and keeps the returned
// pointer valid for the life of the program.
TClass TTiStyle::StaticClass() {
  static const TClassInfo info = TClassBuilder<TTiStyle>("TTiStyle", TPersistent::StaticClass())
                                     .Int("Size", &TTiStyle::Size, &TTiStyle::SetSize)
                                     .Build();
  return &info;
}

enum TTiAlign { taNone, taTop, taClient };

// SetFont copies into the component's own style instead of taking the pointer, and it counts each
// call in fontSets. This lets a test prove that SetOrdProp went through the setter.
class TTiBase : public TComponent {
  QV_DECLARE_CLASS(TTiBase)
  using TComponent::TComponent;
  TTiStyle* Font() const { return font_.get(); }
  void SetFont(TTiStyle* f) {
    ++fontSets;
    font_->Assign(f);
  }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool a) { autoSize_ = a; }
  TTiAlign Align() const { return align_; }
  void SetAlign(TTiAlign a) { align_ = a; }
  int fontSets = 0;

 private:
  // Owned and never replaced, so Font() returns the same pointer before and after every set.
  std::unique_ptr<TTiStyle> font_ = std::make_unique<TTiStyle>();
  bool autoSize_ = false;
  TTiAlign align_ = taNone;
};

TClass TTiBase::StaticClass() {
  // The enum's names are listed in enumerator order, so each name's position is its value:
  // taClient is 2.
  static const TClassInfo info =
      TClassBuilder<TTiBase>("TTiBase", TComponent::StaticClass())
          .Creatable()
          .Bool("AutoSize", &TTiBase::AutoSize, &TTiBase::SetAutoSize, false)
          .Object("Font", "TTiStyle", &TTiBase::Font, &TTiBase::SetFont)
          .Enum("Align", "TTiAlign", {"taNone", "taTop", "taClient"}, &TTiBase::Align,
                &TTiBase::SetAlign, taNone)
          .Build();
  return &info;
}

// Glyph is copied in the same way as Font. Buddy holds another component's pointer as given and
// does not own it.
class TTiLabel : public TTiBase {
  QV_DECLARE_CLASS(TTiLabel)
  using TTiBase::TTiBase;
  TTiStyle* Glyph() const { return glyph_.get(); }
  void SetGlyph(TTiStyle* g) { glyph_->Assign(g); }
  TTiBase* Buddy() const { return buddy_; }
  void SetBuddy(TTiBase* b) { buddy_ = b; }

 private:
  std::unique_ptr<TTiStyle> glyph_ = std::make_unique<TTiStyle>();
  TTiBase* buddy_ = nullptr;
};

TClass TTiLabel::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TTiLabel>("TTiLabel", TTiBase::StaticClass())
          .Creatable()
          .Object("Glyph", "TTiStyle", &TTiLabel::Glyph, &TTiLabel::SetGlyph)
          // Published again with another default; it keeps its place.
          .Bool("AutoSize", &TTiBase::AutoSize, &TTiBase::SetAutoSize, true)
          .Object("Buddy", "TTiBase", &TTiLabel::Buddy, &TTiLabel::SetBuddy)
          .Build();
  return &info;
}

// Turns each property into "Name:TypeName" so that a whole list can be compared in one check.
std::vector<std::string> Names(const std::vector<const TPropInfo*>& props) {
  std::vector<std::string> out;
  for (const TPropInfo* p : props) out.push_back(p->Name + ":" + p->TypeName);
  return out;
}

TEST(TypeInfo, PropertiesComeAncestorsFirstAndLookUpsIgnoreCase) {
  TComponent owner(nullptr);
  auto* label = new TTiLabel(&owner);
  // Name and Tag from TComponent come first, then TTiBase's properties, then the label's own. The
  // AutoSize published again stays in TTiBase's place and is not added at the end.
  EXPECT_EQ(
      Names(TTiLabel::StaticClass()->Properties()),
      (std::vector<std::string>{"Name:string", "Tag:Integer", "AutoSize:Boolean", "Font:TTiStyle",
                                "Align:TTiAlign", "Glyph:TTiStyle", "Buddy:TTiBase"}));
  // For the instance, the expected list holds only the three properties whose type is a class.
  EXPECT_EQ(Names(GetPropList(label)),
            (std::vector<std::string>{"Font:TTiStyle", "Glyph:TTiStyle", "Buddy:TTiBase"}));

  struct Case {
    TClass cls;
    const char* name;
    bool found;
  } cases[] = {
      {TTiLabel::StaticClass(), "autosize", true},    {TTiLabel::StaticClass(), "FONT", true},
      {TTiLabel::StaticClass(), "tag", true},         {TTiBase::StaticClass(), "Glyph", false},
      {TTiLabel::StaticClass(), "ParentFont", false},
  };
  // Lookups ignore case and see inherited properties. A parent class does not see its child's
  // Glyph, and an unknown name gives nullptr.
  for (const auto& c : cases)
    EXPECT_EQ(GetPropInfo(c.cls, c.name) != nullptr, c.found) << c.cls->ClassName << "." << c.name;
  // The label's own AutoSize, with its own default.
  EXPECT_EQ(GetPropInfo(label, "AUTOSIZE")->Default, 1);
  EXPECT_EQ(GetPropInfo(static_cast<const TObject*>(nullptr), "Name"), nullptr);
}

TEST(TypeInfo, OrdinalAccessOnClassTypedPropertiesGoesThroughTheSetter) {
  TComponent owner(nullptr);
  auto* label = new TTiLabel(&owner);
  auto* other = new TTiBase(&owner);
  const TPropInfo* font = GetPropInfo(label, "Font");
  TTiStyle* before = label->Font();
  // On a class-typed property, GetOrdProp returns the object's address as an intptr_t.
  EXPECT_EQ(GetOrdProp(label, font), reinterpret_cast<intptr_t>(before));

  TTiStyle big;
  big.SetSize(20);
  // The address is handed to SetFont, which copies Size 20 into the label's own style.
  SetOrdProp(label, font, reinterpret_cast<intptr_t>(&big));
  EXPECT_EQ(label->fontSets, 1);
  EXPECT_EQ(label->Font(), before);  // the setter copied, it did not swap objects
  EXPECT_EQ(label->Font()->Size(), 20);

  // SetBuddy keeps the pointer itself, so the label now points at other.
  SetObjectProp(label, GetPropInfo(label, "buddy"), other);
  EXPECT_EQ(label->Buddy(), other);

  const TPropInfo* align = GetPropInfo(label, "Align");
  // GetEnumValue ignores case and gives 2 here; an unknown name such as taLeft gives -1.
  SetOrdProp(label, align, GetEnumValue(align, "TACLIENT"));
  EXPECT_EQ(label->Align(), taClient);
  EXPECT_EQ(GetEnumName(align, GetOrdProp(label, align)), "taClient");
  EXPECT_EQ(GetEnumValue(align, "taLeft"), -1);
  // Name is a string property, so reading it as an ordinal throws EPropertyError.
  EXPECT_THROW(GetOrdProp(label, GetPropInfo(label, "Name")), EPropertyError);
  SetStrProp(label, GetPropInfo(label, "name"), "Label7");
  EXPECT_EQ(GetStrProp(label, GetPropInfo(label, "Name")), "Label7");
}

TEST(TypeInfo, ClassesCompareAndAreFoundByName) {
  TComponent owner(nullptr);
  auto* label = new TTiLabel(&owner);
  EXPECT_TRUE(label->InheritsFrom(TTiBase::StaticClass()));
  EXPECT_TRUE(label->Is<TComponent>());
  EXPECT_FALSE(TTiBase::StaticClass()->InheritsFrom(TTiLabel::StaticClass()));
  EXPECT_EQ(label->ClassType(), TTiLabel::StaticClass());
  EXPECT_EQ(label->ClassName(), "TTiLabel");

  RegisterClass(TTiLabel::StaticClass());
  RegisterClass(TTiLabel::StaticClass());  // again: harmless
  // FindClass ignores case and returns nullptr for a name that was never registered.
  EXPECT_EQ(FindClass("ttilabel"), TTiLabel::StaticClass());
  EXPECT_EQ(FindClass("TTiNothing"), nullptr);
  TComponent* made = FindClass("TTiLabel")->Create(&owner);
  EXPECT_EQ(made->ClassType(), TTiLabel::StaticClass());
  EXPECT_EQ(made->Owner(), &owner);
}

}  // namespace
