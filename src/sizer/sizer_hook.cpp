// The owner window's messages, the initial fit, scheduling of resize passes
// and Enter navigation.
//
// For now the component only remembers the window's procedure and runs the
// initial fit and resize passes when asked; routing the window's messages
// through WindowHook, deferring jobs to the event loop and taking over the
// window's key presses come with the window hook.
#include "sizer/sizer.h"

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
  if (auto* window = dynamic_cast<TControl*>(Sizer->Owner())) Sizer->PrepareControls(window);
  Sizer->CaptureLayout();
  Sizer->FitAndCapture();
}

void TSizerThread::DoResize() {
  Sizer->ResizePass();
}

void TSizerThread::ThreadDone() {
  Sizer->threadActive_ = false;
  if (Sizer->updateLocked_) Sizer->LockUpdates(false);
  if (auto* window = dynamic_cast<TControl*>(Sizer->Owner())) window->Invalidate();
}

void TSizer::StartThread(TSizerThreadMode mode) {
  TSizerThread job(this, mode);
  job.Execute();
  job.ThreadDone();
}

void TSizer::HookWindow() {
  auto* window = dynamic_cast<TControl*>(Owner());
  if (!window || hook_.Installed()) return;
  hook_.Install(window, [this](TMessage& m) { WindowHook(m); });
}

void TSizer::UnhookWindow() {
  hook_.Remove();
}

void TSizer::WindowHook(TMessage& message) {
  hook_.CallPrevious(message);
}

void TSizer::FitAndCapture() {
  if (ResolutionChanged() && enabled_) FitToResolution();
  CaptureLayout();
  layoutCaptured_ = true;
  if (auto* window = dynamic_cast<TControl*>(Owner())) {
    baseFormWidth_ = window->Width();
    baseFormHeight_ = window->Height();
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
    StartThread(tmResize);
  else
    ResizePass();
}

void TSizer::SetNavigateOnEnter(bool v) {
  navigateOnEnter_ = v;
}

void TSizer::EnterKeyPress(TObject* Sender, char& Key) {
  if (savedKeyPress_) savedKeyPress_(Sender, Key);
}
