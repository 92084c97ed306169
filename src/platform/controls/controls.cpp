// Model side of controls: parent/child, bounds, align, fonts, colours, tab
// order and messages. Everything that touches a Qt widget is in
// platform/qt/qt_controls.cpp.
#include "platform/controls/controls.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "platform/controls/forms.h"
#include "platform/controls/stdctrls.h"
#include "platform/core/streaming.h"

// One hook table for the whole program, made on the first call; ContextPopup reads its Popup
// member and shows nothing while that is empty.
TMenuHooks& GetMenuHooks() {
  static TMenuHooks hooks;
  return hooks;
}

// Controls whose bounds or realignment wait for the end of a batch, in the
// order they were held; one list for every batch, since a control may change
// parents. A resize pass holds every control of the window, so taking one off,
// or asking whether one is still on, must not walk the list: each control
// keeps its own slot, and a forgotten one leaves its slot empty.
class THeldControls {
 public:
  // A control that already has a slot is left where it is, so holding the same control twice in a
  // batch keeps its first place in the order; its slot is its index in order_, and count_ counts
  // only live entries.
  void Add(TControl* c) {
    if (c->heldSlot_ != TControl::kNotHeld) return;
    c->heldSlot_ = order_.size();
    order_.push_back(c);
    ++count_;
  }
  // Forgetting only empties the slot, keeping every other control's index valid. When the last
  // live entry goes, the list is cleared. It is packed only when empty slots pile up: with count_
  // 10 and 85 slots, 85 > 2*10+64 packs it to 10 entries, and each survivor is renumbered to its
  // new index.
  void Forget(TControl* c) {
    if (c->heldSlot_ == TControl::kNotHeld) return;
    order_[c->heldSlot_] = nullptr;
    c->heldSlot_ = TControl::kNotHeld;
    if (--count_ == 0) {
      order_.clear();
    } else if (order_.size() > 2 * count_ + 64) {
      order_.erase(std::remove(order_.begin(), order_.end(), nullptr), order_.end());
      for (size_t i = 0; i < order_.size(); ++i) order_[i]->heldSlot_ = i;
    }
  }
  // Answered from the control's own slot, so it costs nothing even while a resize pass holds every
  // control of the window.
  static bool Contains(const TControl* c) { return c->heldSlot_ != TControl::kNotHeld; }
  size_t Count() const { return count_; }
  // Slots may be empty.
  const std::vector<TControl*>& InOrder() const { return order_; }

 private:
  // Insertion order, with nullptr where a control was forgotten.
  std::vector<TControl*> order_;
  // Live entries only; order_.size() minus this is the number of empty slots.
  size_t count_ = 0;
};

namespace {

// The one list behind every batch, made on first use.
THeldControls& HeldControls() {
  static THeldControls held;
  return held;
}

void ForgetHeld(TControl* c) {
  HeldControls().Forget(c);
}

}  // namespace

// --------------------------------------------------------------- TWindowHook

void TWindowHook::Install(TControl* control, TWndMethod handler) {
  // Unlinking first lets Install move a hook that already sits on some chain. The handler is kept
  // even for a null control, but the hook then stays detached. Otherwise the new hook goes on top,
  // and the old top becomes the one it passes to.
  Unlink();
  handler_ = std::move(handler);
  if (!control) return;
  control_ = control;
  below_ = control->topHook_;
  above_ = nullptr;
  if (below_) below_->above_ = this;
  control->topHook_ = this;
}

// A detached hook has nothing to do. One whose handler is still on the stack, possibly several
// levels deep, only marks itself.
void TWindowHook::Remove() {
  if (!control_) return;
  if (running_ > 0) {
    removePending_ = true;  // goes when its own handler returns
    return;
  }
  Unlink();
}

// Splices the hook out of its control's two-way chain. When it was the top, the control's topHook_
// moves down to the hook below it. The pending mark is cleared even for a hook that is already
// detached.
void TWindowHook::Unlink() {
  removePending_ = false;
  if (!control_) return;
  if (above_)
    above_->below_ = below_;
  else
    control_->topHook_ = below_;
  if (below_) below_->above_ = above_;
  control_ = nullptr;
  above_ = below_ = nullptr;
}

// A hook that is marked for removal, or has no handler, passes the message straight down the
// chain. It unlinks itself once no call of its own is still running.
void TWindowHook::Deliver(TMessage& message) {
  if (removePending_ || !handler_) {
    CallPrevious(message);
    if (removePending_ && running_ == 0) Unlink();
    return;
  }
  {
    // running_ stays raised for the handler's scope, so a Remove made from inside the handler, or
    // from a nested message, is put off.
    TFlagGuard<int> running(running_, running_ + 1);
    // Working on a copy keeps the running callable alive even if the handler replaces handler_
    // through Install.
    const TWndMethod handler = handler_;  // the handler may install another
    handler(message);
  }
  // Only the outermost return performs a removal that was put off; nested deliveries leave
  // running_ above zero.
  if (removePending_ && running_ == 0) Unlink();
}

