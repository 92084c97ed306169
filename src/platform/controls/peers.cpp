// The model's side of the peers: when a control gets its widget, what it
// tells the widget, and the system calls, all through the window system the
// Qt side puts in place (peer_p.h).
#include <algorithm>
#include <unordered_map>
#include <utility>

#include "platform/controls/forms.h"
#include "platform/controls/peer_p.h"

namespace {

// The window system in use. It stays null until SetWindowSystem runs, and while it is null every
// system call below returns a neutral result instead of reaching a widget.
TWindowSystem* g_windowSystem = nullptr;

// Built on first call inside the function, so a registration made from another static initialiser
// still finds the map constructed.
std::unordered_map<TClass, TPeerFactory>& PeerClasses() {
  static std::unordered_map<TClass, TPeerFactory> classes;
  return classes;
}

}  // namespace

TWindowSystem* WindowSystem() {
  return g_windowSystem;
}

void SetWindowSystem(TWindowSystem* system) {
  g_windowSystem = system;
}

// A second registration for the same class replaces the first one.
void RegisterPeerClass(TClass cls, TPeerFactory factory) {
  PeerClasses()[cls] = factory;
}

// Walks from the control's own class up its Parent chain and uses the first registered factory.
// With only TButton registered, a TBitBtn gets a button peer. The result is null when no class in
// the chain is registered.
std::unique_ptr<TControlPeer> MakePeer(TControl* control) {
  const auto& classes = PeerClasses();
  for (TClass c = control->ClassType(); c; c = c->Parent) {
    auto it = classes.find(c);
    if (it != classes.end()) return it->second(control);
  }
  return nullptr;
}

// ---------------------------------------------------------------- TControl

QWidget* TControl::Peer() const {
  return peer_ ? peer_->Widget() : nullptr;
}

// A control that already has a peer is left alone. A control with no factory in its chain stays
// without a widget, and its children are not visited. The widget is created under the parent's
// client widget and fully synced before the children are created inside it.
void TControl::CreatePeerTree() {
  if (PeerAllocated()) return;
  peer_ = MakePeer(this);
  if (!peer_) return;
  peer_->CreateWidget(parent_ ? parent_->ClientPeer() : nullptr);
  SyncPeerBase();
  peer_->Sync();
  peer_->SyncAccessibility();
  // Text announced before the widget existed is delivered once; exchange empties it so it is not
  // sent again.
  if (!pendingAnnouncement_.empty()) peer_->Announce(std::exchange(pendingAnnouncement_, {}));
  if (auto* self = AsWinControl())
    for (TControl* c : self->controls_) c->CreatePeerTree();
}

// Children go first, so each child widget is gone before the widget that contains it.
void TControl::DestroyPeer() {
  if (auto* self = AsWinControl())
    for (TControl* c : self->controls_) c->DestroyPeer();
  peer_.reset();
}

// suppressPeerEcho_ skips the sync while a change that came from the widget is being taken in.
void TControl::PeerChanged() {
  if (suppressPeerEcho_ || !Peer()) return;
  peer_->Sync();
  peer_->SyncAccessibility();
}

void TControl::ApplyPeerBounds() {
  if (Peer()) peer_->ApplyBounds();
}

void TControl::SyncPeerBase() {
  if (!Peer()) return;
  // Bounds a batch holds reach the peer when the batch ends.
  if (!boundsHeld_) peer_->ApplyBounds();
  peer_->SyncBase();
}

void TControl::SyncAccessibility() {
  if (Peer()) peer_->SyncAccessibility();
}

void TControl::Announce(const std::string& text) {
  if (Peer())
    peer_->Announce(text);
  else
    pendingAnnouncement_ = text;
}

void TControl::Invalidate() {
  if (Peer()) peer_->Invalidate();
}

void TControl::Repaint() {
  if (Peer()) peer_->Repaint();
}

// This control must be in its parent's controls_ list, since the result of find is erased
// unchecked; it moves to the end of that list.
void TControl::BringToFront() {
  if (parent_) {
    auto& list = parent_->controls_;
    list.erase(std::find(list.begin(), list.end(), this));
    list.push_back(this);
  }
  if (Peer()) peer_->BringToFront();
}

// ------------------------------------------------------------- TWinControl

QWidget* TWinControl::ClientPeer() const {
  return ControlPeer() ? ControlPeer()->ClientWidget() : nullptr;
}

// Creates the widget when there is none yet, so the handle returned is the widget pointer rather
// than null whenever a peer factory exists.
HWND TWinControl::Handle() {
  HandleNeeded();
  return Peer();
}

// Throws EInvalidOperation when the control cannot take the focus. Inside a form the form's
// SetActiveControl moves the focus; a form itself, or a control with no form, asks its own widget.
void TWinControl::SetFocus() {
  TCustomForm* form = GetParentForm();
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  if (form && form != this) {
    form->SetActiveControl(this);
  } else if (Peer()) {
    ControlPeer()->SetFocus();
  }
}

// ------------------------------------------------------------ system calls

intptr_t SendMessage(HWND wnd, unsigned msg, intptr_t wParam, intptr_t lParam) {
  // Delivered at once to the control's Perform. Returns 0 for a null handle, no window system, or
  // a handle with no control.
  TControl* c = wnd && g_windowSystem ? g_windowSystem->ControlOfHandle(wnd) : nullptr;
  return c ? c->Perform(msg, wParam, lParam) : 0;
}

// Queued by the window system; false for a null handle or when no window system is set.
bool PostMessage(HWND wnd, unsigned msg, intptr_t wParam, intptr_t lParam) {
  if (!wnd || !g_windowSystem) return false;
  return g_windowSystem->PostMessage(wnd, msg, wParam, lParam);
}

bool PostMessage(TWinControl* control, unsigned msg, intptr_t wParam, intptr_t lParam) {
  return control ? PostMessage(control->Handle(), msg, wParam, lParam) : false;
}

short GetKeyState(int virtualKey) {
  return g_windowSystem ? g_windowSystem->GetKeyState(virtualKey) : 0;
}

// With no window system it reports success.
bool LockWindowUpdate(HWND wnd) {
  return g_windowSystem ? g_windowSystem->LockWindowUpdate(wnd) : true;
}
