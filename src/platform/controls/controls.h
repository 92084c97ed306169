#pragma once
// Controls: the model side of everything that appears in a window.
//
// The model is the truth. A control keeps its own bounds, font, colour,
// text, visibility...; its Qt widget only mirrors it, through the control's
// peer (peer_p.h), which the Qt side (platform/qt) makes for the control's
// class. Peers are made when a window handle is needed (the form is shown,
// HandleNeeded) and are destroyed with the control. This header never
// includes QtWidgets, and this library does not link it.
//
// Adding a control class (e.g. TLabel in stdctrls.h):
//  1. Derive from TGraphicControl (no focus, no tab stop: labels, images,
//     bevels) or TWinControl (focusable or a container: edits, buttons,
//     panels, lists). Write QV_DECLARE_CLASS(TLabel) first in the body and a
//     constructor `explicit TLabel(TOwner owner)`; set default bounds
//     and ControlStyle there (without csClickEvents no OnClick comes from a
//     mouse click; containers add csAcceptsControls).
//  2. Properties: a getter named like the property and SetXxx(v). A setter
//     stores the value, then tells the widget in one of two ways:
//      - PeerChanged() when the widget keeps a copy of the value (a
//        QLineEdit's text, a list's items, a button's caption) or when what a
//        screen reader hears of the control changes: the peer's Sync()
//        pushes the class's state again and its accessible name and value
//        are refreshed;
//      - Invalidate() when the widget paints the value straight from the
//        control and nothing else about it changes (a bevel's shape, a
//        panel's edges, an image's stretching): a repaint, nothing synced.
//     A setter that moves the children (a panel's border width) calls
//     Realign() before either. Text-like properties (Caption, Text) go
//     through GetText()/SetText(); override TextChanged() to react (call the
//     base first).
//  3. Type information in StaticClass() (see typinfo.h): start from the
//     parent's StaticClass(), Creatable(), then the class's own published
//     properties and events. Common ones (Left, Top, Width, Height, Align,
//     Color, Enabled, Font, Hint, ParentColor, ParentFont, ParentShowHint,
//     PopupMenu, ShowHint, Visible, OnClick, OnDblClick, OnMouseDown/Up/Move;
//     TabOrder, TabStop, OnEnter, OnExit, OnKeyDown/Up, OnKeyPress for
//     windowed controls) are already registered by TControl/TWinControl.
//     Add the class to the list in RegisterControlClasses()
//     (platform/controls/registration.cpp),
//     the one place every platform class is registered before a layout is
//     read; never from a static initialiser, which a static library may
//     leave out. A class of a higher layer joins through that layer's own
//     registration, which RegisterProgramClasses() (ui/classes.h) calls.
//  4. Peer: the model class declares nothing of its widget. Its peer is a
//     class of the Qt side, in src/platform/qt/, in the *_peer.cpp named
//     after the class's header (stdctrls.h: stdctrls_peer.cpp, which holds
//     buttons.h's TBitBtn too) or a new one, which the build picks up:
//       class LabelPeer : public TQtControlPeer {  // platform/qt/qt_controls.h
//        public:
//         explicit LabelPeer(TLabel* label) : TQtControlPeer(label), label_(label) {}
//         void Sync() override { Invalidate(); }
//        protected:
//         QWidget* MakeWidget(QWidget* parent) override {
//           return new LabelWidget(label_, parent);
//         }
//        private:
//         TLabel* label_;
//       };
//     and registered in that file's Register...Peers() (a new file adds its
//     own, declares it in qt_controls.h and calls it from
//     TQtWindowSystem::Connect in qt_system.cpp, which runs when the
//     application connects to the Qt side):
//       RegisterQtPeer<LabelPeer, TLabel>();
//     A class without a peer class of its own gets its nearest ancestor's
//     (a plain QWidget for TControl's), so a class derived from TPanel
//     needs none. MakeWidget only makes the widget (parent is the enclosing
//     control's client widget); the control then has the base apply bounds,
//     visibility, enabling, font, colour and tool tip, installs the input
//     filter and calls Sync(). Sync pushes the class's own state (text,
//     items, picture...) and is called again after each PeerChanged() of
//     the control. WidgetAs<W>() hands the widget back as a W without a
//     check, so W must be the class MakeWidget made or a base of it: a
//     TListBox's peer makes a QListWidget (WidgetAs<QListWidget>()), a
//     TLabel's our own painted QWidget subclass, so Widget() is all there is
//     to it. A widget that paints its text with the control's font itself
//     overrides PaintsWithOwnFont() to return true. The peer reads the
//     control through its public interface; what only the peer may set goes
//     through a small friend class (TListBoxPeerAccess, a friend of
//     TListBox, in stdctrls_peer.cpp).
//     Model code that needs more of its widget than TControlPeer offers
//     (TEdit's selection) declares an interface in peer_p.h (TEditPeer),
//     which the peer class implements as well, and asks for it with
//     dynamic_cast<TEditPeer*>(ControlPeer()).
//  5. Events that come from the Qt widget (a button's clicked(), an edit's
//     textEdited()) call back into the model through DispatchEvent so that
//     exceptions reach the application's error box: e.g. in MakeWidget
//       TButton* model = button_;
//       QObject::connect(btn, &QPushButton::clicked, btn,
//                        [model] { DispatchEvent([model] { model->Click(); }); });
//     Typed text changes call TControlPrivate::StoreText(control, s)
//     (controls_p.h; no echo back to the widget); other state the widget
//     changes by itself (a list's current row) is stored straight into the
//     field, through a small friend class as TListBoxPeerAccess does, and
//     the handler then runs through DispatchEvent.
//     Key presses, focus, mouse clicks (csClickEvents), double clicks, wheel
//     and context-menu requests are already turned into model events by the
//     base filter; do not handle them again in the peer.
//  6. Enter/Escape on buttons: override DialogKey (a focused push button
//     takes an unshifted Return; a Default button takes it from anywhere in
//     its form; a Cancel button takes Escape). Controls that want Return,
//     Tab or Escape for themselves override WantsKey.
//  7. Containers whose children live in an inner widget have their peer
//     override ClientWidget() (a form's peer does); containers with a
//     non-client edge override ClientRect() in the model.
//  8. Screen readers: a control is named by what it shows (its caption, or
//     the label whose FocusControl it is, or its hint); override
//     DefaultAccessibleName where that is wrong (an edit's text is its
//     content, not its name). A peer widget that is a plain QWidget painted
//     by the class gets its role in platform/qt/qt_accessible.cpp; Qt's own
//     widgets bring theirs. Programs name what only they know with
//     SetAccessibleName.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/classes.h"
#include "platform/graphics/graphics.h"

