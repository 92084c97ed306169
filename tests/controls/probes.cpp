#include "controls/probes.h"

#include <algorithm>

TClass TProbePanel::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TProbePanel>("TProbePanel", TWinControl::StaticClass()).Creatable().Build();
  return &info;
}

TClass TProbeEdit::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TProbeEdit>("TProbeEdit", TWinControl::StaticClass()).Creatable().Build();
  return &info;
}

TClass TProbeButton::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TProbeButton>("TProbeButton", TWinControl::StaticClass()).Creatable().Build();
  return &info;
}

TClass TProbeHook::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TProbeHook>("TProbeHook", TComponent::StaticClass()).Creatable().Build();
  return &info;
}

void TProbeHook::Loaded() {
  TComponent::Loaded();
  auto* form = dynamic_cast<TCustomForm*>(Owner());
  if (!form) return;
  form->HandleNeeded();
  hook_.Install(form, [this, form](TMessage& m) {
    Messages.push_back({m.Msg, m.WParam, m.LParam, form->Showing()});
    if (m.Msg == WM_GETMINMAXINFO && MinTrack.X > 0) {
      auto* mmi = reinterpret_cast<MINMAXINFO*>(m.LParam);
      mmi->ptMinTrackSize = MinTrack;
      mmi->ptMaxTrackSize = MaxTrack;
    }
    hook_.CallPrevious(m);
  });
}

int TProbeHook::Count(unsigned msg) const {
  return static_cast<int>(std::count_if(Messages.begin(), Messages.end(),
                                        [msg](const Seen& s) { return s.Msg == msg; }));
}

void RegisterProbeClasses() {
  RegisterControlClasses();
  static const bool done = [] {
    RegisterClass(TProbePanel::StaticClass());
    RegisterClass(TProbeEdit::StaticClass());
    RegisterClass(TProbeButton::StaticClass());
    RegisterClass(TProbeHook::StaticClass());
    return true;
  }();
  (void)done;
}
