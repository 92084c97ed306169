#pragma once
// Qt aborts with a cryptic message when it finds no display; say it plainly
// instead, before any QApplication exists.

// True when Qt has somewhere to draw: a platform plugin was named explicitly
// (QT_QPA_PLATFORM or Qt's -platform option), or an X11 or Wayland display is
// set (DISPLAY, WAYLAND_DISPLAY or Qt's -display option).
bool DisplayAvailable(int argc, char** argv);
// When no display is available, prints one plain sentence to stderr and
// returns false.
bool CheckDisplay(int argc, char** argv);
