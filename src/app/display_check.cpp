#include "app/display_check.h"

#include <cstdio>
#include <cstdlib>

namespace {
bool IsSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}
}  // namespace

bool DisplayAvailable() {
  return IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

bool CheckDisplay() {
  if (DisplayAvailable()) return true;
  std::fputs("Quorvel needs a graphical display, and none was found.\n", stderr);
  return false;
}
