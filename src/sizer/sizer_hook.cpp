// The owner window's messages, the initial fit, scheduling of resize passes
// and Enter navigation.
//
// The component sits in the owner's chain of message handlers, so it sees
// each message before the window's own handling and always passes it on.
#include <algorithm>

#include "sizer/sizer.h"

namespace {

// A job's queued message, in the program's private message range, so that no
// window of the toolkit takes it for one of its own.
constexpr unsigned WM_SIZERJOB = 0x8000 + 0x51;

// The key-press handler we put on the owner; its type tells it apart from
// whatever handler the owner may get later.
struct TEnterKeyHandler {
  TSizer* Sizer;
  void operator()(TObject* Sender, char& Key) const { Sizer->EnterKeyPress(Sender, Key); }
};

bool OursOn(const TWinControl* window, const TSizer* sizer) {
  const auto* handler = window->OnKeyPress.target<TEnterKeyHandler>();
  return handler && handler->Sizer == sizer;
}

}  // namespace

// ----------------------------------------------------------- deferred jobs

TSizerThread::TSizerThread(TSizer* sizer, TSizerThreadMode mode) : Sizer(sizer), Mode(mode) {
  Sizer->threadActive_ = true;
}

void TSizerThread::Execute() {
  if (Mode == tmInitialize)
    DoInitialize();
  else
    DoResize();
}

void TSizerThread::DoInitialize() {
  if (auto* window = Sizer->OwnerControl()) Sizer->PrepareControls(window);
  Sizer->CaptureLayout();
  Sizer->FitAndCapture();
}

void TSizerThread::DoResize() {
  Sizer->ResizePass();
}

void TSizerThread::ThreadDone() {
  Sizer->threadActive_ = false;
  if (Sizer->updateLocked_) Sizer->LockUpdates(false);
  if (auto* window = Sizer->OwnerControl()) window->Invalidate();
}

void TSizer::DeferJob(TSizerThreadMode mode) {
  static uint64_t lastTicket = 0;
  auto job = std::make_unique<TSizerThread>(this, mode);
  auto* window = OwnerWindow();
  if (!window) {
    job->Execute();
    job->ThreadDone();
    return;
  }
  job->Ticket = ++lastTicket;
  const uint64_t ticket = job->Ticket;
  pendingJobs_.push_back(std::move(job));
  // Arrives through WindowHook; dropped with the window if it goes first.
  PostMessage(window, WM_SIZERJOB, 0, static_cast<intptr_t>(ticket));
}

void TSizer::RunDeferredJob(uint64_t ticket) {
  auto it = std::find_if(pendingJobs_.begin(), pendingJobs_.end(),
                         [ticket](const auto& job) { return job->Ticket == ticket; });
  if (it == pendingJobs_.end()) return;
  std::unique_ptr<TSizerThread> job = std::move(*it);
  pendingJobs_.erase(it);
  // The job ends whatever happens to its work; a failure goes on to the
  // platform's report.
  try {
    job->Execute();
  } catch (...) {
    job->ThreadDone();
    throw;
  }
  job->ThreadDone();
}

// ------------------------------------------------------------------- hook

void TSizer::HookWindow() {
  auto* window = OwnerControl();
  if (!window || hook_.Installed()) return;
  hook_.Install(window, [this](TMessage& m) { WindowHook(m); });
}

void TSizer::UnhookWindow() {
  hook_.Remove();
}

