#pragma once
// Forms (top-level windows), the screen and the application object.
//
// Writing a form class:
//
//   // ui/form1.h
//   class TForm1 : public TForm {
//     QV_DECLARE_CLASS(TForm1)             // opens a public section
//     explicit TForm1(TOwner owner);
//     TLabel* lblChar1 = nullptr;          // one field per named component
//     void FormCreate(TObject* Sender);
//   };
//   extern TForm1* Form1;
//
//   // ui/form1.cpp
//   TForm1* Form1 = nullptr;
//   TClass TForm1::StaticClass() {
//     static const TClassInfo info =
//         TClassBuilder<TForm1>("TForm1", TForm::StaticClass()).Build();
//     return &info;
//   }
//   TForm1::TForm1(TOwner owner) : TForm(owner) {
//     PublishField("lblChar1", &lblChar1);
//     PublishMethod("FormCreate", TNotifyEvent([this](TObject* s) { FormCreate(s); }));
//     RegisterProgramClasses();        // ui/classes.h: every class a layout
//                                      // may name, the sizer's included
//     InitializeForm("Form1.layout");  // reads the embedded layout, fires
//   }                                  // OnCreate through the funnel, shows
//                                      // the form if the layout says Visible
//
//   Every named object of the layout needs its PublishField, and every
//   PublishField an object: otherwise InitializeForm raises EReadError naming
//   the layout, the line and the object or field ("Form1.layout, line 133:
//   object lblChar3: TLabel has no published field lblChar3 in TForm1"), as
//   it does for a handler the form does not publish.
//
//   // ui/Form1.layout, embedded by the build (every ui/*.layout)
//   object Form1: TForm1
//     ClientHeight = 329
//     ...
//     object lblChar1: TLabel
//       ...
//     end
//   end
//
//   // program entry (app/main.cpp)
//   EnsureApplication();
//   Application->Initialize(argc, argv);
//   RegisterProgramClasses();
//   Application->CreateForm(Form1);   // the first form made is MainForm
//   Application->Run();
//
//   # src/CMakeLists.txt: the program links qv_qt, the Qt side, which is in
//   # place before main runs; Initialize makes the Qt application and
//   # connects to it (the real services, the controls' peers). A program
//   # linked without it runs its forms headless: no windows, no widgets.
//   target_link_libraries(<program> PRIVATE qv_ui qv_qt ...)
//
// Inside OnCreate of a form made by CreateForm, the reference (Form1) is
// already set. Bounds of a form are outer bounds (frame, caption and menu bar
// included); ClientWidth/ClientHeight are the area below the menu bar.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/services/dialogs.h"

class TMainMenu;  // menus.h
class TFormPeer;  // peer_p.h

enum TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter
};
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = unsigned;
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

// Modal results (mrNone, mrOk, mrCancel...) come with the message boxes.

// A form's scroll bar settings (only visibility matters here).
class TControlScrollBar : public TPersistent {
  QV_DECLARE_CLASS(TControlScrollBar)
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  int Range() const { return range_; }
  void SetRange(int r) { range_ = r; }
  void Assign(const TPersistent* source) override;

 private:
  bool visible_ = true;
  int range_ = 0;
};

class TCustomForm : public TWinControl {
  QV_DECLARE_CLASS(TCustomForm)
  explicit TCustomForm(TOwner owner);
  ~TCustomForm() override;

  std::string Caption() const { return GetText(); }
  void SetCaption(const std::string& c) { SetText(c); }

  TRect ClientRect() const override;
  void SetClientWidth(int v) override;
  void SetClientHeight(int v) override;
  void SetBounds(int left, int top, int width, int height) override;
  // Frame, caption and menu bar around the client area.
  TRect NonClientMargins() const;

