// The component itself: published properties, the stored design metrics,
// construction, loading, notifications and the sizing states.
#include "sizer/sizer.h"

#include <algorithm>

#include "platform/core/streaming.h"

// Built once by a function-local static initializer on the first call; every later call returns
// that same description: a creatable class under TComponent with thirteen published properties and
// four events.
TClass TSizer::StaticClass() {
  static const TClassInfo info = [] {
    TClassBuilder<TSizer> b("TSizer", TComponent::StaticClass());
    b.Creatable();
    // Every value is written, whatever it holds: none has a stored default.
    b.Bool("Enabled", &TSizer::Enabled, &TSizer::SetEnabled)
        .AlwaysStored()
        .Enum("ExceptionAction", "TExceptionAction", {"eaNone", "eaIgnoreClass", "eaIgnoreControl"},
              &TSizer::ExceptionAction, &TSizer::SetExceptionAction)
        .AlwaysStored()
        .Enum("GridColumnSizing", "TGridColumns",
              {"gcSizeAllColumns", "gcSizeByDefaults", "gcNoColumnSizing"},
              &TSizer::GridColumnSizing, &TSizer::SetGridColumnSizing)
        .AlwaysStored()
        .Enum("GridRowSizing", "TGridRows", {"grSizeAllRows", "grSizeByDefaults", "grNoRowSizing"},
              &TSizer::GridRowSizing, &TSizer::SetGridRowSizing)
        .AlwaysStored()
        .Bool("MinimumSize", &TSizer::MinimumSize, &TSizer::SetMinimumSize)
        .AlwaysStored()
        .Bool("NavigateOnEnter", &TSizer::NavigateOnEnter, &TSizer::SetNavigateOnEnter)
        .AlwaysStored()
        .Bool("OverrideParentFont", &TSizer::OverrideParentFont, &TSizer::SetOverrideParentFont)
        .AlwaysStored()
        .Bool("PerformAssertions", &TSizer::PerformAssertions, &TSizer::SetPerformAssertions)
        .AlwaysStored()
        .Bool("ShowAssertionFailures", &TSizer::ShowAssertionFailures,
              &TSizer::SetShowAssertionFailures)
        .AlwaysStored()
        .Bool("StretchFonts", &TSizer::StretchFonts, &TSizer::SetStretchFonts)
        .AlwaysStored()
        .Bool("StretchImages", &TSizer::StretchImages, &TSizer::SetStretchImages)
        .AlwaysStored()
        .Bool("StretchOnResize", &TSizer::StretchOnResize, &TSizer::SetStretchOnResize)
        .AlwaysStored()
        .Bool("ThreadProcessing", &TSizer::ThreadProcessing, &TSizer::SetThreadProcessing)
        .AlwaysStored()
        .Event("AfterSize", "TNotifyEvent", &TSizer::AfterSize)
        .Event("BeforeSize", "TBeforeSizeEvent", &TSizer::BeforeSize)
        .Event("OnAssertionFailure", "TAssertionFailureEvent", &TSizer::OnAssertionFailure)
        .Event("OnResolutionChange", "TNotifyEvent", &TSizer::OnResolutionChange);
    return b.Build();
  }();
  return &info;
}

void RegisterSizerClasses() {
  // The static initializer runs RegisterClass on the first call only, so each constructor may call
  // this; the cast below just marks done as used.
  static const bool done = [] {
    RegisterClass(TSizer::StaticClass());
    return true;
  }();
  (void)done;
}

TSizer::TSizer(TOwner owner) : TComponent(owner) {
  SetListenToOwner(true);  // controls come and go on the window
  RegisterSizerClasses();
}

// The owner gets its key-press handler and message chain back before the pending jobs, records and
// ignore list are freed.
TSizer::~TSizer() {
  ReleaseKeyPress();
  UnhookWindow();
  pendingJobs_.clear();
  ClearAttributes();
  exceptionList_.clear();
}

TCustomForm* TSizer::OwnerForm() const {
  return ClassCast<TCustomForm>(Owner());
}

void TSizer::SetEnabled(bool v) {
  // Without a layout designer there is nothing more to do here: the window
  // hook and the passes read the flag.
  enabled_ = v;
}

void TSizer::SetStretchFonts(bool v) {
  // Setting the current value again does nothing. Turning fonts on outside loading also turns on
  // StretchOnResize, while during loading the stored StretchOnResize stays as read. Turning fonts
  // off never changes it.
  if (v == stretchFonts_) return;
  if (!HasState(csLoading) && v) stretchOnResize_ = true;
  stretchFonts_ = v;
}

