// The resolution fit and the resize pass, which walk the control tree with
// ScaleControl, and the font and bitmap stretching they trigger.
#include <cmath>
#include <limits>

#include "platform/controls/grids.h"
#include "sizer/sizer.h"
#include "sizer/sizer_p.h"

namespace {

// The sum of squares is a 32-bit integer, as the stored metrics are.
double Diagonal(int width, int height) {
  const uint32_t sum = static_cast<uint32_t>(width) * static_cast<uint32_t>(width) +
                       static_cast<uint32_t>(height) * static_cast<uint32_t>(height);
  return std::sqrt(static_cast<double>(static_cast<int32_t>(sum)));
}

// Holds the window's realignment until the whole tree has its new bounds, so
// that aligned controls are placed once, at the end.
class TAlignHold {
 public:
  explicit TAlignHold(TWinControl* window) : window_(window) {
    if (window_) window_->DisableAlign();
  }
  ~TAlignHold() {
    if (!window_) return;
    try {
      window_->EnableAlign();
    } catch (...) {
      // Already unwinding from the pass's own failure.
    }
  }
  void Release() {
    TWinControl* w = window_;
    window_ = nullptr;
    if (w) w->EnableAlign();
  }
  TAlignHold(const TAlignHold&) = delete;
  TAlignHold& operator=(const TAlignHold&) = delete;

 private:
  TWinControl* window_;
};

// Keeps a window from repainting until a pass is done, so that it is drawn
// once; leaves alone a lock someone else holds.
class TPaintHold {
 public:
  explicit TPaintHold(TCustomForm* form) {
    if (form && form->HandleAllocated() && LockWindowUpdate(form->Handle())) locked_ = true;
  }
  ~TPaintHold() {
    if (locked_) LockWindowUpdate(nullptr);
  }
  TPaintHold(const TPaintHold&) = delete;
  TPaintHold& operator=(const TPaintHold&) = delete;

 private:
  bool locked_ = false;
};

void HideScrollBars(TCustomForm* form) {
  if (!form) return;
  form->HorzScrollBar()->SetVisible(false);
  form->VertScrollBar()->SetVisible(false);
}

void ScaleGridColumns(TCustomGrid* grid, TGridColumns sizing, int num, int den) {
  if (sizing == gcSizeAllColumns) {
    for (int i = 0; i < grid->ColCount(); ++i)
      grid->SetColWidths(i, MulDiv(grid->ColWidths(i), num, den));
  } else if (sizing == gcSizeByDefaults) {
    grid->SetDefaultColWidth(MulDiv(grid->DefaultColWidth(), num, den));
  }
}

void ScaleGridRows(TCustomGrid* grid, TGridRows sizing, int num, int den) {
  if (sizing == grSizeAllRows) {
    for (int i = 0; i < grid->RowCount(); ++i)
      grid->SetRowHeights(i, MulDiv(grid->RowHeights(i), num, den));
  } else if (sizing == grSizeByDefaults) {
    grid->SetDefaultRowHeight(MulDiv(grid->DefaultRowHeight(), num, den));
  }
}

}  // namespace

