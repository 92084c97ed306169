#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>

#include "platform/core/programdir.h"
#include "platform/core/sysutils.h"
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

TEST(ProgramDir, FixtureCopiesWhatTheBuildMadeUnderTheExactNames) {
  TempProgramDir dir;
  const std::vector<std::string> copied = dir.CopyAssets();
  for (const std::string& name : TempProgramDir::AssetNames()) {
    const bool built = FileExists(QUORVEL_BIN_DIR "/" + name);
    EXPECT_EQ(FileExists(dir.File(name)), built) << name;
    EXPECT_EQ(std::count(copied.begin(), copied.end(), name), built ? 1 : 0) << name;
  }
}