// Moves to the next hook down, or to the control's own WndProc at the bottom of the chain; a
// detached hook drops the message.
void TWindowHook::CallPrevious(TMessage& message) {
  if (!control_) return;
  if (below_)
    below_->Deliver(message);
  else
    control_->WndProc(message);
}

// ------------------------------------------------------------------ TControl

TClass TControl::StaticClass() {
  // Built once, on the first call. It registers the streamed properties; coordinates are limited
  // to ±MaxCoord, and the defaults given decide which values count as default.
  static const TClassInfo info = [] {
    TClassBuilder<TControl> b("TControl", TComponent::StaticClass());
    b.Int("Left", &TControl::Left, &TControl::SetLeft)
        .Range(-MaxCoord, MaxCoord)
        .Int("Top", &TControl::Top, &TControl::SetTop)
        .Range(-MaxCoord, MaxCoord)
        .Int("Width", &TControl::Width, &TControl::SetWidth)
        .Range(-MaxCoord, MaxCoord)
        .Int("Height", &TControl::Height, &TControl::SetHeight)
        .Range(-MaxCoord, MaxCoord)
        .Enum("Align", "TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"},
              &TControl::Align, &TControl::SetAlign, std::optional<TAlign>(alNone))
        .Int("Color", &TControl::Color, &TControl::SetColor)
        .OfType("TColor")
        .Bool("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
        .Object("Font", "TFont", &TControl::Font, &TControl::SetFont)
        .String("Hint", &TControl::Hint, &TControl::SetHint)
        .Bool("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
        .Bool("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
        .Bool("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true);
    // PopupMenu is described by hand because it is read and written as a TComponent through
    // PopupMenuComponent. The setter rejects any object that is not a component;
    // SetPopupMenuComponent then checks its class.
    TPropInfo popup;
    popup.Name = "PopupMenu";
    popup.Kind = tkClass;
    popup.TypeName = "TPopupMenu";
    popup.GetObj = [](const TObject* o) -> TObject* {
      return static_cast<const TControl*>(o)->PopupMenuComponent();
    };
    popup.SetObj = [](TObject* o, TObject* v) {
      TComponent* c = dynamic_cast<TComponent*>(v);
      if (v && !c) throw EPropertyError("PopupMenu must be a TPopupMenu");
      static_cast<TControl*>(o)->SetPopupMenuComponent(c);
    };
    b.Add(std::move(popup));
    b.Bool("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, false)
        .Bool("Visible", &TControl::Visible, &TControl::SetVisible, true)
        .Event("OnClick", "TNotifyEvent", &TControl::OnClick)
        .Event("OnDblClick", "TNotifyEvent", &TControl::OnDblClick)
        .Event("OnMouseDown", "TMouseEvent", &TControl::OnMouseDown)
        .Event("OnMouseMove", "TMouseMoveEvent", &TControl::OnMouseMove)
        .Event("OnMouseUp", "TMouseEvent", &TControl::OnMouseUp);
    return b.Build();
  }();
  return &info;
}

// Every change to the font, from anywhere, reaches FontObjectChanged through this callback, which
// is how an own font turns ParentFont off.
TControl::TControl(TOwner owner) : TComponent(owner), font_(std::make_unique<TFont>()) {
  font_->OnChange = [this](TObject*) { FontObjectChanged(); };
}

TControl::~TControl() {
  // Hooks outlive their control only as inert objects.
  while (TWindowHook* h = topHook_) {
    // Hooks are detached from the top down. Each is left with no control, so a later Remove,
    // Unlink or CallPrevious on it returns at once.
    topHook_ = h->below_;
    h->control_ = nullptr;
    h->above_ = h->below_ = nullptr;
    h->removePending_ = false;
  }
  if (heldSlot_ != kNotHeld) ForgetHeld(this);  // held for its bounds or realignment
  // The callback captures this, so it is cut before teardown goes further.
  font_->OnChange = nullptr;
  if (TCustomForm* form = GetParentForm())
    if (form != this) {
      // The form must not keep a focus on a control that is going away.
      if (auto* wc = AsWinControl())
        if (form->activeControl_ == wc) form->activeControl_ = nullptr;
    }
  // RemoveControl also drops the form's focus when it rests inside this control, then destroys the
  // peer; the last DestroyPeer covers a control that has no parent.
  if (parent_) parent_->RemoveControl(this);
  DestroyPeer();
}

// Refuses to make itself its own parent or to move into one of its own descendants, either of
// which would make a cycle in the parent chain. It leaves the old parent before joining the new
// one.
void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  if (auto* self = AsWinControl())
    if (parent && self->ContainsControl(parent))
      throw EInvalidOperation("A control cannot be placed inside its own child");
  if (parent_) parent_->RemoveControl(this);
  if (parent) parent->InsertControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Every sum the layout code makes of bounds stays inside 32 bits.
  left = ClampCoord(left);
  top = ClampCoord(top);
  width = ClampCoord(width);
  height = ClampCoord(height);
  // Equal bounds after clamping cause no notification at all.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  // Inside a batch the values are stored now and reported at the flush. heldFrom_ is recorded only
  // by the first hold, so the flush compares against the bounds from before the whole batch.
  if (InAlignBatch()) {
    HoldBounds();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    return;
  }
  // Decides whether Resize runs; a pure move reports only to the parent's alignment.
  const bool sizeChanged = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  // This change is told now; a batch that held earlier ones has nothing left.
  if (boundsHeld_) {
    boundsHeld_ = false;
    auto* self = AsWinControl();
    // A window also waiting for realignment keeps its slot for that; the flush clears it.
    if (!self || !self->realignHeld_) ForgetHeld(this);
  }
  // The peer gets the new geometry before any handler in BoundsChanged runs.
  if (PeerAllocated()) ApplyPeerBounds();
  BoundsChanged(sizeChanged);
}

// True while this window's own lock, or any ancestor's lock, is raised.
bool TControl::InAlignBatch() const {
  if (auto* self = AsWinControl())
    if (self->alignLock_ > 0) return true;
  for (const TWinControl* p = parent_; p; p = p->parent_)
    if (p->alignLock_ > 0) return true;
  return false;
}

// The first hold in a batch records the starting rectangle, and later holds keep it. A window
// already listed for realignment is not added again.
void TControl::HoldBounds() {
  if (boundsHeld_) return;
  boundsHeld_ = true;
  heldFrom_ = BoundsRect();
  auto* self = AsWinControl();
  if (!self || !self->realignHeld_) HeldControls().Add(this);
}

// The end of a batch: every held control outside any remaining batch gets its
// peer geometry in one go, then its size message and realignment.
void TControl::FlushHeldBounds() {
  // The ready list is gathered first, because the handlers run below can hold or forget controls
  // and change the shared list.
  auto& held = HeldControls();
  std::vector<TControl*> ready;
  ready.reserve(held.Count());
  for (TControl* c : held.InOrder())
    if (c && !c->InAlignBatch()) ready.push_back(c);
  if (ready.empty()) return;
  // All peers are moved before any message, so each handler sees the finished layout of every
  // control in the pass.
  for (TControl* c : ready)
    if (c->boundsHeld_ && c->PeerAllocated()) c->ApplyPeerBounds();
  // Handlers run from here on and may free controls: each is taken off the
  // list before its turn, and one that went away is no longer on it.
  for (TControl* c : ready) {
    if (!held.Contains(c)) continue;
    ForgetHeld(c);
    auto* w = c->AsWinControl();
    const bool realign = w && w->realignHeld_;
    if (w) w->realignHeld_ = false;
    // Only a net change is reported: a control moved from 10 to 20 and back to 10 in one batch
    // gets no BoundsChanged.
    if (c->boundsHeld_) {
      c->boundsHeld_ = false;
      const TRect from = c->heldFrom_;
      const bool sizeChanged = from.Width() != c->width_ || from.Height() != c->height_;
      if (sizeChanged || from.Left != c->left_ || from.Top != c->top_)
        c->BoundsChanged(sizeChanged);
    }
    // The window lays out its children after its own size has been reported.
    if (realign) w->Realign();
  }
}

// Stores the bounds and runs the model's reactions, without pushing them to the peer and without
// holding them for a batch.
void TControl::StoreBounds(int left, int top, int width, int height) {
  left = ClampCoord(left);
  top = ClampCoord(top);
  width = ClampCoord(width);
  height = ClampCoord(height);
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  const bool sizeChanged = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  BoundsChanged(sizeChanged);
}

// An aligned child asks its parent to realign, except while the parent is aligning; this keeps
// AlignControls' own SetBounds calls from starting it again.
void TControl::BoundsChanged(bool sizeChanged) {
  if (parent_ && align_ != alNone && !parent_->aligning_) parent_->ChildAlignChanged();
  if (sizeChanged) Resize();
}

void TControl::Resize() {
  // A size change comes as a message on a real window system: the handler
  // fails on its own, not the code that moved the control.
  if (OnResize) DispatchEvent([this] { OnResize(this); });
}

// Keeps the non-client part fixed. With width 100 and client width 96, asking for 200 sets width
// 204; the sum is made in 64 bits and then clamped.
void TControl::SetClientWidth(int v) {
  SetWidth(ClampCoord(int64_t{width_} - ClientWidth() + v));
}
void TControl::SetClientHeight(int v) {
  SetHeight(ClampCoord(int64_t{height_} - ClientHeight() + v));
}

// Adds each control's offset while walking up the parents. At a form it adds the form's position
// and its non-client margins and stops. Without any form, the sum of offsets up to the root is
// returned.
TPoint TControl::ClientToScreen(TPoint p) const {
  const TControl* c = this;
  while (c) {
    if (auto* form = dynamic_cast<const TCustomForm*>(c)) {
      const TRect nc = form->NonClientMargins();
      p.X += form->Left() + nc.Left;
      p.Y += form->Top() + nc.Top;
      break;
    }
    p.X += c->left_;
    p.Y += c->top_;
    c = c->parent_;
  }
  return p;
}

// The inverse of ClientToScreen: subtracting the screen position of this control's client origin.
TPoint TControl::ScreenToClient(TPoint p) const {
  const TPoint origin = ClientToScreen(TPoint{0, 0});
  return TPoint{p.X - origin.X, p.Y - origin.Y};
}

// The parent realigns even when this control has just left alignment, so its siblings take back
// the space.
void TControl::SetAlign(TAlign a) {
  if (a == align_) return;
  align_ = a;
  if (parent_) parent_->ChildAlignChanged();
}

void TControl::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  VisibleChanged();
}

// Only visible children take part in alignment, so an aligned control that shows or hides makes
// its parent lay out again.
void TControl::VisibleChanged() {
  PeerChanged();
  if (PeerAllocated()) SyncPeerBase();
  if (parent_ && align_ != alNone) parent_->ChildAlignChanged();
}

// Needs every ancestor to be showing; without a parent it is false.
bool TControl::Showing() const {
  return visible_ && parent_ && parent_->Showing();
}

void TControl::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  EnabledChanged();
}

void TControl::EnabledChanged() {
  if (PeerAllocated()) SyncPeerBase();
}

// Accessibility is synced as well, because the default accessible name and the description both
// fall back on the hint.
void TControl::SetHint(const std::string& h) {
  if (h == hint_) return;
  hint_ = h;
  if (PeerAllocated()) SyncPeerBase();
  SyncAccessibility();
}

// An explicit value stops this control following its parent. Children that still follow get the
// value and their flag back, since SetShowHint cleared it, and the call recurses down through
// nested windows.
void TControl::SetShowHint(bool v) {
  parentShowHint_ = false;
  if (v == showHint_) return;
  showHint_ = v;
  if (PeerAllocated()) SyncPeerBase();
  if (auto* w = AsWinControl())
    for (TControl* c : w->controls_)
      if (c->parentShowHint_) {
        c->SetShowHint(v);
        c->parentShowHint_ = true;
      }
}

// Turning this on takes the parent's value at once; with no parent it takes effect in
// InsertControl.
void TControl::SetParentShowHint(bool v) {
  parentShowHint_ = v;
  if (v && parent_) {
    SetShowHint(parent_->showHint_);
    parentShowHint_ = true;
  }
}

bool TControl::EffectiveShowHint() const {
  return showHint_;
}

// The class is looked up by name in the registry. While no TPopupMenu class is registered, every
// non-null menu is refused. The free notification lets Notification clear popupMenu_ when the menu
// is destroyed.
void TControl::SetPopupMenuComponent(TComponent* menu) {
  if (menu) {
    TClass popupClass = FindClass("TPopupMenu");
    if (!popupClass || !menu->InheritsFrom(popupClass))
      throw EPropertyError("PopupMenu must be a TPopupMenu, not a " + menu->ClassName());
  }
  if (menu == popupMenu_) return;
  if (popupMenu_) RemoveFreeNotification(popupMenu_);
  popupMenu_ = menu;
  if (menu) FreeNotification(menu);
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == opRemove && component == popupMenu_) popupMenu_ = nullptr;
}

