// The resolution fit and the resize pass, which walk the control tree with
// ScaleControl, and the font and bitmap stretching they trigger.
#include <cmath>
#include <limits>

#include "platform/controls/grids.h"
#include "platform/controls/stdctrls.h"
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

}  // namespace

// With the grid's record, sizes come from the captured ones (columns and rows
// added since are scaled from where they are).
void TSizer::ScaleGridColumns(TCustomGrid* grid, const TSizerAttribute* record,
                              const TPassScale& s) {
  const bool recorded = record && record->CopyClientWidth > 0;
  if (gridColumnSizing_ == gcSizeAllColumns) {
    const int captured =
        recorded && record->HasGridSizes ? static_cast<int>(record->ColWidths.size()) : 0;
    for (int i = 0; i < grid->ColCount(); ++i)
      grid->SetColWidths(
          i, i < captured ? MulDiv(record->ColWidths[i], s.clientWidth, record->CopyClientWidth)
                          : MulDiv(grid->ColWidths(i), s.xNum, s.xDen));
  } else if (gridColumnSizing_ == gcSizeByDefaults) {
    grid->SetDefaultColWidth(
        recorded && record->DefaultColWidth > 0
            ? MulDiv(record->DefaultColWidth, s.clientWidth, record->CopyClientWidth)
            : MulDiv(grid->DefaultColWidth(), s.xNum, s.xDen));
  }
}

void TSizer::ScaleGridRows(TCustomGrid* grid, const TSizerAttribute* record, const TPassScale& s) {
  const bool recorded = record && record->CopyClientHeight > 0;
  if (gridRowSizing_ == grSizeAllRows) {
    const int captured =
        recorded && record->HasGridSizes ? static_cast<int>(record->RowHeights.size()) : 0;
    for (int i = 0; i < grid->RowCount(); ++i)
      grid->SetRowHeights(
          i, i < captured ? MulDiv(record->RowHeights[i], s.clientHeight, record->CopyClientHeight)
                          : MulDiv(grid->RowHeights(i), s.yNum, s.yDen));
  } else if (gridRowSizing_ == grSizeByDefaults) {
    grid->SetDefaultRowHeight(
        recorded && record->DefaultRowHeight > 0
            ? MulDiv(record->DefaultRowHeight, s.clientHeight, record->CopyClientHeight)
            : MulDiv(grid->DefaultRowHeight(), s.yNum, s.yDen));
  }
}

void TSizer::FitToResolution() {
  auto* form = ClassCast<TForm>(Owner());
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

  // A window that asks to be centred is centred at the size it now has.
  if (form->Position() != poDesigned) form->CentredPlace(width, height, left, top);

  const int oldClientWidth = form->ClientWidth(), oldClientHeight = form->ClientHeight();
  form->SetBounds(left, top, width, height);
  ScaleToClient(form, oldClientWidth, oldClientHeight, axX | axY);
  ChangeState(ssResolutionSized);
  layoutCaptured_ = true;
  unlock.sizer = nullptr;
  LockUpdates(false);
}

void TSizer::ResizePass() {
  auto* window = OwnerControl();
  if (!window) return;
  auto* form = ClassCast<TCustomForm>(window);
  const bool wasCreated = sizingState_ == ssCreated;
  if (!ChangeState(ssSizing)) return;
  HideScrollBars(form);

  // The client area decides: the frame, caption and menu bar around it keep
  // their size whatever the window's.
  const int width = window->Width(), height = window->Height();
  const int clientWidth = window->ClientWidth(), clientHeight = window->ClientHeight();
  TSizerAxes axes = 0;
  if (clientWidth != lastClientWidth_) axes |= axX;
  if (clientHeight != lastClientHeight_) axes |= axY;
  if (axes) {
    lastPassWidth_ = (axes & axX) ? width : 0;
    lastPassHeight_ = (axes & axY) ? height : 0;
    TPaintHold paint(updateLocked_ ? nullptr : form);
    ScaleToClient(window, lastClientWidth_, lastClientHeight_, axes);
  }
  lastFormWidth_ = width;
  lastFormHeight_ = height;
  lastClientWidth_ = clientWidth;
  lastClientHeight_ = clientHeight;

  const bool failed = sizingState_ == ssFailed;
  ChangeState(ssSized);
  if (failed) RestoreLayout();
  if (performAssertions_ && !wasCreated) RunChecks();
}

