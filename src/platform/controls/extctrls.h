#pragma once
// Extra controls: panels, pictures and bevels.

#include <memory>
#include <string>

#include "platform/controls/forms.h"
#include "platform/controls/stdctrls.h"

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// A container with bevelled edges and a centred caption. The default is the
// single raised outer bevel; children align inside the bevels.
class TPanel : public TCustomControl {
  QV_DECLARE_CLASS(TPanel)
  explicit TPanel(TOwner owner);

  std::string Caption() const { return GetText(); }
  void SetCaption(const std::string& c) { SetText(c); }
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut b);
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut b);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int w);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int w);
  // bsNone or bsSingle (a thin dark line outside the bevels).
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle s);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  // Pixels the edges take on each side.
  int EdgeWidth() const;

 protected:
  void AlignControls(TRect& rect) override;

 private:
  TBevelCut bevelInner_ = bvNone;
  TBevelCut bevelOuter_ = bvRaised;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
  TFormBorderStyle borderStyle_ = bsNone;
  TAlignment alignment_ = taCenter;
};

// Shows a picture: at its own size from the top-left corner, centred
// (Center), or stretched to the control (Stretch; Proportional keeps the
// aspect ratio and never enlarges).
class TImage : public TGraphicControl {
  QV_DECLARE_CLASS(TImage)
  explicit TImage(TOwner owner);
  ~TImage() override;

  TPicture* Picture() const { return picture_.get(); }
  void SetPicture(TPicture* p);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool v);
  bool Center() const { return center_; }
  void SetCenter(bool v);
  bool Proportional() const { return proportional_; }
  void SetProportional(bool v);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  // Kept for layouts: the image does not size itself.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v) { autoSize_ = v; }

  // Where the picture is drawn, in the control's coordinates.
  TRect DestRect() const;

 private:
  std::unique_ptr<TPicture> picture_;
  bool stretch_ = false;
  bool center_ = false;
  bool proportional_ = false;
  bool transparent_ = false;
  bool autoSize_ = false;
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

// Etched lines or boxes.
class TBevel : public TGraphicControl {
  QV_DECLARE_CLASS(TBevel)
  explicit TBevel(TOwner owner);

  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape s);
  TBevelStyle Style() const { return style_; }
  void SetStyle(TBevelStyle s);

 private:
  TBevelShape shape_ = bsBox;
  TBevelStyle style_ = bsLowered;
};
