#include "app/display_check.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
bool IsSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// Qt's own -platform and -display options (one dash or two, the value as the
// next argument, as Qt reads them) name where to draw as the environment does.
bool NamedOnCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (a[0] != '-') continue;
    a += a[1] == '-' ? 2 : 1;
    for (const char* name : {"platform", "display"}) {
      const size_t n = std::strlen(name);
      if (std::strncmp(a, name, n) == 0 && a[n] == '\0' && i + 1 < argc) return true;
    }
  }
  return false;
}
}  // namespace

bool DisplayAvailable(int argc, char** argv) {
  return IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") ||
         NamedOnCommandLine(argc, argv);
}

bool CheckDisplay(int argc, char** argv) {
  if (DisplayAvailable(argc, argv)) return true;
  std::fputs("Quorvel needs a graphical display, and none was found.\n", stderr);
  return false;
}