void TSizer::ScaleToClient(TControl* window, int oldClientWidth, int oldClientHeight,
                           TSizerAxes axes) {
  const int clientWidth = window->ClientWidth(), clientHeight = window->ClientHeight();
  TAlignHold align(ClassCast<TWinControl>(window));
  ScaleTree(window,
            TPassScale{clientWidth, oldClientWidth, clientHeight, oldClientHeight, axes,
                       clientWidth, clientHeight},
            /*apply=*/false);
  align.Release();
  RecordPlacements();
}

void TSizer::ScaleControl(TControl* control, int xNum, int xDen, int yNum, int yDen,
                          TSizerAxes axes, bool apply) {
  ScaleTree(control, TPassScale{xNum, xDen, yNum, yDen, axes}, apply);
}

TSizerAxes TSizer::ProgramMoves(const TSizerAttribute& record, const TControl* control) const {
  if (!record.PlacedKnown) return 0;
  const TRect& placed = record.Placed;
  const bool movedX = control->Left() != placed.Left, movedY = control->Top() != placed.Top;
  bool resizedX = control->Width() != placed.Width();
  bool resizedY = control->Height() != placed.Height();
  if ((resizedX && !movedX) || (resizedY && !movedY)) {
    // A label that sizes itself to its caption has not been resized by anyone.
    const TPropInfo* autoSize = GetPropInfo(control, "autosize");
    if (autoSize && GetOrdProp(control, autoSize) != 0) resizedX = resizedY = false;
  }
  return ((movedX || resizedX) ? axX : 0u) | ((movedY || resizedY) ? axY : 0u);
}

void TSizer::TakeProgramMoves(TSizerAttribute* record, TSizerAttribute* base,
                              const TControl* control) const {
  const TSizerAxes moved = ProgramMoves(*record, control);
  if (moved & axX) {
    base->Left = control->Left();
    base->Width = control->Width();
    base->RefClientWidth = placedClientWidth_;
  }
  if (moved & axY) {
    base->Top = control->Top();
    base->Height = control->Height();
    base->RefClientHeight = placedClientHeight_;
  }
}

void TSizer::ScaleTree(TControl* control, const TPassScale& s, bool apply) {
  if (IsIgnored(control)) return;
  const int oldWidth = control->Width(), oldHeight = control->Height();
  int newLeft = control->Left(), newTop = control->Top();
  int newWidth = oldWidth, newHeight = oldHeight;
  bool shrunk = false;
  auto* grid = ClassCast<TCustomGrid>(control);
  const bool loading = control->HasState(csLoading);
  TSizerAttribute* record = s.clientWidth > 0 ? MutableAttribute(control) : nullptr;
  TSizerAttribute* base = record ? &record->Placement() : nullptr;
  if (record && apply) TakeProgramMoves(record, base, control);
  const bool fromRecordX = base && base->RefClientWidth > 0;
  const bool fromRecordY = base && base->RefClientHeight > 0;

  if ((s.axes & axX) && apply) {
    const bool fixed = (control->ControlStyle() & csFixedWidth) && !loading;
    if (fromRecordX) {
      newLeft = MulDiv(base->Left, s.clientWidth, base->RefClientWidth);
      newWidth = fixed ? oldWidth : MulDiv(base->Width, s.clientWidth, base->RefClientWidth);
    } else {
      newLeft = MulDiv(control->Left(), s.xNum, s.xDen);
      newWidth = fixed ? oldWidth : MulDiv(oldWidth, s.xNum, s.xDen);
    }
    if (newWidth < oldWidth) shrunk = true;
    if (grid) ScaleGridColumns(grid, record, s);
  }
  if ((s.axes & axY) && apply) {
    // The height is the distance between the scaled edges, so that stacked
    // controls stay flush.
    const bool fixed = (control->ControlStyle() & csFixedHeight) && !loading;
    if (fromRecordY) {
      newTop = MulDiv(base->Top, s.clientHeight, base->RefClientHeight);
      if (!fixed)
        newHeight =
            MulDiv(base->Top + base->Height, s.clientHeight, base->RefClientHeight) - newTop;
    } else {
      newTop = MulDiv(control->Top(), s.yNum, s.yDen);
      if (!fixed) newHeight = MulDiv(control->Top() + oldHeight, s.yNum, s.yDen) - newTop;
    }
    if (newHeight < oldHeight) shrunk = true;
    if (grid) ScaleGridRows(grid, record, s);
  }

  const bool isForm = control->Is<TForm>();
  if (stretchFonts_ && !isForm) {
    if (record)
      ScaleFontsFromCopies(control, *record, s.clientWidth, s.clientHeight);
    else
      ScaleFonts(control, oldWidth, newWidth);
  }
  if (apply && OwnedByForm(control)) control->SetBounds(newLeft, newTop, newWidth, newHeight);
  if (stretchImages_) {
    if (record)
      StretchBitmaps(control, s.clientWidth, record->CopyClientWidth, s.clientHeight,
                     record->CopyClientHeight, axX | axY, record);
    else
      StretchBitmaps(control, s.xNum, s.xDen, s.yNum, s.yDen, s.axes, nullptr);
  }
  control->Invalidate();

  if (!isForm && sizingState_ != ssResolutionSizing && control->Showing() && performAssertions_ &&
      control->Align() == alNone && shrunk) {
    if ((s.axes & axX) && control->Width() == oldWidth && oldWidth != newWidth)
      ReportFailure(control, "Control did not respond to new \"Width\" setting.", false);
    if ((s.axes & axY) && control->Height() == oldHeight && oldHeight != newHeight)
      ReportFailure(control, "Control did not respond to new \"Height\" setting.", false);
  }
  // A label that sizes itself takes its place from the pass and its size
  // from its text, so that the text always has room.
  if (apply && record)
    if (auto* label = ClassCast<TLabel>(control); label && label->AutoSize()) label->AdjustBounds();

  if (auto* window = ClassCast<TWinControl>(control)) {
    const int count = window->ControlCount();
    // A handler may have taken children away meanwhile.
    for (int i = 0; i < count && i < window->ControlCount(); ++i)
      ScaleTree(window->Controls(i), s, /*apply=*/true);
  }
}