  TPosition Position() const { return position_; }
  void SetPosition(TPosition p) { position_ = p; }
  // Where a window of this outer size goes when its Position asks for
  // centring (on the screen's work area, or on the main form for
  // poMainFormCenter); false, and nothing set, for the other positions.
  bool CentredPlace(int width, int height, int& left, int& top) const;
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle s);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons b);
  TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState s);
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int v) { pixelsPerInch_ = v; }
  bool Scaled() const { return scaled_; }
  void SetScaled(bool v) { scaled_ = v; }
  int TextHeight() const { return textHeight_; }
  void SetTextHeight(int v) { textHeight_ = v; }
  bool OldCreateOrder() const { return oldCreateOrder_; }
  void SetOldCreateOrder(bool v) { oldCreateOrder_ = v; }
  TControlScrollBar* HorzScrollBar() const { return horz_.get(); }
  void SetHorzScrollBar(TControlScrollBar* s) { horz_->Assign(s); }
  TControlScrollBar* VertScrollBar() const { return vert_.get(); }
  void SetVertScrollBar(TControlScrollBar* s) { vert_->Assign(s); }
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool v) { keyPreview_ = v; }
  TIcon* Icon() const { return icon_.get(); }
  void SetIcon(TIcon* icon);

  template <class M = TMainMenu>
  M* Menu() const {
    return static_cast<M*>(menu_);
  }
  template <class M>
  void SetMenu(M* menu) {
    SetMenuComponent(menu);
  }
  void SetMenu(std::nullptr_t) { SetMenuComponent(nullptr); }
  TComponent* MenuComponent() const { return menu_; }
  // Raises EPropertyError for a component that is not a TMainMenu.
  void SetMenuComponent(TComponent* menu);
  // The main menu's items changed: rebuild the menu bar.
  void MenuChanged();

  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* control);
  // This form is the program's active window.
  bool Active() const;

  int ModalResult() const { return modalResult_; }
  void SetModalResult(int r) { modalResult_ = r; }

  void SetVisible(bool v) override;
  bool Showing() const override;
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // OnCloseQuery, then OnClose; hides (or what the action says). Closing the
  // main form ends the application; closing a modal form sets mrCancel.
  void Close();
  // Runs a nested loop until ModalResult is not mrNone; hides the form and
  // gives the activation back to the window that had it.
  int ShowModal();
  bool Modal() const { return modal_; }
  void SetFocus() override;
  void Release();

  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;
  bool DialogKey(unsigned short key, TShiftState shift) override;
  bool DoMouseWheel(TShiftState shift, int steps, TPoint mousePos) override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

 protected:
  // Reads the layout, fires OnCreate (exceptions go to the error box), shows
  // the form if Visible.
  void InitializeForm(const std::string& layoutName);
  // The same from layout text.
  void InitializeFormText(const std::string& layoutText);
  // OnCloseQuery's answer.
  virtual bool CloseQuery();
  virtual void DoCreate();
  virtual void DoShow();
  virtual void DoHide();
  void WndProc(TMessage& message) override;

 private:
  friend class TControl;
  friend class TWinControl;
  friend class TApplication;
  friend class TScreen;
  friend struct TFormPrivate;
  // The window system's side (forms_p.h).
  void Activate();    // became the program's active form: WM_ACTIVATE
  void Deactivate();  // another form of the program became active
  // The player resized or moved the window; outer bounds from the window system.
  void PeerBoundsChanged(int left, int top, int width, int height);
  // The close box or Alt+F4: WM_CLOSE. Always false: the model hides the
  // window itself when the close goes ahead.
  bool CloseRequestedByPeer();
  // Asks WM_GETMINMAXINFO and applies the tracking sizes to the window.
  MINMAXINFO QueryMinMaxInfo();
  void ApplyMinMaxInfo();
  // Sets the control that had the focus from the peer side.
  void FocusFromPeer(TWinControl* control, bool byMouse);
  // Screen size changed: WM_DISPLAYCHANGE.
  void DisplayChanged(int width, int height);
  void NextDlgCtl(const TMessage& message);
  void ShowWindow();
  void HideWindow();
  void FinishCreate();
  bool CloseModal();
  void RunModalLoop();
  // The window itself, through the form's peer (peer_p.h); nothing while
  // the form has none.
  TFormPeer* FormPeer() const;
  void ShowPeerWindow();
  void HidePeerWindow();
  void FocusPeer(TWinControl* control);
  void ActivatePeerWindow();
  // The window manager's frame before the window is first mapped; once it
  // is shown, the peer learns the frame and menu bar height from the window.
  void LearnFrameBeforeShow();
  // Takes a new frame around the same client area: the outer size follows
  // quietly, for a frame is no resize of what the program lays out.
  void AdoptFrame(int left, int top, int right, int bottom, int menuHeight);
  void Position1stShow();
  int CaptionHeight() const;
  int FrameWidth() const;
  int MenuBarHeight() const;
  void ApplyPendingClientSize();

  TPosition position_ = poDesigned;
  TFormBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  TWindowState windowState_ = wsNormal;
  int pixelsPerInch_ = 96;
  bool scaled_ = true;
  int textHeight_ = 13;
  bool oldCreateOrder_ = false;
  std::unique_ptr<TControlScrollBar> horz_, vert_;
  bool keyPreview_ = false;
  std::unique_ptr<TIcon> icon_;
  TComponent* menu_ = nullptr;
  TWinControl* activeControl_ = nullptr;
  int modalResult_ = mrNone;
  bool modal_ = false;
  bool shownOnce_ = false;
  bool windowVisible_ = false;
  int pendingClientWidth_ = -1, pendingClientHeight_ = -1;
  // Non-client sizes the window system reported (-1: use our defaults).
  int realFrameLeft_ = -1, realFrameTop_ = -1, realFrameRight_ = -1, realFrameBottom_ = -1;
  int realMenuHeight_ = -1;
  bool closing_ = false;
};

