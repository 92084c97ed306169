// Test entry: a QApplication on the offscreen platform, then every test. The
// user's own settings are never touched: they go to a temporary location for
// the whole run, and tests that need a clean slate take a TempSettings.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/identity.h"
#include "support/fixtures.h"

int main(int argc, char** argv) {
  InstallQuorvelIdentity();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  TempSettings isolated;
  return RUN_ALL_TESTS();
}
