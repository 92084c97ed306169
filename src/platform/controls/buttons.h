#pragma once
// Buttons with pictures.

#include <memory>

#include "platform/controls/stdctrls.h"

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TBitBtnKind {
  bkCustom,
  bkOK,
  bkCancel,
  bkHelp,
  bkYes,
  bkNo,
  bkClose,
  bkAbort,
  bkRetry,
  bkIgnore,
  bkAll
};

// A push button with a picture beside its caption. The glyph is drawn at the
// screen's device pixel ratio; a glyph without an alpha channel takes its
// bottom-left pixel's colour as transparent. With NumGlyphs 2 the second
// image (the right half) is the disabled look.
class TBitBtn : public TButton {
  QV_DECLARE_CLASS(TBitBtn)
  explicit TBitBtn(TOwner owner);
  ~TBitBtn() override;

  TBitmap* Glyph() const { return glyph_.get(); }
  void SetGlyph(TBitmap* b);
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout l);
  int Margin() const { return margin_; }  // -1: glyph and caption centred together
  void SetMargin(int m);
  int Spacing() const { return spacing_; }
  void SetSpacing(int s);
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int n);
  // Setting a kind other than bkCustom sets the modal result and the Default
  // or Cancel role that go with it; bkClose closes the form when clicked.
  TBitBtnKind Kind() const { return kind_; }
  void SetKind(TBitBtnKind k);

  void Click() override;

 private:
  std::unique_ptr<TBitmap> glyph_;
  TButtonLayout layout_ = blGlyphLeft;
  int margin_ = -1;
  int spacing_ = 4;
  int numGlyphs_ = 1;
  TBitBtnKind kind_ = bkCustom;
};