// Font and colour are taken from the parent only once all streamed properties have been read, so a
// streamed ParentFont or ParentColor uses the parent's final values.
void TControl::Loaded() {
  TComponent::Loaded();
  if (parentFont_) AdoptParentFont();
  if (parentColor_) AdoptParentColor();
}

// Copies into the control's own font object and ignores null. The copy fires OnChange, which turns
// ParentFont off.
void TControl::SetFont(TFont* f) {
  if (f) font_->Assign(f);
}

// adoptingFont_ tells a copy taken from the parent apart from every other change, which makes the
// font the control's own.
void TControl::FontObjectChanged() {
  if (!adoptingFont_) parentFont_ = false;
  FontChanged();
}

void TControl::FontChanged() {
  if (PeerAllocated()) SyncPeerBase();
}

void TControl::SetParentFont(bool v) {
  parentFont_ = v;
  if (v) AdoptParentFont();
}

// Equal fonts are skipped, so a parent's change reaches a child only when it differs, and no
// change notification is sent for nothing.
void TControl::AdoptParentFont() {
  if (!parent_ || !parentFont_) return;
  if (*font_ == *parent_->Font()) return;
  TFlagGuard<bool> adopting(adoptingFont_, true);
  font_->Assign(parent_->Font());
}

void TControl::ParentFontChanged() {
  AdoptParentFont();
}