class QWidget;
class TWinControl;
class TCustomForm;
class TPopupMenu;    // menus.h
class TControlPeer;  // peer_p.h

// ---------------------------------------------------------------- messages

struct TMessage {
  unsigned Msg = 0;
  intptr_t WParam = 0;
  intptr_t LParam = 0;
  intptr_t Result = 0;
};

// The messages a windowed control's WindowProc receives: the Qt side turns
// window-system events into WM_SIZE, WM_SHOWWINDOW, WM_ACTIVATE,
// WM_GETMINMAXINFO and WM_DISPLAYCHANGE; model changes send what they would
// on Windows (new bounds of a form send WM_SIZE); Perform and PostMessage
// send any, WM_USER and up for a program's own. Keyboard, mouse and focus
// input come as the controls' events instead.
constexpr unsigned WM_SIZE = 0x0005, WM_ACTIVATE = 0x0006, WM_CLOSE = 0x0010,
                   WM_SHOWWINDOW = 0x0018, WM_GETMINMAXINFO = 0x0024, WM_NEXTDLGCTL = 0x0028,
                   WM_DISPLAYCHANGE = 0x007E, WM_USER = 0x0400;
// WM_SIZE WParam values.
constexpr intptr_t SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2;
// WM_ACTIVATE WParam values.
constexpr intptr_t WA_INACTIVE = 0, WA_ACTIVE = 1;

inline intptr_t MakeLParam(int lo, int hi) {
  return static_cast<intptr_t>((static_cast<uint32_t>(hi & 0xFFFF) << 16) |
                               static_cast<uint32_t>(lo & 0xFFFF));
}
inline int LoWord(intptr_t v) {
  return static_cast<int>(v & 0xFFFF);
}
inline int HiWord(intptr_t v) {
  return static_cast<int>((v >> 16) & 0xFFFF);
}

