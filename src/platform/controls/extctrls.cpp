// Model side of panels, pictures and bevels.
#include "platform/controls/extctrls.h"

#include <algorithm>

namespace {
// The ids are in the same order as the members of TBevelCut, and both BevelInner and BevelOuter
// use them.
const std::vector<std::string> kBevelCutIds{"bvNone", "bvLowered", "bvRaised", "bvSpace"};
}

// -------------------------------------------------------------------- TPanel

TClass TPanel::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TPanel>("TPanel", TCustomControl::StaticClass())
          .Creatable()
          .Enum("Alignment", "TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"},
                &TPanel::Alignment, &TPanel::SetAlignment, taCenter)
          .Enum("BevelInner", "TPanelBevel", kBevelCutIds, &TPanel::BevelInner,
                &TPanel::SetBevelInner, bvNone)
          .Enum("BevelOuter", "TPanelBevel", kBevelCutIds, &TPanel::BevelOuter,
                &TPanel::SetBevelOuter, bvRaised)
          .Int("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth, 1)
          .Range(0, MaxCoord)
          .Int("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth, 0)
          .Range(0, MaxCoord)
          .Enum("BorderStyle", "TBorderStyle", {"bsNone", "bsSingle"}, &TPanel::BorderStyle,
                &TPanel::SetBorderStyle, bsNone)
          .String("Caption", &TPanel::Caption, &TPanel::SetCaption)
          .Build();
  return &info;
}

TPanel::TPanel(TOwner owner) : TCustomControl(owner) {
  SetControlStyle(csAcceptsControls | csClickEvents | csDoubleClicks | csSetCaption | csOpaque);
  // Default outer size of a new panel is 185 by 41.
  SetBounds(0, 0, 185, 41);
}

// Adds the border, one pixel for a bsSingle line and one BevelWidth for each bevel that is not
// bvNone. For example, BorderWidth 2, bsSingle and both bevels at width 3 give 2 + 1 + 3 + 3 = 9.
int TPanel::EdgeWidth() const {
  int w = borderWidth_ + (borderStyle_ == bsSingle ? 1 : 0);
  if (bevelOuter_ != bvNone) w += bevelWidth_;
  if (bevelInner_ != bvNone) w += bevelWidth_;
  return w;
}

// Pulls all four sides of the children's area in by EdgeWidth before the base class lays them out.
// A 185x41 panel with the default single raised bevel of width 1 gives its children 183x39.
void TPanel::AlignControls(TRect& rect) {
  const int e = EdgeWidth();
  rect.Left += e;
  rect.Top += e;
  rect.Right -= e;
  rect.Bottom -= e;
  TCustomControl::AlignControls(rect);
}

// Bevel, width and border setters call Realign before Invalidate because they change EdgeWidth and
// so the children's area. SetAlignment only repaints.
void TPanel::SetBevelInner(TBevelCut b) {
  bevelInner_ = b;
  Realign();
  Invalidate();
}

void TPanel::SetBevelOuter(TBevelCut b) {
  bevelOuter_ = b;
  Realign();
  Invalidate();
}

void TPanel::SetBevelWidth(int w) {
  // Clamped to at least 1, so setting 0 stores 1.
  bevelWidth_ = ClampInt(w, 1, MaxCoord);
  Realign();
  Invalidate();
}

void TPanel::SetBorderWidth(int w) {
  borderWidth_ = ClampInt(w, 0, MaxCoord);
  Realign();
  Invalidate();
}

void TPanel::SetBorderStyle(TFormBorderStyle s) {
  // Any style other than bsSingle is stored as bsNone, so EdgeWidth only has two cases to handle.
  borderStyle_ = s == bsSingle ? bsSingle : bsNone;
  Realign();
  Invalidate();
}

void TPanel::SetAlignment(TAlignment a) {
  alignment_ = a;
  Invalidate();
}

// -------------------------------------------------------------------- TImage

TClass TImage::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TImage>("TImage", TGraphicControl::StaticClass())
          .Creatable()
          .Bool("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize, false)
          .Bool("Center", &TImage::Center, &TImage::SetCenter, false)
          .Object("Picture", "TPicture", &TImage::Picture, &TImage::SetPicture)
          .Bool("Proportional", &TImage::Proportional, &TImage::SetProportional, false)
          .Bool("Stretch", &TImage::Stretch, &TImage::SetStretch, false)
          .Bool("Transparent", &TImage::Transparent, &TImage::SetTransparent, false)
          .Build();
  return &info;
}

TImage::TImage(TOwner owner) : TGraphicControl(owner), picture_(std::make_unique<TPicture>()) {
  SetBounds(0, 0, 105, 105);
  // The owned picture repaints the image whenever it reports a change.
  picture_->OnChange = [this](TObject*) { Invalidate(); };
}

TImage::~TImage() {
  // The picture is destroyed after this body runs, so the callback that captures this is cleared
  // first.
  picture_->OnChange = nullptr;
}

void TImage::SetPicture(TPicture* p) {
  // Copies the source into the owned picture instead of taking it over. Null is ignored, so the
  // picture cannot be removed this way.
  if (p) picture_->Assign(p);
}

void TImage::SetStretch(bool v) {
  stretch_ = v;
  Invalidate();
}

void TImage::SetCenter(bool v) {
  center_ = v;
  Invalidate();
}

void TImage::SetProportional(bool v) {
  proportional_ = v;
  Invalidate();
}

void TImage::SetTransparent(bool v) {
  transparent_ = v;
  Invalidate();
}

// Example with Proportional and Center: a 200x100 picture in a 105x105 control gives 105*100 <=
// 105*200, so h = 100*105/200 = 52 and w = 105. Then y = (105-52)/2 = 26, giving Rect(0, 26, 105,
// 78).
TRect TImage::DestRect() const {
  int w = picture_->Width(), h = picture_->Height();
  const int cw = Width(), ch = Height();
  // An empty picture gives an empty rectangle.
  if (w <= 0 || h <= 0) return Rect(0, 0, 0, 0);
  // Proportional alone only shrinks a picture that overflows; one that fits keeps its own size.
  // Stretch scales in both directions.
  if (stretch_ || (proportional_ && (w > cw || h > ch))) {
    if (proportional_) {
      // Fit inside the control, keeping the aspect ratio.
      if (static_cast<long long>(cw) * h <= static_cast<long long>(ch) * w) {
        h = static_cast<int>(static_cast<long long>(h) * cw / w);
        w = cw;
      } else {
        w = static_cast<int>(static_cast<long long>(w) * ch / h);
        h = ch;
      }
    } else {
      w = cw;
      h = ch;
    }
  }
  int x = 0, y = 0;
  if (center_) {
    // A picture larger than the control, and not scaled, gets a negative offset so that it
    // overflows evenly. A 200-pixel width in 105 gives x = -47.
    x = (cw - w) / 2;
    y = (ch - h) / 2;
  }
  return Rect(x, y, x + w, y + h);
}

// -------------------------------------------------------------------- TBevel

TClass TBevel::StaticClass() {
  static const TClassInfo info = TClassBuilder<TBevel>("TBevel", TGraphicControl::StaticClass())
                                     .Creatable()
                                     .Enum("Shape", "TBevelShape",
                                           {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine",
                                            "bsLeftLine", "bsRightLine", "bsSpacer"},
                                           &TBevel::Shape, &TBevel::SetShape, bsBox)
                                     .Enum("Style", "TBevelStyle", {"bsLowered", "bsRaised"},
                                           &TBevel::Style, &TBevel::SetStyle, bsLowered)
                                     .Build();
  return &info;
}

TBevel::TBevel(TOwner owner) : TGraphicControl(owner) {
  // Clears csClickEvents from the style inherited from the base class.
  SetControlStyle(ControlStyle() & ~csClickEvents);
  SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape s) {
  shape_ = s;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle s) {
  style_ = s;
  Invalidate();
}
