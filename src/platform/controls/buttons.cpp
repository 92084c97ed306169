// Model side of buttons with pictures.
#include "platform/controls/buttons.h"

#include "platform/controls/forms.h"
#include "platform/core/translate.h"

TClass TBitBtn::StaticClass() {
  // Published properties with their defaults: Kind bkCustom, Layout blGlyphLeft, Margin -1,
  // NumGlyphs 1, Spacing 4; the Enum name lists follow the enum declarations' order.
  static const TClassInfo info =
      TClassBuilder<TBitBtn>("TBitBtn", TButton::StaticClass())
          .Creatable()
          .Object("Glyph", "TBitmap", &TBitBtn::Glyph, &TBitBtn::SetGlyph)
          .Enum("Kind", "TBitBtnKind",
                {"bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose", "bkAbort",
                 "bkRetry", "bkIgnore", "bkAll"},
                &TBitBtn::Kind, &TBitBtn::SetKind, bkCustom)
          .Enum("Layout", "TButtonLayout",
                {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"}, &TBitBtn::Layout,
                &TBitBtn::SetLayout, blGlyphLeft)
          .Int("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin, -1)
          .Range(-MaxCoord, MaxCoord)
          .Int("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs, 1)
          .Int("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing, 4)
          .Range(-MaxCoord, MaxCoord)
          .Build();
  return &info;
}

TBitBtn::TBitBtn(TOwner owner) : TButton(owner), glyph_(std::make_unique<TBitmap>()) {
  // In-place edits of the glyph (Assign, a canvas and Changed()) reach the
  // widget through the bitmap's change event.
  glyph_->OnChange = [this](TObject*) { Invalidate(); };
}

TBitBtn::~TBitBtn() {
  glyph_->OnChange = nullptr;
}

void TBitBtn::SetGlyph(TBitmap* b) {
  // A null glyph clears the picture by assigning an empty bitmap, so glyph_ itself is never
  // replaced and keeps its OnChange hook.
  if (b) {
    glyph_->Assign(b);
  } else {
    TBitmap empty;
    glyph_->Assign(&empty);
  }
}

void TBitBtn::SetLayout(TButtonLayout l) {
  layout_ = l;
  PeerChanged();
}

void TBitBtn::SetMargin(int m) {
  // Anything below -1 becomes -1, the centred layout: -5 reads back as -1, while 0 and up are
  // kept.
  margin_ = m < -1 ? -1 : m;
  PeerChanged();
}

void TBitBtn::SetSpacing(int s) {
  spacing_ = s;
  PeerChanged();
}

void TBitBtn::SetNumGlyphs(int n) {
  // Clamped to 1 through 4: 0 gives 1, 7 gives 4.
  numGlyphs_ = n < 1 ? 1 : (n > 4 ? 4 : n);
  PeerChanged();
}

void TBitBtn::SetKind(TBitBtnKind k) {
  kind_ = k;
  struct KindInfo {
    const char* caption;
    int result;
    bool isDefault, isCancel;
  };
  // Indexed by TBitBtnKind, so its rows must stay in the enum's order; the first row, for
  // bkCustom, is never read because of the return below.
  static const KindInfo kinds[] = {{"", mrNone, false, false},
                                   {TRANSLATABLE("Button", "OK"), mrOk, true, false},
                                   {TRANSLATABLE("Button", "Cancel"), mrCancel, false, true},
                                   {TRANSLATABLE("Button", "&Help"), mrNone, false, false},
                                   {TRANSLATABLE("Button", "&Yes"), mrYes, true, false},
                                   {TRANSLATABLE("Button", "&No"), mrNo, false, true},
                                   {TRANSLATABLE("Button", "&Close"), mrNone, false, false},
                                   {TRANSLATABLE("Button", "Abort"), mrAbort, false, true},
                                   {TRANSLATABLE("Button", "&Retry"), mrRetry, false, false},
                                   {TRANSLATABLE("Button", "&Ignore"), mrIgnore, false, false},
                                   {TRANSLATABLE("Button", "&All"), mrAll, false, false}};
  if (k == bkCustom) return;
  const KindInfo& info = kinds[k];
  // Only an empty caption is filled, translated at this call, so a caption set before the kind
  // stays.
  if (Caption().empty()) SetCaption(Translate("Button", info.caption));
  SetModalResult(info.result);
  // Default and Cancel are only turned on, never off: going from bkOK to bkCancel leaves Default
  // set.
  if (info.isDefault) SetDefault(true);
  if (info.isCancel) SetCancel(true);
}

void TBitBtn::Click() {
  // bkClose closes the parent form instead of the usual click; without a parent form it falls
  // through to TButton::Click.
  if (kind_ == bkClose) {
    if (TCustomForm* form = GetParentForm()) {
      form->Close();
      return;
    }
  }
  TButton::Click();
}