void TSizer::ScaleFonts(TControl* control, int oldWidth, int newWidth) {
  if (!FindAttribute(control)) return;
  if (sizingState_ == ssFailed) return;
  for (const TPropInfo* prop : FontAndBitmapProps(control->ClassType()).Fonts) {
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

void TSizer::ScaleFontsFromCopies(TControl* control, const TSizerAttribute& record, int clientWidth,
                                  int clientHeight) {
  if (sizingState_ == ssFailed) return;
  // By the smaller of the two ratios, so that text never outgrows a control
  // that grew in one direction only; and from the captured size, so that a
  // size always gets the same font.
  const bool byWidth = int64_t{clientWidth} * record.CopyClientHeight <=
                       int64_t{clientHeight} * record.CopyClientWidth;
  for (const TPropInfo* prop : FontAndBitmapProps(control->ClassType()).Fonts) {
    auto* font = ClassCast<TFont>(GetObjectProp(control, prop));
    if (!font) continue;
    int size;
    if (control->ParentFont() && !overrideParentFont_) {
      size = control->Parent() ? control->Parent()->Font()->Size() : font->Size();
    } else {
      control->SetParentFont(false);
      const TFont* captured = record.FindFont(prop->Name);
      if (!captured)
        size = font->Size();
      else if (byWidth)
        size = ScaledFontSize(captured, record.CopyClientWidth, clientWidth);
      else
        size = ScaledFontSize(captured, record.CopyClientHeight, clientHeight);
    }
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
  StretchBitmaps(control, xNum, xDen, yNum, yDen, axes, nullptr);
}

void TSizer::StretchBitmaps(TControl* control, int xNum, int xDen, int yNum, int yDen,
                            TSizerAxes axes, const TSizerAttribute* base) {
  if (sizingState_ == ssFailed) return;
  std::unique_ptr<TBitmap> scratch;  // one per control, made on first use
  for (const TPropInfo* prop : FontAndBitmapProps(control->ClassType()).Bitmaps) {
    auto* bitmap = ClassCast<TBitmap>(GetObjectProp(control, prop));
    const TBitmap* source =
        base ? base->FindBitmap(prop->Name) : FindCapturedBitmap(prop->Name, control);
    if (!bitmap || !source) continue;
    // From the copy's size, the size is the same for the same window size.
    const TBitmap* from = base ? source : bitmap;
    const int height = (axes & axY) ? MulDiv(from->Height(), yNum, yDen) : from->Height();
    const int width = (axes & axX) ? MulDiv(from->Width(), xNum, xDen) : from->Width();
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
