// Entry of the desktop tests: a private X server of the size given by
// --screen=WxH[@scale] (1024x768 by default) with the window manager
// --wm=NAME on it (openbox by default), then a QApplication on the xcb
// platform and every test. Without an X server or that window manager every
// test reports itself skipped, and the program ends with 77, which CTest
// counts as skipped too.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstring>
#include <iostream>

#include "app/identity.h"
#include "desktop/xdesktop.h"
#include "support/fixtures.h"
#include "ui/classes.h"

int main(int argc, char** argv) {
  InstallQuorvelIdentity();
  ::testing::InitGoogleTest(&argc, argv);
  ScreenSpec screen;
  WindowManagerSpec wm = *WindowManagerSpec::Named("openbox");
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--wm=", 5) == 0) {
      const std::optional<WindowManagerSpec> named = WindowManagerSpec::Named(argv[i] + 5);
      if (!named) {
        std::cerr << "--wm wants openbox, xfwm4, kwin_x11, metacity or fluxbox, not " << argv[i] + 5
                  << "\n";
        return 2;
      }
      wm = *named;
      continue;
    }
    if (std::strncmp(argv[i], "--screen=", 9) != 0) continue;
    const std::optional<ScreenSpec> parsed = ScreenSpec::Parse(argv[i] + 9);
    if (!parsed) {
      std::cerr << "--screen wants WIDTHxHEIGHT or WIDTHxHEIGHT@SCALE, not " << argv[i] + 9 << "\n";
      return 2;
    }
    screen = *parsed;
  }
  // Listing the tests needs no desktop.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  Desktop desktop(screen, wm);
  SetTheDesktop(&desktop);
  // Only the scale asked for: not one the calling environment happens to set.
  for (const char* name :
       {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_SCALE_FACTOR_ROUNDING_POLICY",
        "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_FONT_DPI"})
    qunsetenv(name);
  if (desktop.Available()) {
    qputenv("DISPLAY", desktop.DisplayName().c_str());
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (screen.scale > 1) qputenv("QT_SCALE_FACTOR", QByteArray::number(screen.scale));
  } else {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  int result = 0;
  {
    QApplication app(argc, argv);
    if (desktop.Available() && QGuiApplication::platformName() != QLatin1String("xcb"))
      desktop.SetUnavailable("Qt runs on " + QGuiApplication::platformName().toStdString() +
                             ", not on xcb");
    // A steady caret, so that two pictures of the same window are the same.
    QApplication::setCursorFlashTime(0);
    RegisterProgramClasses();
    TempSettings isolated;
    result = RUN_ALL_TESTS();
  }
  // Qt has let go of the display; now the servers can go.
  const bool skipped = !desktop.Available();
  if (skipped) std::cout << "No desktop to test on: " << desktop.Reason() << "\n";
  return result == 0 && skipped ? 77 : result;
}
