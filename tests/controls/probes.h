#pragma once
// Small stand-in controls for testing the control base and forms without the
// concrete control classes: a container, a line edit, a push button, and a
// component that hooks its owner's messages from Loaded as a form extension would.
// Their peers (probes.cpp) are registered as a control class's peer is.

#include <string>
#include <vector>

#include "platform/controls/forms.h"

class TProbePanel : public TWinControl {
  QV_DECLARE_CLASS(TProbePanel)
  explicit TProbePanel(TOwner owner) : TWinControl(owner) {
    SetControlStyle(ControlStyle() | csAcceptsControls);
  }
};

class TProbeEdit : public TWinControl {
  QV_DECLARE_CLASS(TProbeEdit)
  explicit TProbeEdit(TOwner owner) : TWinControl(owner) {
    SetTabStop(true);
    SetBounds(0, 0, 80, 21);
  }
  std::string Text() const { return GetText(); }
};

class TProbeButton : public TWinControl {
  QV_DECLARE_CLASS(TProbeButton)
  explicit TProbeButton(TOwner owner) : TWinControl(owner) {
    SetTabStop(true);
    SetControlStyle(ControlStyle() & ~csClickEvents);
    SetBounds(0, 0, 75, 25);
  }
  // A focused push button takes an unshifted Return as a press.
  bool DialogKey(unsigned short key, TShiftState shift) override {
    if (key == VK_RETURN && shift == 0 && Focused()) {
      Click();
      return true;
    }
    return false;
  }
};

// Hooks its owner form's WindowProc when loaded and records what it sees.
class TProbeHook : public TComponent {
  QV_DECLARE_CLASS(TProbeHook)
  explicit TProbeHook(TOwner owner) : TComponent(owner) {}
  void Loaded() override;

  struct Seen {
    unsigned Msg;
    intptr_t WParam;
    intptr_t LParam;
    bool FormShowing;
  };
  std::vector<Seen> Messages;
  // Tracking sizes put into WM_GETMINMAXINFO when set (outer sizes).
  TPoint MinTrack{0, 0}, MaxTrack{0, 0};
  int Count(unsigned msg) const;

 private:
  TWindowHook hook_;
};

void RegisterProbeClasses();