// Any explicit colour, even the current one, makes the colour the control's own.
void TControl::SetColor(TColor c) {
  parentColor_ = false;
  if (c == color_) return;
  color_ = c;
  ColorChanged();
}

void TControl::ColorChanged() {
  if (PeerAllocated()) SyncPeerBase();
}

void TControl::SetParentColor(bool v) {
  parentColor_ = v;
  if (v) AdoptParentColor();
}

// Copies the parent's colour directly rather than through SetColor, which would turn ParentColor
// off.
void TControl::AdoptParentColor() {
  if (!parent_ || !parentColor_ || parent_->color_ == color_) return;
  color_ = parent_->color_;
  ColorChanged();
}

void TControl::ParentColorChanged() {
  AdoptParentColor();
}

void TControl::SetText(const std::string& s) {
  if (s == text_) return;
  text_ = s;
  TextChanged();
}

// suppressPeerEcho_ is raised for TextChanged's scope only.
void TControl::StoreText(const std::string& s) {
  if (s == text_) return;
  text_ = s;
  // The peer already shows it; only the model's reactions run.
  TFlagGuard<bool> noEcho(suppressPeerEcho_, true);
  TextChanged();
}

void TControl::TextChanged() {
  PeerChanged();
}

namespace {

// "&Guess" reads as "Guess", "&&" as "&".
std::string WithoutAccelerators(const std::string& caption) {
  // A trailing lone '&' is dropped, so "Save&" reads as "Save".
  std::string out;
  out.reserve(caption.size());
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size())
      ++i;
    else if (caption[i] == '&')
      continue;
    out += caption[i];
  }
  return out;
}