// WM_GETMINMAXINFO: LParam points to one of these, filled with the platform's
// defaults; a handler changes what it wants. Sizes are outer window sizes.
struct MINMAXINFO {
  TPoint ptReserved, ptMaxSize, ptMaxPosition, ptMinTrackSize, ptMaxTrackSize;
};

using TWndMethod = std::function<void(TMessage&)>;

class TControl;

// One hook in a control's chain of message handlers (see the top of this
// file). It knows the hook or handler it replaced, so removing it keeps the
// chain whole. Not copyable: the chain points at it.
class TWindowHook {
 public:
  TWindowHook() = default;
  ~TWindowHook() { Remove(); }
  TWindowHook(const TWindowHook&) = delete;
  TWindowHook& operator=(const TWindowHook&) = delete;

  // Puts the hook on top of control's chain (taking it off any chain first).
  void Install(TControl* control, TWndMethod handler);
  // Takes the hook off its chain. Called from inside the hook's own handler,
  // it goes once that handler returns, so CallPrevious still works there.
  void Remove();
  bool Installed() const { return control_ && !removePending_; }
  TControl* Control() const { return control_; }
  // Passes a message on to what this hook replaced; nothing once the control
  // is gone.
  void CallPrevious(TMessage& message);

 private:
  friend class TControl;
  void Deliver(TMessage& message);
  void Unlink();
  TControl* control_ = nullptr;
  TWindowHook* below_ = nullptr;  // what it replaced (nullptr: WndProc)
  TWindowHook* above_ = nullptr;
  TWndMethod handler_;
  int running_ = 0;
  bool removePending_ = false;
};

// A window handle: the control's Qt widget, opaque outside platform/qt.
using HWND = QWidget*;

// Virtual-key codes.
constexpr unsigned short VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10,
                         VK_CONTROL = 0x11, VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
                         VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24,
                         VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
                         VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_F1 = 0x70, VK_F2 = 0x71,
                         VK_F3 = 0x72, VK_F4 = 0x73, VK_F10 = 0x79, VK_F12 = 0x7B;

// Delivered now through the control's WindowProc; returns the message result.
intptr_t SendMessage(HWND wnd, unsigned msg, intptr_t wParam, intptr_t lParam);
// Queued through the Qt event loop and delivered through the control's
// WindowProc later, but before any input that follows (dropped if the
// control is gone by then). False for a null handle.
bool PostMessage(HWND wnd, unsigned msg, intptr_t wParam, intptr_t lParam);
bool PostMessage(TWinControl* control, unsigned msg, intptr_t wParam, intptr_t lParam);
// Negative while the key is down; for VK_SHIFT, VK_CONTROL and VK_MENU this
// is the state seen with the latest input event.
short GetKeyState(int virtualKey);
// Stops repainting one window (nullptr releases the lock). Only one window can
// be locked at a time, as on Windows.
bool LockWindowUpdate(HWND wnd);

// Runs one event handler, catching what it throws: the program's exceptions
// and std::exception go to Application->HandleException (EAbort silently).
// Every handler the event loop runs passes through here. False if it threw.
bool DispatchEvent(const std::function<void()>& handler);

// ------------------------------------------------------------- enums, events

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TControlStyleFlag : unsigned {
  csAcceptsControls = 1u << 0,
  csCaptureMouse = 1u << 1,
  csClickEvents = 1u << 2,
  csFramed = 1u << 3,
  csSetCaption = 1u << 4,
  csOpaque = 1u << 5,
  csDoubleClicks = 1u << 6,
  csFixedWidth = 1u << 7,
  csFixedHeight = 1u << 8,
  csNoStdEvents = 1u << 9,
};
using TControlStyle = unsigned;

enum TShiftStateFlag : unsigned {
  ssShift = 1u << 0,
  ssAlt = 1u << 1,
  ssCtrl = 1u << 2,
  ssLeft = 1u << 3,
  ssRight = 1u << 4,
  ssMiddle = 1u << 5,
  ssDouble = 1u << 6,
};
using TShiftState = unsigned;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TKeyEvent = std::function<void(TObject* Sender, unsigned short& Key, TShiftState Shift)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelUpDownEvent =
    std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

