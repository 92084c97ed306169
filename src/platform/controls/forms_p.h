#pragma once
// Platform side of forms, the screen and the application: what the window
// system's events call. Not part of the program's API; only src/platform
// (and its tests) include it.

#include "platform/controls/controls_p.h"
#include "platform/controls/forms.h"

struct TFormPrivate {
  static void FocusFromPeer(TCustomForm* form, TWinControl* control, bool byMouse) {
    form->FocusFromPeer(control, byMouse);
  }
  static void PeerBoundsChanged(TCustomForm* form, int left, int top, int width, int height) {
    form->PeerBoundsChanged(left, top, width, height);
  }
  static bool CloseRequestedByPeer(TCustomForm* form) { return form->CloseRequestedByPeer(); }
  // The window manager's frame (caption included) and the menu bar's height.
  static void AdoptFrame(TCustomForm* form, int left, int top, int right, int bottom, int menu) {
    form->AdoptFrame(left, top, right, bottom, menu);
  }
  static bool WindowVisible(const TCustomForm* form) { return form->windowVisible_; }
  // The first form handed over becomes the application's main form.
  static void FormCreated(TCustomForm* form) { Application->FormCreated(form); }
  static void SetActiveForm(TCustomForm* form) { Screen->SetActiveForm(form); }
};