class TForm : public TCustomForm {
  QV_DECLARE_CLASS(TForm)
  explicit TForm(TOwner owner);
};

// ------------------------------------------------------------------- TScreen

class TScreen : public TComponent {
  QV_DECLARE_CLASS(TScreen)
  explicit TScreen(TOwner owner);
  ~TScreen() override;

  // Logical size of the primary screen (or the override).
  int Width() const;
  int Height() const;
  // The part of the screen that windows may take (without docks and panels);
  // the whole pretend screen under an override.
  TRect WorkAreaRect() const;
  int PixelsPerInch() const;
  // For tests: a pretend screen size; forms that are shown get
  // WM_DISPLAYCHANGE. ClearScreenSizeOverride goes back to the real size.
  void SetScreenSizeOverride(int width, int height);
  void ClearScreenSizeOverride();

  TCustomForm* ActiveForm() const { return activeForm_; }
  TWinControl* ActiveControl() const;
  int FormCount() const { return static_cast<int>(forms_.size()); }
  TCustomForm* Forms(int index) const { return forms_.at(index); }
  // The form a message box belongs to: the one that was active when the box
  // opened (a modal form, or the main window), else the main window.
  TCustomForm* BoxOwner() const;

 private:
  friend class TCustomForm;
  friend class TApplication;
  friend struct TFormPrivate;
  // Form bookkeeping and activation (forms_p.h).
  void AddForm(TCustomForm* form);
  void RemoveForm(TCustomForm* form);
  // Makes form the program's active form, firing OnDeactivate/OnActivate.
  void SetActiveForm(TCustomForm* form);
  // Called when the real screen geometry changed.
  void RealScreenChanged();
  // The active form went away: the most recently active shown form follows.
  void ActivateNextAfterHide(TCustomForm* hidden);
  // Around every message box. A box takes the activation and gives it back
  // when it closes; the application's error box gives it back silently.
  void ModalBoxOpening();
  void ModalBoxClosed();
  bool InModalBox() const;
  void BroadcastDisplayChange();
  std::vector<TCustomForm*> forms_;
  std::vector<TCustomForm*> history_;  // activation order, latest last
  std::vector<TCustomForm*> savedForBox_;
  TCustomForm* activeForm_ = nullptr;
  int overrideWidth_ = 0, overrideHeight_ = 0;
  int lastWidth_ = 0, lastHeight_ = 0;
};

extern TScreen* Screen;

// -------------------------------------------------------------- TApplication

using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

class TApplication : public TComponent {
  QV_DECLARE_CLASS(TApplication)
  explicit TApplication(TOwner owner);
  ~TApplication() override;

