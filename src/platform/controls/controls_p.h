#pragma once
// Platform side of controls: what the peer filter in platform/qt calls on a
// control. Not part of the program's API; only src/platform (and its tests)
// include it.

#include "platform/controls/controls.h"

struct TControlPrivate {
  static void MouseDown(TControl* c, TMouseButton button, TShiftState shift, int x, int y) {
    c->MouseDown(button, shift, x, y);
  }
  static void MouseUp(TControl* c, TMouseButton button, TShiftState shift, int x, int y) {
    c->MouseUp(button, shift, x, y);
  }
  static void MouseMove(TControl* c, TShiftState shift, int x, int y) { c->MouseMove(shift, x, y); }
  static bool ContextPopup(TControl* c, TPoint screenPos) { return c->ContextPopup(screenPos); }
  // Text the player typed into the widget, stored without echoing it back.
  static void StoreText(TControl* c, const std::string& s) { c->StoreText(s); }
};