// True for an empty string or spaces only; tabs and other white space count as text.
bool Blank(const std::string& s) {
  return s.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

std::string TControl::AccessibleName() const {
  // An explicit name wins; otherwise each class supplies its own default.
  return accessibleName_.empty() ? DefaultAccessibleName() : accessibleName_;
}

void TControl::SetAccessibleName(const std::string& name) {
  if (name == accessibleName_) return;
  accessibleName_ = name;
  SyncAccessibility();
}

std::string TControl::AccessibleDescription() const {
  if (!accessibleDescription_.empty()) return accessibleDescription_;
  // A hint that already serves as the name is not repeated as the description.
  return hint_ == AccessibleName() ? std::string() : hint_;
}

void TControl::SetAccessibleDescription(const std::string& description) {
  if (description == accessibleDescription_) return;
  accessibleDescription_ = description;
  SyncAccessibility();
}

void TControl::SetAccessibleSummary(bool v) {
  accessibleSummary_ = v;
  SyncAccessibility();
}

void TControl::SetAccessibleLabel(TControl* label) {
  if (label == accessibleLabel_) return;
  accessibleLabel_ = label;
  SyncAccessibility();
}

// The label's caption, without accelerators, unless it is blank; then the hint.
std::string TControl::LabelOrHintName() const {
  if (accessibleLabel_) {
    std::string caption = WithoutAccelerators(accessibleLabel_->GetText());
    if (!Blank(caption)) return caption;
  }
  return hint_;
}

// A control with a label is named only by the label or its hint, never by its own text.
std::string TControl::DefaultAccessibleName() const {
  if (accessibleLabel_) return LabelOrHintName();
  std::string own = WithoutAccelerators(text_);
  return Blank(own) ? hint_ : own;
}

void TControl::WindowProc(TMessage& message) {
  // A control on its way out answers by itself: its hooks' owners may be gone.
  if (topHook_ && !HasState(csDestroying))
    topHook_->Deliver(message);
  else
    WndProc(message);
}

// Result starts at 0, and that is what comes back when no handler sets it.
intptr_t TControl::Perform(unsigned msg, intptr_t wParam, intptr_t lParam) {
  TMessage m{msg, wParam, lParam, 0};
  WindowProc(m);
  return m.Result;
}

void TControl::WndProc(TMessage&) {}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

bool TControl::DialogKey(unsigned short, TShiftState) {
  return false;
}

// Returns the topmost ancestor when that is a form; a form asked for itself returns itself.
TCustomForm* TControl::GetParentForm() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

// A control with a parent never makes its own peer; the request climbs to the form at the top,
// which builds the whole tree. A parentless control that is not a form throws.
void TControl::PeerNeeded() {
  if (PeerAllocated()) return;
  if (parent_) {
    parent_->PeerNeeded();
    return;  // the parent makes its children's peers with its own
  }
  if (!dynamic_cast<TCustomForm*>(this))
    throw EInvalidOperation("Control '" + Name() + "' has no parent window");
  CreatePeerTree();
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

// The nearest control up the chain with a popup menu decides the result. If no Popup hook is set,
// it returns false there and does not look further up.
bool TControl::ContextPopup(TPoint screenPos) {
  for (TControl* c = this; c; c = c->parent_) {
    if (c->popupMenu_) {
      if (!GetMenuHooks().Popup) return false;
      GetMenuHooks().Popup(c->popupMenu_, screenPos);
      return true;
    }
  }
  return false;
}

// One call per step, stopping at the first that is handled: steps -3 makes up to three
// DoMouseWheelDown calls. Zero steps returns false.
bool TControl::DoMouseWheel(TShiftState shift, int steps, TPoint mousePos) {
  bool handled = false;
  for (int i = 0; i < std::abs(steps) && !handled; ++i)
    handled = steps < 0 ? DoMouseWheelDown(shift, mousePos) : DoMouseWheelUp(shift, mousePos);
  return handled;
}

bool TControl::DoMouseWheelDown(TShiftState shift, TPoint mousePos) {
  bool handled = false;
  if (OnMouseWheelDown) OnMouseWheelDown(this, shift, mousePos, handled);
  return handled;
}

bool TControl::DoMouseWheelUp(TShiftState shift, TPoint mousePos) {
  bool handled = false;
  if (OnMouseWheelUp) OnMouseWheelUp(this, shift, mousePos, handled);
  return handled;
}

// ----------------------------------------------------------- TGraphicControl

TClass TGraphicControl::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TGraphicControl>("TGraphicControl", TControl::StaticClass()).Build();
  return &info;
}

TGraphicControl::TGraphicControl(TOwner owner) : TControl(owner) {}

// --------------------------------------------------------------- TWinControl

TClass TWinControl::StaticClass() {
  // A TabOrder of -1 is the default and is not streamed.
  static const TClassInfo info =
      TClassBuilder<TWinControl>("TWinControl", TControl::StaticClass())
          .Int("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
          .Bool("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false)
          .Event("OnEnter", "TNotifyEvent", &TWinControl::OnEnter)
          .Event("OnExit", "TNotifyEvent", &TWinControl::OnExit)
          .Event("OnKeyDown", "TKeyEvent", &TWinControl::OnKeyDown)
          .Event("OnKeyPress", "TKeyPressEvent", &TWinControl::OnKeyPress)
          .Event("OnKeyUp", "TKeyEvent", &TWinControl::OnKeyUp)
          .Build();
  return &info;
}

TWinControl::TWinControl(TOwner owner) : TControl(owner) {
  // Set for the life of the window part, so code that asks for the control as a window finds it
  // without a cast.
  asWin_ = this;
}

TWinControl::~TWinControl() {
  // destroying_ keeps RemoveControl and Realign from laying out the window while its children
  // leave.
  destroying_ = true;
  if (realignHeld_) ForgetHeld(this);
  realignHeld_ = false;
  // Each child is freed with the window. Its destructor takes it out of controls_ through
  // RemoveControl; the pop guards the loop in case it is still there.
  while (!controls_.empty()) {
    TControl* c = controls_.back();
    // Children go with their window, whoever owns them.
    if (c->Owner())
      c->Free();
    else
      delete c;
    if (!controls_.empty() && controls_.back() == c) controls_.pop_back();
  }
  // From here on this is a plain control, as a cast in the base destructor would say.
  asWin_ = nullptr;
}

// A new child goes last in both the child list and the tab order. It takes the parent's font,
// colour and hint setting where it follows them, and it gets a peer at once if the parent already
// has one.
void TWinControl::InsertControl(TControl* control) {
  if (!control || control->parent_ == this) return;
  controls_.push_back(control);
  control->parent_ = this;
  if (auto* w = dynamic_cast<TWinControl*>(control)) tabList_.push_back(w);
  if (control->parentFont_) control->AdoptParentFont();
  if (control->parentColor_) control->AdoptParentColor();
  if (control->parentShowHint_ && control->showHint_ != showHint_) {
    control->SetShowHint(showHint_);
    control->parentShowHint_ = true;
  }
  if (PeerAllocated()) control->CreatePeerTree();
  if (control->align_ != alNone) ChildAlignChanged();
}

// Before the child leaves, a form focus on it, or anywhere inside it, is dropped. Its peer is
// destroyed and it is taken off both lists.
void TWinControl::RemoveControl(TControl* control) {
  // Children leave last-first when a window goes: search from the back.
  auto it = std::find(controls_.rbegin(), controls_.rend(), control);
  if (it == controls_.rend()) return;
  if (TCustomForm* form = GetParentForm()) {
    TWinControl* active = form->activeControl_;
    if (active &&
        (active == control || (dynamic_cast<TWinControl*>(control) &&
                               static_cast<TWinControl*>(control)->ContainsControl(active))))
      form->activeControl_ = nullptr;
  }
  control->DestroyPeer();
  // base() of a reverse iterator points one past its element, hence the -1.
  controls_.erase(std::find(controls_.rbegin(), controls_.rend(), control).base() - 1);
  auto t = std::find(tabList_.rbegin(), tabList_.rend(), control);
  // std::next(t).base() names the same element that t does.
  if (t != tabList_.rend()) tabList_.erase(std::next(t).base());
  control->parent_ = nullptr;
  if (control->align_ != alNone && !destroying_) ChildAlignChanged();
}

// True for descendants at any depth, false for the window itself.
bool TWinControl::ContainsControl(const TControl* control) const {
  for (const TControl* c = control; c; c = c->parent_)
    if (c->parent_ == this) return true;
  return false;
}

// The control's index in its parent's tab list. While loading, a streamed but not yet applied
// value is returned instead, so reading it back gives what was set.
int TWinControl::TabOrder() const {
  if (!parent_) return -1;
  if (HasState(csLoading) && pendingTabOrder_ >= 0) return pendingTabOrder_;
  const auto& list = parent_->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (HasState(csLoading)) {
    pendingTabOrder_ = order;  // applied in Loaded, once every sibling exists
    return;
  }
  UpdateTabOrder(order);
}

// An order below zero or past the end puts the control last. With three siblings this one is
// removed, leaving count 2, so order 5 becomes 2: the end of the list.
void TWinControl::UpdateTabOrder(int order) {
  if (!parent_) return;
  auto& list = parent_->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  const int count = static_cast<int>(list.size());
  if (order < 0 || order > count) order = count;
  list.insert(list.begin() + order, this);
}

// The tab order is applied only now, since an index among siblings is meaningful only when all of
// them exist. Alignment was skipped while loading, so it is done here.
void TWinControl::Loaded() {
  TControl::Loaded();
  if (pendingTabOrder_ >= 0) {
    UpdateTabOrder(pendingTabOrder_);
    pendingTabOrder_ = -1;
  }
  Realign();
}

// Depth first: each window, then its own windows in tab order.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  for (TWinControl* c : tabList_) {
    list.push_back(c);
    c->GetTabOrderList(list);
  }
}

// Needs this window and every ancestor to be visible and enabled.
bool TWinControl::CanFocus() const {
  if (!visible_ || !enabled_) return false;
  for (const TWinControl* p = parent_; p; p = p->parent_)
    if (!p->visible_ || !p->enabled_) return false;
  return true;
}

// Walks the whole tree in tab order and wraps around. With no current control, forward starts at
// index 0 and backward at the last entry. Example with 4 entries and current at 2, going forward:
// 3, 0 and 1 are tried, then 2 ends the search. checkParent accepts only direct children.
TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  const int n = static_cast<int>(list.size());
  int start = -1;
  auto it = std::find(list.begin(), list.end(), current);
  if (it != list.end()) start = static_cast<int>(it - list.begin());
  if (start < 0) start = goForward ? n - 1 : 0;
  int i = start;
  for (int step = 0; step < n; ++step) {
    i = goForward ? (i + 1) % n : (i - 1 + n) % n;
    TWinControl* c = list[i];
    if (c == current) break;
    if (checkTabStop && !c->tabStop_) continue;
    if (checkParent && c->parent_ != this) continue;
    if (c->CanFocus()) return c;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
  // A search that does not check tab stops is kept to this window's direct children.
  TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop);
  if (next) next->SetFocus();
}