// Menus (menus.h) plug in here so that controls and forms need not know them.
struct TMenuHooks {
  // Opens a pop-up menu at a screen position (right-click on a control).
  std::function<void(TComponent* popupMenu, TPoint screenPos)> Popup;
};
TMenuHooks& GetMenuHooks();

// ------------------------------------------------------------------ TControl

class TControl : public TComponent {
  QV_DECLARE_CLASS(TControl)
  explicit TControl(TOwner owner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  // This control as a windowed one, or null: the cheap form of the cast the
  // layout code makes for every control it touches.
  TWinControl* AsWinControl() const { return asWin_; }

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  // One change of all four: one peer update and at most one WM_SIZE. Inside
  // a DisableAlign batch of this control or a parent, the model changes at
  // once and the rest waits for the batch's end.
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return Rect(left_, top_, left_ + width_, top_ + height_); }
  void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }

  // The client area in the control's own coordinates. Windows with a frame
  // or a menu bar report less than their outer size.
  virtual TRect ClientRect() const { return Rect(0, 0, width_, height_); }
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  virtual void SetClientWidth(int v);
  virtual void SetClientHeight(int v);
  TPoint ClientToScreen(TPoint p) const;
  TPoint ScreenToClient(TPoint p) const;

  TAlign Align() const { return align_; }
  void SetAlign(TAlign a);
  TControlStyle ControlStyle() const { return style_; }
  void SetControlStyle(TControlStyle s) { style_ = s; }

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible and every parent up to a shown window visible too.
  virtual bool Showing() const;
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool v);

  std::string Hint() const { return hint_; }
  void SetHint(const std::string& h);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool v);
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool v);

  // The pop-up menu is held as a component so that this header need not know
  // menus.h; the typed accessors compile where TPopupMenu is complete.
  template <class M = TPopupMenu>
  M* PopupMenu() const {
    return static_cast<M*>(popupMenu_);
  }
  template <class M>
  void SetPopupMenu(M* menu) {
    SetPopupMenuComponent(menu);
  }
  void SetPopupMenu(std::nullptr_t) { SetPopupMenuComponent(nullptr); }
  TComponent* PopupMenuComponent() const { return popupMenu_; }
  // Raises EPropertyError for a component that is not a TPopupMenu.
  void SetPopupMenuComponent(TComponent* menu);

  // Owned by the control. Changing it clears ParentFont; while ParentFont is
  // true the control copies its parent's font whenever that one changes.
  TFont* Font() const { return font_.get(); }
  void SetFont(TFont* f);
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool v);
  TColor Color() const { return color_; }
  void SetColor(TColor c);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool v);

  // The control's text (a caption or an edit's text), readable generically.
  virtual std::string GetText() const { return text_; }
  virtual void SetText(const std::string& s);

  // What a screen reader is told about the control. The name is what the
  // control shows (DefaultAccessibleName) unless the program gives one where
  // that says too little; an empty one gives the default back.
  std::string AccessibleName() const;
  void SetAccessibleName(const std::string& name);
  // The one given, else the hint where the hint is not already the name.
  std::string AccessibleDescription() const;
  void SetAccessibleDescription(const std::string& description);
  // Read as one text, its name, standing for everything it holds: its
  // children are left out of what a screen reader sees.
  bool AccessibleSummary() const { return accessibleSummary_; }
  void SetAccessibleSummary(bool v);
  // The label that names this control (the label whose FocusControl it is);
  // the label sets it.
  TControl* AccessibleLabel() const { return accessibleLabel_; }
  void SetAccessibleLabel(TControl* label);
  // Tells the peer, and through it a screen reader, the name and
  // description now, announcing a change.
  void SyncAccessibility();
  // Has a screen reader say text at once, as news from this control's
  // window: for a change the player did not move to (the word after a
  // guess, the record the editor moved to). Said once the window is made and
  // active where it is not yet.
  void Announce(const std::string& text);

  // Messages: WindowProc hands one to the newest hook (TWindowHook), which
  // passes it down to WndProc; Perform builds the message and does the same.
  void WindowProc(TMessage& message);
  intptr_t Perform(unsigned msg, intptr_t wParam = 0, intptr_t lParam = 0);

  // Redraws the control and everything inside it (later, or now).
  virtual void Invalidate();
  virtual void Repaint();
  void BringToFront();
  virtual void Click();
  virtual void DblClick();
  // Offered a dialog key (Return, Escape, Tab) that the focused control did
  // not want; true when taken.
  virtual bool DialogKey(unsigned short key, TShiftState shift);

  TCustomForm* GetParentForm() const;

  // The control's Qt widget (nullptr until made), opaque outside platform/qt.
  QWidget* Peer() const;
  template <class W>
  W* PeerAs() const {
    return static_cast<W*>(Peer());
  }
  bool PeerAllocated() const { return Peer() != nullptr; }

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnResize;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TMouseWheelUpDownEvent OnMouseWheelDown;
  TMouseWheelUpDownEvent OnMouseWheelUp;

  void Notification(TComponent* component, TOperation operation) override;
  void Loaded() override;

  // Wheel steps (+1 away from the player, -1 towards): the form's wheel
  // events; true when a handler marked the step handled.
  virtual bool DoMouseWheel(TShiftState shift, int steps, TPoint mousePos);

 protected:
  virtual void WndProc(TMessage& message);
  // Makes the peer (and the parent chain's) now.
  void PeerNeeded();
  // Input from the peer filter (controls_p.h).
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void MouseMove(TShiftState shift, int x, int y);
  // Pop-up menu of this control or its nearest parent with one; false if none.
  bool ContextPopup(TPoint screenPos);
  // Default handling of the wheel events (fires OnMouseWheelDown/Up).
  bool DoMouseWheelDown(TShiftState shift, TPoint mousePos);
  bool DoMouseWheelUp(TShiftState shift, TPoint mousePos);

  // The name a screen reader hears unless the program gives another: the
  // naming label's caption, else the control's own text, else its hint.
  virtual std::string DefaultAccessibleName() const;
  // For controls whose text is their content (edits, lists): the naming
  // label's caption, else the hint.
  std::string LabelOrHintName() const;

  // Reactions; descendants call the base first.
  virtual void TextChanged();
  virtual void FontChanged();
  virtual void ColorChanged();
  virtual void VisibleChanged();
  virtual void EnabledChanged();
  virtual void BoundsChanged(bool sizeChanged);
  virtual void Resize();
  // The parent's font or colour changed, or the control got a new parent.
  virtual void ParentFontChanged();
  virtual void ParentColorChanged();
  // Stores text that came from the peer (typing), without echoing it back.
  void StoreText(const std::string& s);

  // The peer (peer_p.h), registered for the class by the window system's
  // side; nullptr until made.
  TControlPeer* ControlPeer() const { return peer_.get(); }
  // Call after a change the peer shows: the peer syncs the class's own state.
  void PeerChanged();
  // Bounds in the peer's parent widget coordinates.
  void ApplyPeerBounds();
  // Base state pushed to the peer (bounds, visibility, font, colour...).
  void SyncPeerBase();
  void DestroyPeer();
  // Makes this control's peer and those of its children.
  void CreatePeerTree();
  // Stores bounds without touching the peer (the peer reported them).
  void StoreBounds(int left, int top, int width, int height);

  // Effective ShowHint after ParentShowHint.
  bool EffectiveShowHint() const;

 private:
  friend class TWinControl;
  friend class TCustomForm;
  friend class TWindowHook;
  friend struct TControlPrivate;
  friend class THeldControls;
  void FontObjectChanged();
  void AdoptParentFont();
  void AdoptParentColor();
  // Inside a DisableAlign batch of this control or one of its parents.
  bool InAlignBatch() const;
  // Batches: bounds that changed while held, applied at the batch's end.
  void HoldBounds();
  static void FlushHeldBounds();

  TWinControl* parent_ = nullptr;
  TWinControl* asWin_ = nullptr;  // set by TWinControl's constructor
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TAlign align_ = alNone;
  TControlStyle style_ = csClickEvents | csDoubleClicks;
  bool visible_ = true;
  bool enabled_ = true;
  std::string hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  TComponent* popupMenu_ = nullptr;
  std::unique_ptr<TFont> font_;
  bool parentFont_ = true;
  bool adoptingFont_ = false;
  bool suppressPeerEcho_ = false;
  TColor color_ = clBtnFace;
  bool parentColor_ = false;
  std::string text_;
  std::string accessibleName_;
  std::string accessibleDescription_;
  bool accessibleSummary_ = false;
  TControl* accessibleLabel_ = nullptr;
  std::string pendingAnnouncement_;  // said once the window exists
  std::unique_ptr<TControlPeer> peer_;
  TWindowHook* topHook_ = nullptr;
  // Bounds held by a batch: where the control was when it began.
  bool boundsHeld_ = false;
  TRect heldFrom_{};
  // Where the control stands in the list of held controls, if it is on it.
  static constexpr size_t kNotHeld = static_cast<size_t>(-1);
  size_t heldSlot_ = kNotHeld;
};