  // Starts the platform: the Qt application (unless one runs already; the
  // arguments go to it, so that Qt's own options work) and the classes that
  // layouts name.
  void Initialize();
  void Initialize(int& argc, char** argv);
  std::string Title() const { return title_; }
  void SetTitle(const std::string& t);
  std::string HelpFile() const { return helpFile_; }
  void SetHelpFile(const std::string& f) { helpFile_ = f; }
  std::string ExeName() const;
  // The icon of every window that has none of its own, message boxes and
  // the help viewer included.
  TIcon* Icon() const { return icon_.get(); }

  // Creates a form owned by the application; the reference is set before the
  // form's OnCreate runs. The first form created becomes MainForm.
  template <class T>
  void CreateForm(T*& ref) {
    ref = nullptr;
    T* form = nullptr;
    {
      TFlagGuard<std::function<void(TCustomForm*)>> pending(
          pendingRef_, [&ref](TCustomForm* f) { ref = static_cast<T*>(f); });
      form = new T(this);
    }
    ref = form;
    FormCreated(form);
  }
  TCustomForm* MainForm() const { return mainForm_; }

  // The message loop, until Terminate.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  // True from the start of Run until its loop has ended.
  bool Running() const { return running_; }

  // The program is ended from outside while it runs: a signal, the desktop
  // session ending, the display going away. Nobody is there to answer, so
  // from here on boxes go to standard error (dialogs.h). OnEndSession runs
  // once, to save what a close by the player would save, without asking;
  // then open boxes are dismissed (unless the display is gone) and every
  // loop ends, so that Run returns. `why` is written to standard error; the
  // program's exit status is then ExitStatus(). Repeats do nothing.
  void EndSession(int exitStatus, const std::string& why, bool displayGone = false);
  bool SessionEnding() const { return sessionEnding_; }
  int ExitStatus() const { return exitStatus_; }
  TNotifyEvent OnEndSession;
  void ProcessMessages();
  // Runs the loop until done() or Terminate (modal windows use it).
  void RunUntil(const std::function<bool()>& done);

  // Inside a catch block: shows the current exception in the error box
  // (EAbort is silent), or hands it to OnException if assigned. Never throws:
  // when the handler or the box fails, the error goes to standard error and,
  // if the box can still be shown, into the plain error box.
  void HandleException(TObject* Sender) noexcept;
  // The standard error box: the message, the title as caption, error icon, OK.
  void ShowException(const std::exception& e);
  TExceptionEvent OnException;

  std::string Hint() const { return hint_; }
  // Fires OnHint whenever the text changes.
  void SetHint(const std::string& h);
  TNotifyEvent OnHint;
  // Called when the program falls idle: the hint of the control under the
  // mouse pointer (or its nearest parent with one). Menus suspend it.
  void UpdateIdleHint();
  void SetMenuOpen(bool open) { menuOpen_ = open; }
  bool MenuOpen() const { return menuOpen_; }

  void Minimize();
  void Restore();
  TNotifyEvent OnMinimize;
  TNotifyEvent OnRestore;
  // The main window was minimized or restored by the window system.
  void MainWindowStateChanged(TWindowState state);

  bool HelpCommand(int command, intptr_t data);

 private:
  friend class TCustomForm;
  friend class TScreen;
  friend struct TFormPrivate;
  // The first form created becomes the main form (forms_p.h).
  void FormCreated(TCustomForm* form);
  // The reference CreateForm is filling, handed over by InitializeForm.
  void TakePendingReference(TCustomForm* form);
  // True while the standard error box is open.
  bool ShowingErrorBox() const { return errorBoxDepth_ > 0; }
  // Connects to the window system: its services and peers, screen change
  // notifications, no quit on the last window closed.
  void ConnectPlatform();
  // Hands the icon to the window system's default for the program's windows.
  void IconChanged();
  std::unique_ptr<TIcon> icon_;
  std::string title_;
  std::string helpFile_;
  TCustomForm* mainForm_ = nullptr;
  bool terminated_ = false;
  bool running_ = false;
  bool sessionEnding_ = false;
  int exitStatus_ = 0;
  std::string hint_;
  bool menuOpen_ = false;
  int errorBoxDepth_ = 0;
  bool minimized_ = false;
  std::function<void(TCustomForm*)> pendingRef_;
};

extern TApplication* Application;

// Makes Application and Screen if they do not exist yet (tests create forms
// without Initialize).
void EnsureApplication();