// Each of the nine design metrics goes into the layout as a one-integer list under its own name,
// and a pointer to member lets one reader and writer pair serve them all.
void TSizer::DefineProperties(TFiler* filer) {
  TComponent::DefineProperties(filer);
  struct Metric {
    const char* name;
    int TSizer::*field;
  };
  static const Metric kMetrics[] = {
      {"ScreenWidth", &TSizer::ScreenWidth},
      {"ScreenHeight", &TSizer::ScreenHeight},
      {"OriginalFormWidth", &TSizer::OriginalFormWidth},
      {"OriginalFormHeight", &TSizer::OriginalFormHeight},
      {"OriginalFormLeft", &TSizer::OriginalFormLeft},
      {"OriginalFormTop", &TSizer::OriginalFormTop},
      {"OriginalFormPPI", &TSizer::OriginalFormPPI},
      {"OriginalClientWidth", &TSizer::OriginalClientWidth},
      {"OriginalClientHeight", &TSizer::OriginalClientHeight},
  };
  for (const Metric& m : kMetrics) {
    // Copied into a local because a lambda capture list can name only variables, not a member of
    // m.
    int TSizer::*field = m.field;
    // The last argument decides whether the metric is written. Only values above zero are, so an
    // OriginalFormPPI of 0 is left out and reads back as the member default of 0.
    filer->DefineProperty(
        m.name,
        [this, field](TReader* r) {
          r->ReadListBegin();
          this->*field = r->ReadInteger();
          r->ReadListEnd();
        },
        [this, field](TWriter* w) {
          w->WriteListBegin();
          w->WriteInteger(this->*field);
          w->WriteListEnd();
        },
        this->*field > 0);
  }
}

// Runs once the layout has been read, so the design metrics hold their stored values. Records and
// ignore-list entries from any earlier capture are dropped before the new one.
void TSizer::Loaded() {
  TComponent::Loaded();
  ClearAttributes();
  exceptionList_.clear();
  layoutCaptured_ = false;
  if (TCustomForm* form = OwnerForm()) {
    savedWindowState_ = form->WindowState();
    // A default-placed window takes its design size. One where the system picks only the size is
    // switched to the system picking only the position, so the design size stays.
    if (form->Position() == poDefault) {
      form->SetHeight(OriginalFormHeight);
      form->SetWidth(OriginalFormWidth);
    } else if (form->Position() == poDefaultSizeOnly) {
      form->SetPosition(poDefaultPosOnly);
    }
    // The initial fit works at the design size; the window is maximized
    // again at its end.
    if (savedWindowState_ == wsMaximized) {
      form->SetWindowState(wsNormal);
      form->SetHeight(OriginalFormHeight);
      form->SetWidth(OriginalFormWidth);
    }
  }
  // With ThreadProcessing, preparing and capturing wait as a tmInitialize job behind the window's
  // pending messages. Otherwise they run now, at the design size set above. The hook goes on
  // either way.
  if (threadProcessing_) {
    DeferJob(tmInitialize);
  } else if (auto* window = OwnerControl()) {
    PrepareControls(window);
    CaptureLayout();
  }
  HookWindow();
}

void TSizer::Notification(TComponent* component, TOperation operation) {
  // When this component itself goes, the owner's OnResize is cleared, whatever handler it holds,
  // and the key-press handler is given back. For any other component its records are dropped, but
  // its ignore-list entries stay.
  if (operation == opRemove) {
    if (component == this) {
      if (auto* window = OwnerControl()) window->OnResize = nullptr;
      ReleaseKeyPress();
    } else {
      DropAttributesOf(component);
    }
  } else if (operation == opInsert && layoutCaptured_) {
    // A control made after the capture follows its parent's (scaled) font.
    if (auto* control = ClassCast<TWinControl>(component))
      if (!control->ParentFont()) control->SetParentFont(true);
  }
  TComponent::Notification(component, operation);
}

// Asking for the current state again returns true and fires no event. BeforeSize is asked only
// before ssResolutionSizing or ssSizing. A veto leaves the state at ssIdle and skips AfterSize,
// which fires only on reaching ssResolutionSized or ssSized.
bool TSizer::ChangeState(TSizingState state) {
  if (state == sizingState_) return true;
  if ((state == ssResolutionSizing || state == ssSizing) && BeforeSize) {
    // Starts true, so a handler that leaves it alone allows the pass.
    bool allow = true;
    BeforeSize(this, allow);
    if (!allow) {
      sizingState_ = ssIdle;
      return false;
    }
  }
  sizingState_ = state;
  if ((state == ssResolutionSized || state == ssSized) && AfterSize) AfterSize(this);
  return true;
}

bool TSizer::ResolutionChanged() const {
  return Screen->Height() != ScreenHeight || Screen->Width() != ScreenWidth;
}

// The last-seen form and client sizes go back to the base sizes, so later comparisons start from
// the state after the initial fit.
void TSizer::ResetLastSize() {
  lastFormWidth_ = baseFormWidth_;
  lastFormHeight_ = baseFormHeight_;
  lastClientWidth_ = baseClientWidth_;
  lastClientHeight_ = baseClientHeight_;
}

void TSizer::LockUpdates(bool on) {
  updateLocked_ = on;
  // Unlocking always passes nullptr, even when no lock was taken. Locking only sets the flag while
  // the form is missing or has no handle yet.
  if (!on) {
    LockWindowUpdate(nullptr);
    return;
  }
  TCustomForm* form = OwnerForm();
  if (form && form->HandleAllocated()) LockWindowUpdate(form->Handle());
}
