#pragma once
// Windows read from layout text with a sizer on them, as the game's main
// window is read, and small probes for what the sizer does to controls.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/buttons.h"
#include "platform/controls/extctrls.h"
#include "platform/controls/grids.h"
#include "platform/controls/stdctrls.h"
#include "platform/core/streaming.h"
#include "sizer/sizer.h"
#include "support/fixtures.h"

// A pretend screen for one test; shown windows hear of the change.
class ScreenOverride {
 public:
  ScreenOverride(int width, int height) { Screen->SetScreenSizeOverride(width, height); }
  ~ScreenOverride() { Screen->ClearScreenSizeOverride(); }
  ScreenOverride(const ScreenOverride&) = delete;
  ScreenOverride& operator=(const ScreenOverride&) = delete;
};

using WindowPtr = FormPtr<TForm>;

// Reads a window from layout text; the sizer's Loaded runs as in the game.
inline WindowPtr ReadForm(const std::string& text) {
  RegisterSizerClasses();
  WindowPtr form(new TForm(nullptr));
  ReadComponentText(form.get(), text);
  return form;
}

template <class T>
T* Named(const TComponent* root, const std::string& name) {
  auto* c = dynamic_cast<T*>(root->FindComponent(name));
  EXPECT_NE(c, nullptr) << name;
  return c;
}

// A windowed control that logs each bound it is given, one change at a time.
class TBoundsProbe : public TWinControl {
 public:
  explicit TBoundsProbe(TComponent* owner) : TWinControl(owner) {}
  void SetBounds(int left, int top, int width, int height) override {
    if (left != Left()) Log.push_back("Left=" + std::to_string(left));
    if (top != Top()) Log.push_back("Top=" + std::to_string(top));
    if (width != Width()) Log.push_back("Width=" + std::to_string(width));
    if (height != Height()) Log.push_back("Height=" + std::to_string(height));
    TWinControl::SetBounds(left, top, width, height);
  }
  std::vector<std::string> Log;
};

// The sizer's settings as a layout block, with the given extra lines.
inline std::string SizerBlock(const std::string& lines) {
  return "  object Sizer1: TSizer\n" + lines + "  end\n";
}