void TSizer::FitToResolution() {
  auto* form = dynamic_cast<TForm*>(Owner());
  if (!form) return;
  const double designDiagonal = Diagonal(ScreenWidth, ScreenHeight);
  // Without a stored design screen (a sizer made at run time) there is no
  // ratio to fit by.
  if (!(designDiagonal >= 1.0)) return;
  if (!ChangeState(ssResolutionSizing)) return;
  LockUpdates(true);
  struct Unlock {
    TSizer* sizer;
    ~Unlock() {
      if (sizer) sizer->LockUpdates(false);
    }
  } unlock{this};

  form->SetPixelsPerInch(OriginalFormPPI);
  HideScrollBars(form);
  const int screenWidth = Screen->Width(), screenHeight = Screen->Height();
  const double currentDiagonal = Diagonal(screenWidth, screenHeight);
  const bool shrinking = screenWidth < ScreenWidth && screenHeight < ScreenHeight;
  const double ratio = currentDiagonal / designDiagonal;
  const double f = std::fabs(shrinking ? 1.0 - ratio : ratio);

  int left = form->Left(), top = form->Top();
  if (form->Position() == poDesigned) {
    // The same factor as the size, also when shrinking.
    top = static_cast<int>(Trunc(OriginalFormTop * f));
    left = static_cast<int>(Trunc(OriginalFormLeft * f));
  }
  int width, height;
  if (shrinking) {
    height = OriginalFormHeight - static_cast<int>(Trunc(OriginalFormHeight * f));
    width = OriginalFormWidth - static_cast<int>(Trunc(OriginalFormWidth * f));
  } else {
    height = static_cast<int>(Trunc(OriginalFormHeight * f));
    width = static_cast<int>(Trunc(OriginalFormWidth * f));
  }

  form->SetBounds(left, top, width, height);
  TAlignHold align(form);
  const int current = static_cast<int>(Round(currentDiagonal));
  const int design = static_cast<int>(Round(designDiagonal));
  ScaleControl(form, current, design, current, design, axX | axY, false);
  align.Release();

  ChangeState(ssResolutionSized);
  layoutCaptured_ = true;
  unlock.sizer = nullptr;
  LockUpdates(false);
}

void TSizer::ResizePass() {
  auto* window = dynamic_cast<TControl*>(Owner());
  if (!window) return;
  auto* form = dynamic_cast<TCustomForm*>(window);
  const bool wasCreated = sizingState_ == ssCreated;
  if (!ChangeState(ssSizing)) return;
  HideScrollBars(form);

  const int width = window->Width(), height = window->Height();
  TSizerAxes axes = 0;
  if (width != lastFormWidth_) axes |= axX;
  if (height != lastFormHeight_) axes |= axY;
  if (axes) {
    lastPassWidth_ = (axes & axX) ? width : 0;
    lastPassHeight_ = (axes & axY) ? height : 0;
    TPaintHold paint(updateLocked_ ? nullptr : form);
    TAlignHold align(dynamic_cast<TWinControl*>(window));
    ScaleControl(window, width, lastFormWidth_, height, lastFormHeight_, axes, false);
    align.Release();
  }
  lastFormWidth_ = width;
  lastFormHeight_ = height;

  const bool failed = sizingState_ == ssFailed;
  ChangeState(ssSized);
  if (failed) RestoreLayout();
  if (performAssertions_ && !wasCreated) RunChecks();
}

void TSizer::ScaleControl(TControl* control, int xNum, int xDen, int yNum, int yDen,
                          TSizerAxes axes, bool apply) {
  if (IsIgnored(control)) return;
  const int oldWidth = control->Width(), oldHeight = control->Height();
  int newLeft = control->Left(), newTop = control->Top();
  int newWidth = oldWidth, newHeight = oldHeight;
  bool shrunk = false;
  auto* grid = control->Is<TCustomGrid>() ? static_cast<TCustomGrid*>(control) : nullptr;
  const bool loading = control->HasState(csLoading);

  if ((axes & axX) && apply) {
    newLeft = MulDiv(control->Left(), xNum, xDen);
    const bool fixed = (control->ControlStyle() & csFixedWidth) && !loading;
    newWidth = fixed ? oldWidth : MulDiv(oldWidth, xNum, xDen);
    if (newWidth < oldWidth) shrunk = true;
    if (grid) ScaleGridColumns(grid, gridColumnSizing_, xNum, xDen);
  }
  if ((axes & axY) && apply) {
    newTop = MulDiv(control->Top(), yNum, yDen);
    // The height is the distance between the scaled edges, so that stacked
    // controls stay flush.
    const bool fixed = (control->ControlStyle() & csFixedHeight) && !loading;
    newHeight = fixed ? oldHeight : MulDiv(control->Top() + oldHeight, yNum, yDen) - newTop;
    if (newHeight < oldHeight) shrunk = true;
    if (grid) ScaleGridRows(grid, gridRowSizing_, yNum, yDen);
  }

  const bool isForm = control->Is<TForm>();
  if (stretchFonts_ && !isForm) ScaleFonts(control, oldWidth, newWidth);
  if (apply && OwnedByForm(control)) control->SetBounds(newLeft, newTop, newWidth, newHeight);
  if (stretchImages_) ScaleBitmaps(control, xNum, xDen, yNum, yDen, axes);
  control->Invalidate();

  if (!isForm && sizingState_ != ssResolutionSizing && control->Showing() && performAssertions_ &&
      control->Align() == alNone && shrunk) {
    if ((axes & axX) && control->Width() == oldWidth && oldWidth != newWidth)
      ReportFailure(control, "Control did not respond to new \"Width\" setting.", false);
    if ((axes & axY) && control->Height() == oldHeight && oldHeight != newHeight)
      ReportFailure(control, "Control did not respond to new \"Height\" setting.", false);
  }

  if (auto* window = control->AsWinControl()) {
    const int count = window->ControlCount();
    // A handler may have taken children away meanwhile.
    for (int i = 0; i < count && i < window->ControlCount(); ++i)
      ScaleControl(window->Controls(i), xNum, xDen, yNum, yDen, axes, true);
  }
}

