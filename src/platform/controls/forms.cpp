// Model side of forms and the screen: outer versus client bounds, showing,
// closing, modal loops and the program's own notion of the active form.
// The window itself is in platform/qt/qt_forms.cpp.
#include "platform/controls/forms.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "platform/controls/peer_p.h"
#include "platform/core/streaming.h"

namespace {

// Non-client sizes used when the window system reports no frame of its own.
constexpr int kSizeFrame = 4, kFixedFrame = 3, kCaption = 23, kToolCaption = 17, kMenuBar = 21;
// Smallest outer size a shown form is tracked to; QueryMinMaxInfo starts from these values.
constexpr int kMinTrackWidth = 112, kMinTrackHeight = 27;

}  // namespace

// --------------------------------------------------------- TControlScrollBar

TClass TControlScrollBar::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TControlScrollBar>("TControlScrollBar", TPersistent::StaticClass())
          .Int("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange, 0)
          .Range(0, MaxCoord)
          .Bool("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible, true)
          .Build();
  return &info;
}

// Copies only visibility and range, and only from another scroll bar. Any other source goes to
// TPersistent::Assign.
void TControlScrollBar::Assign(const TPersistent* source) {
  if (auto* s = dynamic_cast<const TControlScrollBar*>(source)) {
    visible_ = s->visible_;
    range_ = s->range_;
    return;
  }
  TPersistent::Assign(source);
}

// --------------------------------------------------------------- TCustomForm

TClass TCustomForm::StaticClass() {
  // The class info is built in a lambda because the Menu property is assembled by hand between the
  // two builder chains.
  static const TClassInfo info = [] {
    TClassBuilder<TCustomForm> b("TCustomForm", TWinControl::StaticClass());
    b.String("Caption", &TCustomForm::Caption, &TCustomForm::SetCaption)
        .Int("ClientWidth", static_cast<int (TCustomForm::*)() const>(&TControl::ClientWidth),
             &TCustomForm::SetClientWidth)
        .Range(0, MaxCoord)
        // A window smaller than its frame has a client size of 0, which read
        // back would grow it to the frame: then only its outer size is written.
        .StoredWhen([](const TCustomForm* f) {
          // With bsSizeable and no menu, the margins are 4, 27, 4 and 4. An outer width of 320
          // gives client width 312, and 312 + 8 == 320, so the value is stored. An outer width of
          // 6 gives client width 0, and 0 + 8 != 6, so it is not.
          const TRect nc = f->NonClientMargins();
          return f->ClientWidth() + nc.Left + nc.Right == f->Width();
        })
        .Int("ClientHeight", static_cast<int (TCustomForm::*)() const>(&TControl::ClientHeight),
             &TCustomForm::SetClientHeight)
        .Range(0, MaxCoord)
        .StoredWhen([](const TCustomForm* f) {
          const TRect nc = f->NonClientMargins();
          return f->ClientHeight() + nc.Top + nc.Bottom == f->Height();
        })
        .Set("BorderIcons", "TBorderIcons", {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"},
             &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons,
             biSystemMenu | biMinimize | biMaximize)
        .Enum("BorderStyle", "TFormBorderStyle",
              {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"},
              &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle,
              std::optional<TFormBorderStyle>(bsSizeable))
        .Object("HorzScrollBar", "TControlScrollBar", &TCustomForm::HorzScrollBar,
                &TCustomForm::SetHorzScrollBar)
        .Object("VertScrollBar", "TControlScrollBar", &TCustomForm::VertScrollBar,
                &TCustomForm::SetVertScrollBar)
        .Object("Icon", "TIcon", &TCustomForm::Icon, &TCustomForm::SetIcon)
        .Bool("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview, false);
    // The Menu property is written by hand. Its getter returns MenuComponent, and its setter
    // rejects a non-component here before SetMenuComponent checks the class.
    TPropInfo menu;
    menu.Name = "Menu";
    menu.Kind = tkClass;
    menu.TypeName = "TMainMenu";
    menu.GetObj = [](const TObject* o) -> TObject* {
      return static_cast<const TCustomForm*>(o)->MenuComponent();
    };
    menu.SetObj = [](TObject* o, TObject* v) {
      TComponent* c = dynamic_cast<TComponent*>(v);
      // A null value passes through and clears the menu.
      if (v && !c) throw EPropertyError("Menu must be a TMainMenu");
      static_cast<TCustomForm*>(o)->SetMenuComponent(c);
    };
    b.Add(std::move(menu));
    b.Bool("OldCreateOrder", &TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder)
        .Enum("Position", "TPosition",
              {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
               "poDesktopCenter", "poMainFormCenter"},
              &TCustomForm::Position, &TCustomForm::SetPosition,
              std::optional<TPosition>(poDesigned))
        .Enum("WindowState", "TWindowState", {"wsNormal", "wsMinimized", "wsMaximized"},
              &TCustomForm::WindowState, &TCustomForm::SetWindowState,
              std::optional<TWindowState>(wsNormal))
        .Int("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch)
        .Range(0, MaxCoord)
        .Bool("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled, true)
        .Int("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight)
        .Range(-MaxCoord, MaxCoord)
        .Event("OnActivate", "TNotifyEvent", &TCustomForm::OnActivate)
        .Event("OnClose", "TCloseEvent", &TCustomForm::OnClose)
        .Event("OnCloseQuery", "TCloseQueryEvent", &TCustomForm::OnCloseQuery)
        .Event("OnCreate", "TNotifyEvent", &TCustomForm::OnCreate)
        .Event("OnDeactivate", "TNotifyEvent", &TCustomForm::OnDeactivate)
        .Event("OnDestroy", "TNotifyEvent", &TCustomForm::OnDestroy)
        .Event("OnHide", "TNotifyEvent", &TCustomForm::OnHide)
        .Event("OnMouseWheelDown", "TMouseWheelUpDownEvent",
               static_cast<TMouseWheelUpDownEvent TCustomForm::*>(&TControl::OnMouseWheelDown))
        .Event("OnMouseWheelUp", "TMouseWheelUpDownEvent",
               static_cast<TMouseWheelUpDownEvent TCustomForm::*>(&TControl::OnMouseWheelUp))
        .Event("OnResize", "TNotifyEvent",
               static_cast<TNotifyEvent TCustomForm::*>(&TControl::OnResize))
        .Event("OnShow", "TNotifyEvent", &TCustomForm::OnShow);
    return b.Build();
  }();
  return &info;
}

TCustomForm::TCustomForm(TOwner owner)
    : TWinControl(owner),
      horz_(std::make_unique<TControlScrollBar>()),
      vert_(std::make_unique<TControlScrollBar>()),
      icon_(std::make_unique<TIcon>()) {
  RegisterControlClasses();
  EnsureApplication();
  // A new form is not shown on its own; showing goes through SetVisible, Show or FinishCreate.
  visible_ = false;
  SetControlStyle(csAcceptsControls | csClickEvents | csDoubleClicks | csSetCaption);
  SetBounds(0, 0, 320, 240);
  icon_->OnChange = [this](TObject*) { PeerChanged(); };
  // Registration with the screen is paired with RemoveForm in the destructor.
  Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
  // OnDestroy runs while the form is still registered with the screen and the application.
  if (OnDestroy) DispatchEvent([this] { OnDestroy(this); });
  icon_->OnChange = nullptr;
  if (Screen) Screen->RemoveForm(this);
  // Clears the application's main form pointer so it does not point at a destroyed form.
  if (Application && Application->mainForm_ == this) Application->mainForm_ = nullptr;
}

// Built-in frame widths, used until AdoptFrame supplies measured ones: 0 for bsNone, 4 for the
// sizeable styles and 3 for all others.
int TCustomForm::FrameWidth() const {
  switch (borderStyle_) {
    case bsNone:
      return 0;
    case bsSizeable:
    case bsSizeToolWin:
      return kSizeFrame;
    default:
      return kFixedFrame;
  }
}

int TCustomForm::CaptionHeight() const {
  switch (borderStyle_) {
    case bsNone:
      return 0;
    case bsToolWindow:
    case bsSizeToolWin:
      return kToolCaption;
    default:
      return kCaption;
  }
}

int TCustomForm::MenuBarHeight() const {
  if (!menu_) return 0;
  // A negative realMenuHeight_ means no height has been measured yet, so the default of 21 is
  // used.
  return realMenuHeight_ >= 0 ? realMenuHeight_ : kMenuBar;
}

// Measured margins apply once realFrameLeft_ is non-negative. Either way the menu bar is added to
// the top. With bsSizeable and a default menu, the margins are (4, 4+23+21 = 48, 4, 4).
TRect TCustomForm::NonClientMargins() const {
  const int menu = MenuBarHeight();
  if (realFrameLeft_ >= 0)
    return Rect(realFrameLeft_, realFrameTop_ + menu, realFrameRight_, realFrameBottom_);
  const int f = FrameWidth();
  return Rect(f, f + CaptionHeight() + menu, f, f);
}

TRect TCustomForm::ClientRect() const {
  const TRect nc = NonClientMargins();
  // Clamped to 0, so a window smaller than its frame reports an empty client area rather than a
  // negative one.
  return Rect(0, 0, std::max(0, Width() - nc.Left - nc.Right),
              std::max(0, Height() - nc.Top - nc.Bottom));
}

void TCustomForm::SetClientWidth(int v) {
  v = ClampInt(v, 0, MaxCoord);
  // While loading, the requested size is remembered because BorderStyle or Menu may be read later
  // and change the margins. ApplyPendingClientSize then reapplies it. With bsSizeable, ClientWidth
  // 400 sets the width to 408.
  if (HasState(csLoading)) pendingClientWidth_ = v;
  const TRect nc = NonClientMargins();
  SetWidth(v + nc.Left + nc.Right);
}

void TCustomForm::SetClientHeight(int v) {
  v = ClampInt(v, 0, MaxCoord);
  if (HasState(csLoading)) pendingClientHeight_ = v;
  const TRect nc = NonClientMargins();
  SetHeight(v + nc.Top + nc.Bottom);
}

void TCustomForm::ApplyPendingClientSize() {
  // A layout stores the client size; the menu and border read after it must
  // not change it.
  const TRect nc = NonClientMargins();
  // A pending value of -1 means none was read, and the current outer size is kept.
  int w = Width(), h = Height();
  if (pendingClientWidth_ >= 0) w = pendingClientWidth_ + nc.Left + nc.Right;
  if (pendingClientHeight_ >= 0) h = pendingClientHeight_ + nc.Top + nc.Bottom;
  SetBounds(Left(), Top(), w, h);
}

void TCustomForm::SetBounds(int left, int top, int width, int height) {
  // Only a shown window, and only a change of size, is clamped. A pure move passes through
  // unchanged. Each clamp sends a fresh WM_GETMINMAXINFO.
  if (windowVisible_ && (width != Width() || height != Height())) {
    // Windows keeps a shown window inside its tracking sizes.
    const MINMAXINFO mmi = QueryMinMaxInfo();
    width = std::max(mmi.ptMinTrackSize.X, std::min(width, mmi.ptMaxTrackSize.X));
    height = std::max(mmi.ptMinTrackSize.Y, std::min(height, mmi.ptMaxTrackSize.Y));
  }
  TWinControl::SetBounds(left, top, width, height);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle s) {
  // Setting the same style again does nothing. While loading, only the pending client size is
  // reapplied, and the peer is not told.
  if (s == borderStyle_) return;
  if (HasState(csLoading)) {
    borderStyle_ = s;
    ApplyPendingClientSize();
    return;
  }
  // The client area keeps its size, as when a window's style changes.
  const int cw = ClientWidth(), ch = ClientHeight();
  borderStyle_ = s;
  const TRect nc = NonClientMargins();
  SetBounds(Left(), Top(), cw + nc.Left + nc.Right, ch + nc.Top + nc.Bottom);
  PeerChanged();
}

void TCustomForm::SetBorderIcons(TBorderIcons b) {
  borderIcons_ = b;
  PeerChanged();
}

void TCustomForm::SetIcon(TIcon* icon) {
  if (icon) icon_->Assign(icon);
}

void TCustomForm::SetMenuComponent(TComponent* menu) {
  if (menu) {
    // The class is looked up by name on every call, so a menu is rejected if TMainMenu is not
    // registered. The check runs before the equality test.
    TClass cls = FindClass("TMainMenu");
    if (!cls || !menu->InheritsFrom(cls))
      throw EPropertyError("Menu must be a TMainMenu, not a " + menu->ClassName());
  }
  if (menu == menu_) return;
  // Drops the notification from the old menu, and registers one for the new menu so that
  // Notification clears menu_ when the menu is freed.
  if (menu_) RemoveFreeNotification(menu_);
  menu_ = menu;
  if (menu) FreeNotification(menu);
  if (HasState(csLoading)) ApplyPendingClientSize();
  MenuChanged();
  Realign();
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation == opRemove && component == menu_) {
    menu_ = nullptr;
    // While the form is being destroyed, the peer and layout are not updated for a menu that is
    // going away.
    if (!HasState(csDestroying)) {
      MenuChanged();
      Realign();
    }
  }
}

void TCustomForm::Loaded() {
  ApplyPendingClientSize();
  // Reset to -1 so that a later ApplyPendingClientSize keeps the current outer size.
  pendingClientWidth_ = pendingClientHeight_ = -1;
  TWinControl::Loaded();
}

void TCustomForm::SetActiveControl(TWinControl* control) {
  // The form itself counts as having no active control.
  if (control == this) control = nullptr;
  if (control && control->GetParentForm() != this)
    throw EInvalidOperation("Cannot focus a control of another window");
  // Choosing the already active control only gives it keyboard focus again, and only if the window
  // is shown.
  if (control == activeControl_) {
    if (control && windowVisible_) FocusPeer(control);
    return;
  }
  TWinControl* old = activeControl_;
  activeControl_ = control;
  if (old) old->DoExit();
  // Checked again because the old control's exit handler can change the active control; if it has,
  // DoEnter and focusing are skipped.
  if (control && activeControl_ == control) control->DoEnter();
  if (control && activeControl_ == control && windowVisible_) FocusPeer(control);
}

// Called from the window system for a control that already has focus there, so FocusPeer is not
// called. The control is dereferenced, so it must be non-null.
void TCustomForm::FocusFromPeer(TWinControl* control, bool byMouse) {
  if (control == activeControl_ || control == this) return;
  TWinControl* old = activeControl_;
  activeControl_ = control;
  if (old) old->DoExit();
  // enteredByMouse_ holds byMouse only while DoEnter runs and is restored when the guard goes out
  // of scope.
  TFlagGuard<bool> entered(control->enteredByMouse_, byMouse);
  if (activeControl_ == control) control->DoEnter();
}

bool TCustomForm::Active() const {
  return Screen && Screen->ActiveForm() == this;
}

void TCustomForm::SetFocus() {
  if (!windowVisible_) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  Screen->SetActiveForm(this);
}

void TCustomForm::SetVisible(bool v) {
  if (HasState(csLoading)) {
    // Reaching this point requires both flags to match, so a form with visible_ set but no window
    // shown yet is still shown.
    visible_ = v;  // shown once the form is created
    return;
  }
  if (v == visible_ && v == windowVisible_) return;
  visible_ = v;
  if (v)
    ShowWindow();
  else
    HideWindow();
}

bool TCustomForm::Showing() const {
  return windowVisible_;
}

void TCustomForm::SetWindowState(TWindowState s) {
  if (s == windowState_) return;
  windowState_ = s;
  PeerChanged();
}

// Example: a 1024x728 work area at (0, 0) and a 320x240 form give left 352 and top 244. Positions
// other than the centred ones return false and leave left and top untouched.
bool TCustomForm::CentredPlace(int width, int height, int& left, int& top) const {
  TRect area;
  switch (position_) {
    case poScreenCenter:
    case poDesktopCenter:
      area = Screen->WorkAreaRect();
      break;
    case poMainFormCenter: {
      const TCustomForm* main = Application ? Application->MainForm() : nullptr;
      // Centres on the main form only when it is another form and is shown; otherwise the work
      // area is used.
      if (main && main != this && main->windowVisible_)
        area = main->BoundsRect();
      else
        area = Screen->WorkAreaRect();
      break;
    }
    default:
      return false;
  }
  left = area.Left + (area.Width() - width) / 2;
  top = area.Top + (area.Height() - height) / 2;
  return true;
}

void TCustomForm::AdoptFrame(int left, int top, int right, int bottom, int menuHeight) {
  // The client size is read before the measured frame replaces the built-in one, so the client
  // area keeps its size and only the outer size changes.
  const int clientWidth = ClientWidth(), clientHeight = ClientHeight();
  realFrameLeft_ = left;
  realFrameTop_ = top;
  realFrameRight_ = right;
  realFrameBottom_ = bottom;
  if (menuHeight >= 0) realMenuHeight_ = menuHeight;
  const TRect nc = NonClientMargins();
  // No size message: the area the controls live in is the same, and a
  // window manager's frame coming or changing is nothing to lay out anew.
  width_ = ClampCoord(clientWidth + nc.Left + nc.Right);
  // Writes the size fields directly instead of going through SetBounds, so no tracking clamp is
  // applied.
  height_ = ClampCoord(clientHeight + nc.Top + nc.Bottom);
}

// Centred positions are recomputed on every show; the default positions only on the first.
// Example: on a 1024x768 screen, a 320x240 form at left 900 is moved to left 704.
void TCustomForm::Position1stShow() {
  int left, top;
  switch (position_) {
    case poScreenCenter:
    case poDesktopCenter:
    case poMainFormCenter:
      if (CentredPlace(Width(), Height(), left, top)) SetBounds(left, top, Width(), Height());
      break;
    case poDefault:
    case poDefaultPosOnly:
      if (!shownOnce_) {
        // The window system's default place: a little in from the corner.
        SetBounds(std::max(0, std::min(Left(), Screen->Width() - Width())),
                  std::max(0, std::min(Top(), Screen->Height() - Height())), Width(), Height());
      }
      break;
    default:
      break;
  }
}

// OnShow runs first. The frame is measured once before placing. The form is marked visible before
// the tracking sizes are applied and the form is activated. Focus goes to the active control if it
// can take focus, otherwise to the first control in tab order.
void TCustomForm::ShowWindow() {
  DoShow();
  HandleNeeded();
  // Before anything is placed or fitted: outer sizes then hold the frame the
  // player will see.
  if (!shownOnce_) LearnFrameBeforeShow();
  Position1stShow();
  Perform(WM_SHOWWINDOW, 1, 0);
  ShowPeerWindow();
  windowVisible_ = true;
  shownOnce_ = true;
  ApplyMinMaxInfo();
  Screen->SetActiveForm(this);
  if (!activeControl_ || !activeControl_->CanFocus())
    SelectNext(nullptr, true, true);
  else
    FocusPeer(activeControl_);
}

void TCustomForm::HideWindow() {
  if (!windowVisible_) return;
  // WM_SHOWWINDOW is sent while the form is still marked visible. Activation passes to another
  // form only if this one was the active form.
  Perform(WM_SHOWWINDOW, 0, 0);
  windowVisible_ = false;
  HidePeerWindow();
  DoHide();
  if (Screen->ActiveForm() == this) Screen->ActivateNextAfterHide(this);
}

void TCustomForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

// Showing, hiding and activation are the window system's doing, not the
// caller's: a failing handler is reported and the window goes on.
void TCustomForm::DoShow() {
  if (OnShow) DispatchEvent([this] { OnShow(this); });
}

void TCustomForm::DoHide() {
  if (OnHide) DispatchEvent([this] { OnHide(this); });
}

void TCustomForm::Activate() {
  DispatchEvent([this] { Perform(WM_ACTIVATE, WA_ACTIVE, 0); });
}

void TCustomForm::Deactivate() {
  DispatchEvent([this] { Perform(WM_ACTIVATE, WA_INACTIVE, 0); });
}

void TCustomForm::InitializeForm(const std::string& layoutName) {
  RegisterControlClasses();
  ReadComponentResource(this, layoutName);
  FinishCreate();
}

void TCustomForm::InitializeFormText(const std::string& layoutText) {
  RegisterControlClasses();
  ReadComponentText(this, layoutText);
  FinishCreate();
}

// Takes the pending reference first. An exception from OnCreate is handed to
// Application->HandleException and not rethrown. Showing a form whose layout set Visible is
// deferred through DispatchEvent.
void TCustomForm::FinishCreate() {
  Application->TakePendingReference(this);
  try {
    DoCreate();
  } catch (...) {
    Application->HandleException(this);
  }
  if (visible_) DispatchEvent([this] { ShowWindow(); });
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::Close() {
  // In a modal loop, Close only sets mrCancel; RunModalLoop then asks CloseModal, which runs
  // OnCloseQuery and OnClose.
  if (modal_) {
    modalResult_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  if (OnClose) OnClose(this, action);
  if (action == caNone) return;
  // Closing the main form ends the application whatever action OnClose chose, unless it chose
  // caNone.
  if (Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  switch (action) {
    case caHide:
      Hide();
      break;
    case caMinimize:
      SetWindowState(wsMinimized);
      break;
    case caFree:
      Release();
      break;
    default:
      break;
  }
}

// Always answers false. The close request goes through WM_CLOSE into WndProc, and from there to
// Close.
bool TCustomForm::CloseRequestedByPeer() {
  DispatchEvent([this] { Perform(WM_CLOSE, 0, 0); });
  return false;
}

bool TCustomForm::CloseModal() {
  bool canClose = false;
  DispatchEvent([&] {
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    if (OnClose) OnClose(this, action);
    canClose = action != caNone;
  });
  // A refused close puts modalResult_ back to mrNone, so RunModalLoop waits again.
  if (!canClose) modalResult_ = mrNone;
  return canClose;
}

int TCustomForm::ShowModal() {
  // Refuses a form that is already shown or already modal. The form is hidden whether the loop
  // returns or throws.
  if (windowVisible_ || modal_) throw EInvalidOperation("Cannot make a visible window modal");
  modalResult_ = mrNone;
  try {
    RunModalLoop();
  } catch (...) {
    Hide();
    throw;
  }
  Hide();
  return modalResult_;
}

void TCustomForm::RunModalLoop() {
  // modal_ stays true only while the loop runs.
  TFlagGuard<bool> modal(modal_, true);
  Show();
  while (true) {
    Application->RunUntil([this] { return modalResult_ != mrNone || !windowVisible_; });
    // Termination, or the window being hidden, ends the loop with mrCancel unless a result was
    // already set.
    if (Application->Terminated() || !windowVisible_) {
      if (modalResult_ == mrNone) modalResult_ = mrCancel;
      return;
    }
    if (CloseModal()) return;
  }
}

void TCustomForm::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_CLOSE:
      Close();
      break;
    case WM_ACTIVATE:
      if (message.WParam != WA_INACTIVE) {
        if (OnActivate) OnActivate(this);
      } else if (OnDeactivate) {
        OnDeactivate(this);
      }
      break;
    case WM_NEXTDLGCTL:
      NextDlgCtl(message);
      break;
    case WM_GETMINMAXINFO:
    case WM_SHOWWINDOW:
    case WM_DISPLAYCHANGE:
      break;  // the defaults stand
    default:
      TWinControl::WndProc(message);
  }
}

// LParam non-zero: WParam is the handle of the control to focus (or the
// control); otherwise WParam zero moves to the next control in tab order and
// non-zero to the previous one.
void TCustomForm::NextDlgCtl(const TMessage& message) {
  // Only pointers found in this form's tab-order list are matched, and the value is compared with
  // both a control's peer and the control itself.
  if (message.LParam != 0) {
    if (message.WParam == 0) return;
    // Only a control of this form is taken; the value itself is never followed.
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    for (TWinControl* c : list)
      if (reinterpret_cast<intptr_t>(c->Peer()) == message.WParam ||
          reinterpret_cast<intptr_t>(c) == message.WParam) {
        c->SetFocus();
        return;
      }
  } else {
    // WParam zero moves forward through the tab order, and any other value moves backward.
    SelectNext(activeControl_, message.WParam == 0, true);
  }
}

MINMAXINFO TCustomForm::QueryMinMaxInfo() {
  MINMAXINFO mmi;
  const int f = FrameWidth();
  const TRect work = Screen->WorkAreaRect();
  // Maximized size and position reach past the work area by one frame width on each side. The
  // track limit is the screen plus two frames plus 4. For bsSizeable on a 1024x768 screen, that is
  // 1036x780.
  mmi.ptMaxSize = TPoint{work.Width() + 2 * f, work.Height() + 2 * f};
  mmi.ptMaxPosition = TPoint{work.Left - f, work.Top - f};
  mmi.ptMinTrackSize = TPoint{kMinTrackWidth, kMinTrackHeight};
  mmi.ptMaxTrackSize = TPoint{Screen->Width() + 2 * f + 4, Screen->Height() + 2 * f + 4};
  // Message handlers can adjust the structure through the pointer in LParam; TCustomForm's own
  // WndProc leaves it as it is.
  Perform(WM_GETMINMAXINFO, 0, reinterpret_cast<intptr_t>(&mmi));
  return mmi;
}

bool TCustomForm::DialogKey(unsigned short key, TShiftState shift) {
  if (TWinControl::DialogKey(key, shift)) return true;
  // Tab without Ctrl or Alt moves focus, and Shift reverses the direction. This only happens if
  // the base class did not take the key first.
  if (key == VK_TAB && !(shift & (ssCtrl | ssAlt))) {
    SelectNext(activeControl_, !(shift & ssShift), true);
    return true;
  }
  return false;
}

bool TCustomForm::DoMouseWheel(TShiftState shift, int steps, TPoint mousePos) {
  return TWinControl::DoMouseWheel(shift, steps, mousePos);
}

void TCustomForm::DisplayChanged(int width, int height) {
  Perform(WM_DISPLAYCHANGE, 24, MakeLParam(width, height));
  // The tracking sizes follow the screen, and whatever the message changed.
  ApplyMinMaxInfo();
}

void TCustomForm::PeerBoundsChanged(int left, int top, int width, int height) {
  const bool sizeChanged = width != Width() || height != Height();
  StoreBounds(left, top, width, height);
  // Tracking sizes are reapplied only for a real resize of a shown window.
  if (sizeChanged && windowVisible_) ApplyMinMaxInfo();
}

// The window itself, through the peer.

TFormPeer* TCustomForm::FormPeer() const {
  // Without a peer the result is null, so each wrapper below does nothing until a handle exists.
  return Peer() ? dynamic_cast<TFormPeer*>(ControlPeer()) : nullptr;
}

void TCustomForm::ShowPeerWindow() {
  if (TFormPeer* p = FormPeer()) p->ShowWindow();
}

void TCustomForm::HidePeerWindow() {
  if (TFormPeer* p = FormPeer()) p->HideWindow();
}

void TCustomForm::ActivatePeerWindow() {
  if (TFormPeer* p = FormPeer()) p->ActivateWindow();
}

void TCustomForm::FocusPeer(TWinControl* control) {
  if (TFormPeer* p = FormPeer()) p->FocusControl(control);
}

void TCustomForm::ApplyMinMaxInfo() {
  if (TFormPeer* p = FormPeer()) p->ApplyMinMaxInfo();
}

void TCustomForm::LearnFrameBeforeShow() {
  if (TFormPeer* p = FormPeer()) p->LearnFrameBeforeShow();
}

void TCustomForm::MenuChanged() {
  if (TFormPeer* p = FormPeer()) p->MenuChanged();
}

void TCustomForm::Release() {
  // Creates the handle first so that a peer exists to carry out the release.
  HandleNeeded();
  if (TFormPeer* p = FormPeer()) p->Release();
}

// ----------------------------------------------------------------------- TForm

TClass TForm::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TForm>("TForm", TCustomForm::StaticClass()).Creatable().Build();
  return &info;
}

TForm::TForm(TOwner owner) : TCustomForm(owner) {}

// --------------------------------------------------------------------- TScreen

TScreen* Screen = nullptr;

TClass TScreen::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TScreen>("TScreen", TComponent::StaticClass()).Build();
  return &info;
}

TScreen::TScreen(TOwner owner) : TComponent(owner) {
  // The size at creation is the baseline, so BroadcastDisplayChange reacts only to actual changes.
  lastWidth_ = Width();
  lastHeight_ = Height();
}

TScreen::~TScreen() {
  if (Screen == this) Screen = nullptr;
}

TWinControl* TScreen::ActiveControl() const {
  return activeForm_ ? activeForm_->ActiveControl() : nullptr;
}

void TScreen::AddForm(TCustomForm* form) {
  forms_.push_back(form);
}

void TScreen::RemoveForm(TCustomForm* form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  history_.erase(std::remove(history_.begin(), history_.end(), form), history_.end());
  // Saved box entries are set to null instead of erased, so each ModalBoxClosed still pops the
  // entry pushed by its ModalBoxOpening.
  for (auto& saved : savedForBox_)
    if (saved == form) saved = nullptr;
  if (activeForm_ == form) activeForm_ = nullptr;
}

// Moves the form to the end of history, which is the most recent. The old form is deactivated
// before the new one is activated, and the new one is activated only if a handler has not replaced
// it meanwhile.
void TScreen::SetActiveForm(TCustomForm* form) {
  if (form == activeForm_) return;
  TCustomForm* old = activeForm_;
  activeForm_ = form;
  if (form) {
    history_.erase(std::remove(history_.begin(), history_.end(), form), history_.end());
    history_.push_back(form);
  }
  if (old) old->Deactivate();
  if (form && activeForm_ == form) form->Activate();
}

void TScreen::ActivateNextAfterHide(TCustomForm* hidden) {
  // Searches from newest to oldest for a shown form other than the hidden one; if there is none,
  // nothing stays active.
  for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
    TCustomForm* f = *it;
    if (f != hidden && f->windowVisible_) {
      f->ActivatePeerWindow();
      SetActiveForm(f);
      return;
    }
  }
  SetActiveForm(nullptr);
}

void TScreen::ModalBoxOpening() {
  // The entry is pushed even while an error box is showing, so opens and closes stay paired.
  savedForBox_.push_back(activeForm_);
  if (Application && Application->ShowingErrorBox()) return;  // the error box leaves it alone
  SetActiveForm(nullptr);
}

void TScreen::ModalBoxClosed() {
  if (savedForBox_.empty()) return;
  TCustomForm* saved = savedForBox_.back();
  savedForBox_.pop_back();
  const bool back = saved && saved->windowVisible_;
  // Without a window manager nobody else hands the keyboard back.
  if (back) saved->ActivatePeerWindow();
  if (Application && Application->ShowingErrorBox()) {
    // Restored without Deactivate or Activate calls, matching the opening, which left the active
    // form untouched.
    activeForm_ = saved;  // quietly back, as it was
    return;
  }
  if (back) SetActiveForm(saved);
}

bool TScreen::InModalBox() const {
  return !savedForBox_.empty();
}

// Prefers the most recent shown form saved for a box, then the active form if it is shown, then
// the main form.
TCustomForm* TScreen::BoxOwner() const {
  for (auto it = savedForBox_.rbegin(); it != savedForBox_.rend(); ++it)
    if (*it && (*it)->windowVisible_) return *it;
  if (activeForm_ && activeForm_->windowVisible_) return activeForm_;
  return Application ? Application->MainForm() : nullptr;
}

namespace {

QSize RealScreenSize() {
  QScreen* s = QGuiApplication::primaryScreen();
  // Falls back to 1024x768 when there is no primary screen.
  return s ? s->geometry().size() : QSize(1024, 768);
}

}  // namespace

int TScreen::Width() const {
  return overrideWidth_ > 0 ? overrideWidth_ : RealScreenSize().width();
}

int TScreen::Height() const {
  // The width override decides for both dimensions; the two overrides are set and cleared
  // together.
  return overrideWidth_ > 0 ? overrideHeight_ : RealScreenSize().height();
}

TRect TScreen::WorkAreaRect() const {
  if (overrideWidth_ > 0) return Rect(0, 0, overrideWidth_, overrideHeight_);
  QScreen* s = QGuiApplication::primaryScreen();
  const QRect r = s ? s->availableGeometry() : QRect(QPoint(0, 0), RealScreenSize());
  return Rect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height());
}

int TScreen::PixelsPerInch() const {
  QScreen* s = QGuiApplication::primaryScreen();
  if (!s) return 96;
  const int dpi = qRound(s->logicalDotsPerInch());
  // A missing screen, or a non-positive value, falls back to 96.
  return dpi > 0 ? dpi : 96;
}

void TScreen::SetScreenSizeOverride(int width, int height) {
  overrideWidth_ = width;
  overrideHeight_ = height;
  BroadcastDisplayChange();
}

void TScreen::ClearScreenSizeOverride() {
  overrideWidth_ = overrideHeight_ = 0;
  BroadcastDisplayChange();
}

void TScreen::RealScreenChanged() {
  // While an override is in effect, changes to the real screen are not broadcast.
  if (overrideWidth_ > 0) return;
  BroadcastDisplayChange();
}

void TScreen::BroadcastDisplayChange() {
  const int w = Width(), h = Height();
  if (w == lastWidth_ && h == lastHeight_) return;
  lastWidth_ = w;
  lastHeight_ = h;
  // Iterates a copy because a handler can add or remove forms. Each form is checked again against
  // the live list, and only shown forms are notified.
  const std::vector<TCustomForm*> forms = forms_;
  for (TCustomForm* f : forms)
    if (std::find(forms_.begin(), forms_.end(), f) != forms_.end() && f->windowVisible_)
      DispatchEvent([&] { f->DisplayChanged(w, h); });
}