// Needs the form to be active as well, not just its active control set; a form is never Focused
// itself.
bool TWinControl::Focused() const {
  TCustomForm* form = GetParentForm();
  return form && form != this && form->ActiveControl() == this && form->Active();
}

// Skipped while already aligning, loading or being destroyed. Inside a batch it only marks the
// window, which joins the list unless it is already there for its bounds.
void TWinControl::Realign() {
  if (aligning_ || destroying_ || HasState(csLoading) || HasState(csDestroying)) return;
  if (InAlignBatch()) {
    if (!realignHeld_ && !boundsHeld_) HeldControls().Add(this);
    realignHeld_ = true;
    return;
  }
  TFlagGuard<bool> aligning(aligning_, true);
  TRect r = ClientRect();
  AlignControls(r);
}

// An extra call at zero is ignored. The last unlock flushes held bounds first, then lays out this
// window.
void TWinControl::EnableAlign() {
  if (alignLock_ == 0 || --alignLock_ > 0) return;
  FlushHeldBounds();
  Realign();
}

void TWinControl::ChildAlignChanged() {
  Realign();
}

// stable_sort keeps child order among equal keys. Top bars stack by their current top and bottom
// bars by their bottom edge, the lowest placed first. Widths and heights taken from the rectangle
// never go below zero.
void TWinControl::AlignControls(TRect& rect) {
  // Top and bottom bars take the full width first, then the sides take what
  // height is left, then the client control fills the rest.
  for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
    std::vector<TControl*> list;
    for (TControl* c : controls_)
      if (c->align_ == a && c->visible_) list.push_back(c);
    std::stable_sort(list.begin(), list.end(), [a](TControl* x, TControl* y) {
      switch (a) {
        case alTop:
          return x->top_ < y->top_;
        case alBottom:
          return x->top_ + x->height_ > y->top_ + y->height_;
        case alLeft:
          return x->left_ < y->left_;
        case alRight:
          return x->left_ + x->width_ > y->left_ + y->width_;
        default:
          return false;
      }
    });
    for (TControl* c : list) {
      const int w = std::max(0, rect.Width()), h = std::max(0, rect.Height());
      switch (a) {
        case alTop:
          c->SetBounds(rect.Left, rect.Top, w, c->height_);
          rect.Top = ClampCoord(int64_t{rect.Top} + c->height_);
          break;
        case alBottom:
          c->SetBounds(rect.Left, rect.Bottom - c->height_, w, c->height_);
          rect.Bottom = ClampCoord(int64_t{rect.Bottom} - c->height_);
          break;
        case alLeft:
          c->SetBounds(rect.Left, rect.Top, c->width_, h);
          rect.Left = ClampCoord(int64_t{rect.Left} + c->width_);
          break;
        case alRight:
          c->SetBounds(rect.Right - c->width_, rect.Top, c->width_, h);
          rect.Right = ClampCoord(int64_t{rect.Right} - c->width_);
          break;
        case alClient:
          c->SetBounds(rect.Left, rect.Top, w, h);
          break;
        default:
          break;
      }
    }
  }
}