void TSizer::ScaleFonts(TControl* control, int oldWidth, int newWidth) {
  if (!FindAttribute(control)) return;
  if (sizingState_ == ssFailed) return;
  for (const TPropInfo* prop : PictureProps(control->ClassType()).Fonts) {
    auto* font = ClassCast<TFont>(GetObjectProp(control, prop));
    if (!font) continue;
    int size;
    if (control->ParentFont() && !overrideParentFont_) {
      size = control->Parent() ? control->Parent()->Font()->Size() : font->Size();
    } else {
      control->SetParentFont(false);
      size = ScaledFontSize(font, oldWidth, newWidth);
    }
    // Changed on a copy and assigned once: the control's own setter and its
    // notifications run, for one change instead of three.
    TFont scaled;
    scaled.Assign(font);
    scaled.SetPitch(fpVariable);
    scaled.SetSize(size);
    SetObjectProp(control, prop, &scaled);
  }
}

int TSizer::ScaledFontSize(const TFont* font, int oldWidth, int newWidth) {
  const int size = font->Size();
  if (static_cast<int32_t>(static_cast<uint32_t>(oldWidth) + static_cast<uint32_t>(newWidth)) ==
          0 ||
      oldWidth == 0)
    return size;
  const auto product =
      static_cast<int32_t>(static_cast<uint32_t>(size) * static_cast<uint32_t>(newWidth));
  const double scaled = static_cast<double>(product) / oldWidth;
  if (!(std::fabs(scaled) < static_cast<double>(std::numeric_limits<int>::max()))) return size;
  return static_cast<int>(Round(scaled));
}

void TSizer::ScaleBitmaps(TControl* control, int xNum, int xDen, int yNum, int yDen,
                          TSizerAxes axes) {
  if (sizingState_ == ssFailed) return;
  std::unique_ptr<TBitmap> scratch;  // one per control, made on first use
  for (const TPropInfo* prop : PictureProps(control->ClassType()).Bitmaps) {
    auto* bitmap = ClassCast<TBitmap>(GetObjectProp(control, prop));
    const TBitmap* source = FindCapturedBitmap(prop->Name, control);
    if (!bitmap || !source) continue;
    const int height = (axes & axY) ? MulDiv(bitmap->Height(), yNum, yDen) : bitmap->Height();
    const int width = (axes & axX) ? MulDiv(bitmap->Width(), xNum, xDen) : bitmap->Width();
    if (!scratch) scratch = std::make_unique<TBitmap>();
    // Always from the captured copy, so repeated passes do not blur it.
    scratch->SetSize(width, height);
    scratch->Canvas()->SetCopyMode(cmSrcCopy);
    scratch->Canvas()->StretchDraw(scratch->Canvas()->ClipRect(), source);
    // In place: the control keeps its bitmap object and hears the change.
    bitmap->SetSize(scratch->Width(), scratch->Height());
    bitmap->Canvas()->SetCopyMode(cmSrcCopy);
    bitmap->Canvas()->StretchDraw(bitmap->Canvas()->ClipRect(), scratch.get());
  }
}

TBitmap* TSizer::FindCapturedBitmap(const std::string& property, const TControl* control) const {
  const TSizerAttribute* record = FindAttribute(control);
  return record ? record->FindBitmap(property) : nullptr;
}
