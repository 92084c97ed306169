// Model side of labels, edit boxes, push buttons and list boxes, and the
// registration of every standard control class.
#include "platform/controls/stdctrls.h"

#include <algorithm>

#include "platform/controls/buttons.h"
#include "platform/controls/comctrls.h"
#include "platform/controls/extctrls.h"
#include "platform/controls/forms.h"
#include "platform/controls/grids.h"
#include "platform/controls/menus.h"
#include "platform/controls/peer_p.h"

namespace {
// Names in enum order, so each index is the value it stands for: index 2 is taCenter.
const std::vector<std::string> kAlignmentIds{"taLeftJustify", "taRightJustify", "taCenter"};
}

// -------------------------------------------------------------------- TLabel

TClass TLabel::StaticClass() {
  // Built once on first call; lists the published properties and their stored defaults under
  // TGraphicControl's class.
  static const TClassInfo info =
      TClassBuilder<TLabel>("TLabel", TGraphicControl::StaticClass())
          .Creatable()
          .Enum("Alignment", "TAlignment", kAlignmentIds, &TLabel::Alignment, &TLabel::SetAlignment,
                taLeftJustify)
          .Bool("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true)
          .String("Caption", &TLabel::Caption, &TLabel::SetCaption)
          .Object("FocusControl", "TWinControl", &TLabel::FocusControl, &TLabel::SetFocusControl)
          .Enum("Layout", "TTextLayout", {"tlTop", "tlCenter", "tlBottom"}, &TLabel::Layout,
                &TLabel::SetLayout, tlTop)
          .Bool("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar, true)
          .Bool("Transparent", &TLabel::Transparent, &TLabel::SetTransparent, false)
          .Bool("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, false)
          .Build();
  return &info;
}

// Starts at 65 by 17 at the origin, with its colour taken from the parent.
TLabel::TLabel(TOwner owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 65, 17);
  SetParentColor(true);
}

// Turning AutoSize on sizes the label at once; turning it off keeps the current size.
void TLabel::SetAutoSize(bool v) {
  if (v == autoSize_) return;
  autoSize_ = v;
  AdjustBounds();
}

// Wrapping changes the measured height, so bounds are recomputed before the repaint.
void TLabel::SetWordWrap(bool v) {
  if (v == wordWrap_) return;
  wordWrap_ = v;
  AdjustBounds();
  Invalidate();
}

// No check for an unchanged value: every call repaints.
void TLabel::SetTransparent(bool v) {
  transparent_ = v;
  Invalidate();
}

void TLabel::SetAlignment(TAlignment a) {
  alignment_ = a;
  Invalidate();
}

void TLabel::SetLayout(TTextLayout l) {
  layout_ = l;
  Invalidate();
}

void TLabel::SetShowAccelChar(bool v) {
  if (v == showAccelChar_) return;
  showAccelChar_ = v;
  AdjustBounds();
  Invalidate();
}

// The focus control's accessible label is cleared only if it still points at this label, so a
// label set there since by another label is kept.
TLabel::~TLabel() {
  if (focusControl_ && focusControl_->AccessibleLabel() == this)
    focusControl_->SetAccessibleLabel(nullptr);
}

// The old control loses both the free notification and, if it still points here, its accessible
// label. The new one is watched, so Notification clears focusControl_ when it is destroyed.
void TLabel::SetFocusControl(TWinControl* c) {
  if (c == focusControl_) return;
  if (focusControl_) {
    RemoveFreeNotification(focusControl_);
    if (focusControl_->AccessibleLabel() == this) focusControl_->SetAccessibleLabel(nullptr);
  }
  focusControl_ = c;
  if (c) {
    FreeNotification(c);
    // The control is read out by this label's caption.
    c->SetAccessibleLabel(this);
  }
}

// Clearing the pointer here keeps the destructor and SetFocusControl from touching a control that
// is already gone.
void TLabel::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  if (operation == opRemove && component == focusControl_) focusControl_ = nullptr;
}

// Skipped while loading, since Loaded calls it again, and while destroying. Text is measured with
// DrawText and DT_CALCRECT. Alignment keeps the matching edge in place: a right-justified label
// 100 wide at Left 10 whose text measures 60 moves to Left 50, keeping its right edge at 110;
// centred, it moves to Left 30.
void TLabel::AdjustBounds() {
  if (!autoSize_ || HasState(csLoading) || HasState(csDestroying)) return;
  std::string text = Caption();
  // An empty label keeps the height of one line.
  if (text.empty() || (showAccelChar_ && text == "&")) text += ' ';
  TCanvas canvas;
  canvas.SetFont(Font());
  // A zero width lets a single-line measure find the text's own width; with WordWrap the current
  // width bounds the lines.
  TRect r = Rect(0, 0, wordWrap_ ? Width() : 0, 0);
  unsigned flags = DT_CALCRECT | (wordWrap_ ? DT_WORDBREAK : DT_SINGLELINE);
  if (!showAccelChar_) flags |= DT_NOPREFIX;
  DrawText(&canvas, text, -1, &r, flags);
  const int w = wordWrap_ ? Width() : r.Width();
  int left = Left();
  if (alignment_ == taRightJustify) left += Width() - w;
  if (alignment_ == taCenter) left += (Width() - w) / 2;
  SetBounds(left, Top(), w, r.Height());
}

// The first sizing after loading, as AdjustBounds does nothing while csLoading is set.
void TLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

// The focus control is read out by this caption, so its accessibility is refreshed after the text
// changes.
void TLabel::TextChanged() {
  TGraphicControl::TextChanged();
  AdjustBounds();
  Invalidate();
  if (focusControl_) focusControl_->SyncAccessibility();
}

void TLabel::FontChanged() {
  TGraphicControl::FontChanged();
  AdjustBounds();
  Invalidate();
}

// --------------------------------------------------------------------- TEdit

TClass TEdit::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TEdit>("TEdit", TWinControl::StaticClass())
          .Creatable()
          .Bool("AutoSelect", &TEdit::AutoSelect, &TEdit::SetAutoSelect, true)
          .Bool("AutoSize", &TEdit::AutoSize, &TEdit::SetAutoSize, true)
          .Enum("CharCase", "TEditCharCase", {"ecNormal", "ecUpperCase", "ecLowerCase"},
                &TEdit::CharCase, &TEdit::SetCharCase, ecNormal)
          .Int("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength, 0)
          .Bool("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly, false)
          .String("Text", &TEdit::Text, &TEdit::SetText)
          .Event("OnChange", "TNotifyEvent", &TEdit::OnChange)
          .Build();
  return &info;
}

// csFixedHeight is set from the start to match autoSize_ starting true.
TEdit::TEdit(TOwner owner) : TWinControl(owner) {
  SetControlStyle(csClickEvents | csDoubleClicks | csFixedHeight);
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
  SetColor(clWindow);
}

void TEdit::SetAutoSize(bool v) {
  autoSize_ = v;
  // An auto-sized edit box's height follows its font, so scaling must not
  // change it; without AutoSize the height is free.
  SetControlStyle(v ? ControlStyle() | csFixedHeight : ControlStyle() & ~csFixedHeight);
}

namespace {
// Takes a copy, so the caller's string is left as it was.
std::string ApplyCase(std::string s, TEditCharCase c) {
  if (c == ecUpperCase) return UpperCase(s);
  if (c == ecLowerCase) return LowerCase(s);
  return s;
}
}  // namespace

// Every text set through TEdit passes through the case conversion.
void TEdit::SetText(const std::string& s) {
  TWinControl::SetText(ApplyCase(s, charCase_));
}

// Reapplies the case by setting the current text again; going back to ecNormal keeps text that was
// already converted.
void TEdit::SetCharCase(TEditCharCase c) {
  charCase_ = c;
  SetText(GetText());
}

// A negative length is stored as 0, which means no limit.
void TEdit::SetMaxLength(int n) {
  maxLength_ = std::max(0, n);
  PeerChanged();
}

void TEdit::SetReadOnly(bool v) {
  readOnly_ = v;
  PeerChanged();
}

// The selection is reset before the base class handles the change, and OnChange runs after it.
void TEdit::TextChanged() {
  // A new text puts the caret at its start with nothing selected.
  selStart_ = 0;
  selLength_ = 0;
  TWinControl::TextChanged();
  if (OnChange) OnChange(this);
}

// When a widget exists, the caret the player may have moved there is read first; without one the
// stored value is returned, which is why the selection fields are mutable.
int TEdit::SelStart() const {
  ReadSelectionFromPeer();
  return selStart_;
}

int TEdit::SelLength() const {
  ReadSelectionFromPeer();
  return selLength_;
}

// Clamped to the text, so 10 on a four-character text gives 4; the selection becomes empty.
void TEdit::SetSelStart(int v) {
  const int len = static_cast<int>(GetText().size());
  selStart_ = std::clamp(v, 0, len);
  selLength_ = 0;
  SyncSelectionToPeer();
}

// The start is read from the widget first, so the length is measured from the caret's present
// place. It is clamped to the rest of the text: start 3 in a five-character text with 10 asked
// gives 2.
void TEdit::SetSelLength(int v) {
  ReadSelectionFromPeer();
  const int len = static_cast<int>(GetText().size());
  selLength_ = std::clamp(v, 0, len - selStart_);
  SyncSelectionToPeer();
}

// Each getter reads the widget's selection first.
std::string TEdit::SelText() const {
  const int start = SelStart(), length = SelLength();
  return GetText().substr(start, length);
}

void TEdit::SelectAll() {
  selStart_ = 0;
  selLength_ = static_cast<int>(GetText().size());
  SyncSelectionToPeer();
}

// Only an edit peer shows a selection; without one the values stay stored here.
void TEdit::SyncSelectionToPeer() {
  if (auto* p = Peer() ? dynamic_cast<TEditPeer*>(ControlPeer()) : nullptr)
    p->ShowSelection(selStart_, selLength_);
}

void TEdit::ReadSelectionFromPeer() const {
  if (auto* p = Peer() ? dynamic_cast<const TEditPeer*>(ControlPeer()) : nullptr)
    p->ReadSelection(selStart_, selLength_);
}

// Nothing happens when nothing is selected. SetText resets the selection, so the caret is put back
// where the selection began: "abcdef" with start 1, length 3 becomes "aef" with the caret at 1.
void TEdit::ClearSelection() {
  ReadSelectionFromPeer();
  if (selLength_ == 0) return;
  std::string t = GetText();
  const int start = selStart_;
  t.erase(start, selLength_);
  SetText(t);
  SetSelStart(start);
}

// The whole text is selected only when the focus arrives other than by the mouse, before the base
// DoEnter runs.
void TEdit::DoEnter() {
  if (autoSelect_ && !EnteredByMouse()) SelectAll();
  TWinControl::DoEnter();
}

// ------------------------------------------------------------------- TButton

TClass TButton::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TButton>("TButton", TWinControl::StaticClass())
          .Creatable()
          .Bool("Cancel", &TButton::Cancel, &TButton::SetCancel, false)
          .String("Caption", &TButton::Caption, &TButton::SetCaption)
          .Bool("Default", &TButton::Default, &TButton::SetDefault, false)
          .Int("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, 0)
          .OfType("TModalResult")
          .Build();
  return &info;
}

TButton::TButton(TOwner owner) : TWinControl(owner) {
  // Clicks come from the button widget itself (mouse, space, accelerator),
  // not from the generic mouse handling.
  SetControlStyle(csDoubleClicks);
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

// PeerChanged lets the widget show the new default state.
void TButton::SetDefault(bool v) {
  default_ = v;
  PeerChanged();
}

// The form's ModalResult is set before the base Click runs; mrNone leaves it alone.
void TButton::Click() {
  if (modalResult_ != mrNone)
    if (TCustomForm* form = GetParentForm()) form->SetModalResult(modalResult_);
  TWinControl::Click();
}

// Returns true when the key was taken. A hidden or disabled button never takes a key. Return must
// come without Shift, Ctrl or Alt: a focused button takes it, otherwise a Default button does
// unless another button is the active control.
bool TButton::DialogKey(unsigned short key, TShiftState shift) {
  if (!Visible() || !Enabled()) return false;
  const bool plain = (shift & (ssShift | ssCtrl | ssAlt)) == 0;
  if (key == VK_RETURN && plain) {
    if (Focused()) {
      Click();
      return true;
    }
    if (default_) {
      // A focused button takes Return for itself.
      TCustomForm* form = GetParentForm();
      TWinControl* active = form ? form->ActiveControl() : nullptr;
      if (active && dynamic_cast<TButton*>(active) && active != this) return false;
      Click();
      return true;
    }
  }
  // Escape reaches a Cancel button whatever modifiers are held.
  if (key == VK_ESCAPE && cancel_) {
    Click();
    return true;
  }
  return false;
}

// ------------------------------------------------------------------ TListBox

TClass TListBox::StaticClass() {
  // ItemHeight has no stored default here, so its value is always written.
  static const TClassInfo info =
      TClassBuilder<TListBox>("TListBox", TWinControl::StaticClass())
          .Creatable()
          .Int("ItemHeight", &TListBox::ItemHeight, &TListBox::SetItemHeight)
          .Range(-MaxCoord, MaxCoord)
          .Object("Items", "TStrings", &TListBox::Items, &TListBox::SetItems)
          .Bool("Sorted", &TListBox::Sorted, &TListBox::SetSorted, false)
          .Build();
  return &info;
}

// Every change to items_ goes to ItemsChanged; the item height starts at 16.
TListBox::TListBox(TOwner owner) : TWinControl(owner), items_(std::make_unique<TStringList>()) {
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetColor(clWindow);
  itemHeight_ = 16;
  items_->OnChange = [this](TObject*) { ItemsChanged(); };
}

// The callback captures this, so it is unhooked before items_ is destroyed with the members.
TListBox::~TListBox() {
  items_->OnChange = nullptr;
}

// The contents are copied into the owned list; a null source is ignored.
void TListBox::SetItems(TStrings* s) {
  if (s) items_->Assign(s);
}

// Zero and negative heights are ignored.
void TListBox::SetItemHeight(int h) {
  if (h <= 0) return;
  itemHeight_ = h;
  PeerChanged();
}

// Anything outside the items becomes -1: 5 with three items gives -1.
void TListBox::SetItemIndex(int i) {
  if (i < -1 || i >= items_->Count()) i = -1;
  itemIndex_ = i;
  PeerChanged();
}

// Turning Sorted off keeps the current order.
void TListBox::SetSorted(bool v) {
  if (v == sorted_) return;
  sorted_ = v;
  if (v) SortItems();
}

// Stable and case-insensitive, so "b" and "B" keep their order. An unchanged order assigns nothing
// and so sends no change. The guard raises sorting_ only for the Assign and restores it
// afterwards.
void TListBox::SortItems() {
  std::vector<std::string> sorted = items_->Items();
  std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
    return LowerCase(a) < LowerCase(b);
  });
  if (sorted == items_->Items()) return;
  TStringList copy;
  for (const std::string& s : sorted) copy.Add(s);
  TFlagGuard<bool> sorting(sorting_, true);
  items_->Assign(&copy);
}

// Returns at once for the change its own sort makes. An index past the new end becomes -1.
void TListBox::ItemsChanged() {
  if (sorting_) return;
  if (sorted_) SortItems();
  if (itemIndex_ >= items_->Count()) itemIndex_ = -1;
  PeerChanged();
}
