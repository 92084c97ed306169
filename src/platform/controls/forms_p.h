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
  // The window manager's frame (caption included) and the menu bar's height
  // (-1: as it is).
  static void AdoptFrame(TCustomForm* form, int left, int top, int right, int bottom, int menu) {
    form->AdoptFrame(left, top, right, bottom, menu);
  }
  static bool WindowVisible(const TCustomForm* form) { return form->windowVisible_; }
  // The form's place on showing, worked out again (its frame has changed).
  static void PlaceAgain(TCustomForm* form) { form->Position1stShow(); }
  // The frame the form holds now is this one (-1: our defaults).
  static bool HasFrame(const TCustomForm* form, int left, int top, int right, int bottom,
                       int menu) {
    return left == form->realFrameLeft_ && top == form->realFrameTop_ &&
           right == form->realFrameRight_ && bottom == form->realFrameBottom_ &&
           (menu < 0 || menu == form->realMenuHeight_);
  }
  static bool FrameKnown(const TCustomForm* form) { return form->realFrameLeft_ >= 0; }
  static int MenuBarHeight(const TCustomForm* form) { return form->MenuBarHeight(); }
  static MINMAXINFO QueryMinMaxInfo(TCustomForm* form) { return form->QueryMinMaxInfo(); }
  // The window system changed the window's state (the player minimised it).
  static void StoreWindowState(TCustomForm* form, TWindowState state) {
    form->windowState_ = state;
  }
  // The first form handed over becomes the application's main form.
  static void FormCreated(TCustomForm* form) { Application->FormCreated(form); }
  static void SetActiveForm(TCustomForm* form) { Screen->SetActiveForm(form); }
  // A message box is open: it manages the activation itself.
  static bool InModalBox() { return Screen->InModalBox(); }
};