void TSizer::WindowHook(TMessage& message) {
  // Without a layout designer there are no design-time metrics to follow:
  // in design mode the messages only pass.
  if (message.Msg == WM_SIZERJOB) {
    RunDeferredJob(static_cast<uint64_t>(message.LParam));
  } else if (!HasState(csDesigning)) {
    switch (message.Msg) {
      case WM_DISPLAYCHANGE:
        FitAndCapture();
        if (OnResolutionChange) OnResolutionChange(this);
        break;
      case WM_GETMINMAXINFO:
        // The fit itself may take the window below its old base size.
        if (minimumSize_ && sizingState_ != ssResolutionSizing && message.LParam) {
          auto* info = reinterpret_cast<MINMAXINFO*>(message.LParam);
          info->ptMinTrackSize = TPoint{baseFormWidth_, baseFormHeight_};
          // The base is the client area after the fit; the frame around it is
          // the window manager's of now, so that a frame learned or changed
          // later never moves the minimum.
          if (auto* window = OwnerControl(); window && baseClientWidth_ > 0)
            info->ptMinTrackSize =
                TPoint{baseClientWidth_ + window->Width() - window->ClientWidth(),
                       baseClientHeight_ + window->Height() - window->ClientHeight()};
          const TRect work = Screen->WorkAreaRect();
          info->ptMaxTrackSize = TPoint{work.Width(), work.Height()};
        }
        break;
      case WM_SHOWWINDOW:
        // A pending initial job does the fit itself.
        if (message.WParam == 1 && sizingState_ == ssCreated && !threadActive_) FitAndCapture();
        break;
      case WM_SIZE:
        // Our own fits, passes and restores resize the window too.
        if (stretchOnResize_ && sizingState_ != ssResolutionSizing &&
            sizingState_ != ssResolutionSized && sizingState_ != ssSizing &&
            sizingState_ != ssRestoring && sizingState_ != ssCreated)
          HandleResize();
        if (sizingState_ == ssResolutionSized) ChangeState(ssIdle);
        break;
      default:
        break;
    }
  }
  hook_.CallPrevious(message);
}

// ------------------------------------------------------- fit and passes

void TSizer::FitAndCapture() {
  if (ResolutionChanged() && enabled_) FitToResolution();
  CaptureLayout();
  layoutCaptured_ = true;
  if (auto* window = OwnerControl()) {
    baseFormWidth_ = window->Width();
    baseFormHeight_ = window->Height();
    baseClientWidth_ = window->ClientWidth();
    baseClientHeight_ = window->ClientHeight();
  }
  ResetLastSize();
  ChangeState(ssIdle);
  // Maximizing produces a size message and so a pass from the base size.
  if (savedWindowState_ == wsMaximized)
    if (TCustomForm* form = OwnerForm()) form->SetWindowState(wsMaximized);
}

void TSizer::HandleResize() {
  if (!enabled_) return;
  if (Owner())
    StartResizePass();
  else
    ChangeState(ssIdle);
}

void TSizer::StartResizePass() {
  if (threadProcessing_)
    DeferJob(tmResize);
  else
    ResizePass();
}

// ------------------------------------------------------- Enter navigation

void TSizer::SetNavigateOnEnter(bool v) {
  if (v == navigateOnEnter_) return;
  navigateOnEnter_ = v;
  if (HasState(csDesigning)) return;
  auto* window = OwnerWindow();
  if (!window) return;
  if (v) {
    savedKeyPress_ = window->OnKeyPress;
    window->OnKeyPress = TEnterKeyHandler{this};
    // The window sees each typed character before the focused control does.
    if (TCustomForm* form = OwnerForm()) form->SetKeyPreview(true);
  } else {
    window->OnKeyPress = savedKeyPress_;
  }
}

void TSizer::EnterKeyPress(TObject* Sender, char& Key) {
  if (Key == '\r') {
    Key = '\0';
    // Negative while Shift is held; 1 only reports its toggle.
    const short shift = GetKeyState(VK_SHIFT);
    const bool forward = shift == 0 || shift == 1;
    if (auto* window = OwnerWindow()) PostMessage(window, WM_NEXTDLGCTL, forward ? 0 : 1, 0);
  }
  if (savedKeyPress_) savedKeyPress_(Sender, Key);
}

void TSizer::ReleaseKeyPress() {
  // A window on its way out keeps what it has: its handlers are never
  // called again, and its parts may already be gone.
  auto* window = OwnerWindow();
  if (window && !window->HasState(csDestroying) && OursOn(window, this))
    window->OnKeyPress = savedKeyPress_;
}
