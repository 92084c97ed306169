// Puts the Qt window system behind the controls before main runs. The build
// links this one file into every program that links the Qt side
// (src/CMakeLists.txt), for nothing in a program calls it: the controls know
// only their side of the window system (peer_p.h). The application connects
// to it when it starts (TApplication::ConnectPlatform), which installs the
// real services and registers the peer classes.
#include "platform/qt/qt_system.h"

namespace {

const bool g_installed = [] {
  SetWindowSystem(&QtWindowSystem());
  return true;
}();

}  // namespace