// Not windowed: no focus, no tab stop, no window handle of its own.
class TGraphicControl : public TControl {
  QV_DECLARE_CLASS(TGraphicControl)
  explicit TGraphicControl(TOwner owner);
};

// --------------------------------------------------------------- TWinControl

class TWinControl : public TControl {
  QV_DECLARE_CLASS(TWinControl)
  explicit TWinControl(TOwner owner);
  // Destroys the child controls it still holds, as a window does.
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const { return controls_.at(index); }
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  bool ContainsControl(const TControl* control) const;  // a descendant

  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool v) { tabStop_ = v; }
  // Windowed children in tab order, depth first.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;
  // The next (or previous) focusable control after current among this
  // control's descendants, wrapping around; nullptr if none.
  TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                               bool checkParent) const;
  void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

  virtual bool CanFocus() const;
  bool Focused() const;
  virtual void SetFocus();

  bool HandleAllocated() const { return PeerAllocated(); }
  void HandleNeeded() { PeerNeeded(); }
  HWND Handle();

  // Align: children with an Align other than alNone are arranged whenever the
  // client area or an aligned child changes.
  void Realign();
  // A batch: realignment, WM_SIZE and peer geometry of this control and
  // everything inside it wait until the matching EnableAlign. Nests.
  void DisableAlign() { ++alignLock_; }
  void EnableAlign();
  bool AlignDisabled() const { return alignLock_ > 0; }

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;

  void Loaded() override;
  bool DialogKey(unsigned short key, TShiftState shift) override;

  // Keyboard, called by the peer filter; each fires the event and leaves the
  // key changed (0 = swallowed).
  virtual void KeyDown(unsigned short& key, TShiftState shift);
  virtual void KeyUp(unsigned short& key, TShiftState shift);
  virtual void KeyPress(char& key);
  // True when the control handles this key itself (Return in a multi-line
  // box), so it is not offered to the form as a dialog key.
  virtual bool WantsKey(unsigned short key, TShiftState shift) const;

  // Focus notifications from the form.
  virtual void DoEnter();
  virtual void DoExit();
  // During DoEnter: the focus came from a mouse click.
  bool EnteredByMouse() const { return enteredByMouse_; }

  // The widget child peers are made in.
  QWidget* ClientPeer() const;

 protected:
  void WndProc(TMessage& message) override;
  void BoundsChanged(bool sizeChanged) override;
  void FontChanged() override;
  void ColorChanged() override;
  void VisibleChanged() override;
  // Places aligned children inside rect (the client rectangle), shrinking it.
  virtual void AlignControls(TRect& rect);

 private:
  friend class TControl;
  friend class TCustomForm;
  void UpdateTabOrder(int order);
  void ChildAlignChanged();

  std::vector<TControl*> controls_;
  std::vector<TWinControl*> tabList_;
  bool tabStop_ = false;
  int pendingTabOrder_ = -1;
  int alignLock_ = 0;
  bool aligning_ = false;
  bool realignHeld_ = false;
  bool enteredByMouse_ = false;
  bool destroying_ = false;
};

// Windowed and painted by the class itself (panels, grids).
class TCustomControl : public TWinControl {
  QV_DECLARE_CLASS(TCustomControl)
  explicit TCustomControl(TOwner owner);
};

// Registers every class of the platform (controls, forms, menus, the
// standard controls, their identifiers) and attaches controls and menu items
// read from a layout to what encloses them: the one place, called before any
// layout is read (Application->Initialize, every form's constructor). Idempotent.
void RegisterControlClasses();