// With a handle the size goes through Perform, so hooks see WM_SIZE before WndProc realigns;
// without one it realigns and resizes directly.
void TWinControl::BoundsChanged(bool sizeChanged) {
  if (parent_ && align_ != alNone && !parent_->aligning_) parent_->ChildAlignChanged();
  if (!sizeChanged) return;
  if (HandleAllocated())
    Perform(WM_SIZE, SIZE_RESTORED, MakeLParam(ClientWidth(), ClientHeight()));
  else {
    Realign();
    Resize();
  }
}

// WM_SIZE lays out the children, then runs OnResize; all other messages fall to the base.
void TWinControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_SIZE:
      Realign();
      Resize();
      break;
    default:
      TControl::WndProc(message);
  }
}

// Passes the change down only to children that follow the parent's font; each of those, if it is a
// window, passes it on in turn.
void TWinControl::FontChanged() {
  TControl::FontChanged();
  for (TControl* c : controls_)
    if (c->parentFont_) c->ParentFontChanged();
}

void TWinControl::ColorChanged() {
  TControl::ColorChanged();
  for (TControl* c : controls_)
    if (c->parentColor_) c->ParentColorChanged();
}

void TWinControl::VisibleChanged() {
  TControl::VisibleChanged();
}

// Children are asked in child order, and the first that takes the key ends the search.
bool TWinControl::DialogKey(unsigned short key, TShiftState shift) {
  for (TControl* c : controls_)
    if (c->visible_ && c->enabled_ && c->DialogKey(key, shift)) return true;
  return false;
}

void TWinControl::KeyDown(unsigned short& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(unsigned short& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

bool TWinControl::WantsKey(unsigned short, TShiftState) const {
  return false;
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

// ------------------------------------------------------------ TCustomControl

TClass TCustomControl::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TCustomControl>("TCustomControl", TWinControl::StaticClass()).Build();
  return &info;
}

TCustomControl::TCustomControl(TOwner owner) : TWinControl(owner) {}
