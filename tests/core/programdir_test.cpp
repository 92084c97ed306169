#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/core/programdir.h"
#include "support/fixtures.h"

TEST(ProgramDir, IsTheExecutablesDirectoryUnlessOverridden) {
  const std::string exeDir = QCoreApplication::applicationDirPath().toStdString() + "/";
  EXPECT_EQ(ProgramDir(), exeDir);
  {
    TempProgramDir dir;
    EXPECT_EQ(ProgramDir(), dir.Path());
    EXPECT_EQ(ProgramDir().back(), '/');
    SetProgramDirOverride("/some/where");
    EXPECT_EQ(ProgramDir(), "/some/where/");
  }
  EXPECT_EQ(ProgramDir(), exeDir) << "the fixture restores the executable's directory";
}
