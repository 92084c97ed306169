/*
 * Checks TRegIniFile, which the tests show keeps each key's sections and values in a settings file
 * under the temporary folder that TempSettings sets up. Every test builds a TempSettings before
 * any TRegIniFile, so no test touches another's files. Integers are stored as decimal text. A
 * value that is missing or that does not parse reads back as the caller's default. A write that
 * cannot be stored throws ERegistryException and leaves the object able to write again later.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <fstream>
#include <sstream>

#include "platform/core/registry.h"
#include "platform/core/sysutils.h"
#include "support/fixtures.h"

namespace {

// The key every test opens; the first test shows that it maps onto settings.GameSettingsFile().
const char* const kKey = "Software\\Brannix\\Quorvel";

// Reads the raw file, so that the test checks what is on disk and not only what TRegIniFile gives
// back.
std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(Registry, IntegersRoundTripAsDecimalStringsInTheGamesSettingsFile) {
  TempSettings settings;
  {
    TRegIniFile reg(kKey);
    reg.WriteInteger("MainForm", "RecKey", 12);
    reg.WriteInteger("MainForm", "StatusBar", 0);
    EXPECT_EQ(reg.FileName(), settings.GameSettingsFile());
    // Written through at once: the file already holds both values.
    const std::string text = FileText(settings.GameSettingsFile());
    EXPECT_NE(text.find("[MainForm]"), std::string::npos) << text;
    EXPECT_NE(text.find("RecKey=12"), std::string::npos) << text;
    EXPECT_NE(text.find("StatusBar=0"), std::string::npos) << text;
  }
  TRegIniFile reg(kKey);
  EXPECT_EQ(reg.ReadInteger("MainForm", "RecKey", 0), 12);
  EXPECT_EQ(reg.ReadInteger("MainForm", "StatusBar", 1), 0);
  // Reading an integer back as a string shows that it was stored as decimal text.
  EXPECT_EQ(reg.ReadString("MainForm", "RecKey", ""), "12");

  reg.WriteInteger("MainForm", "RecKey", -1);  // a cursor mid wrap-around is saved as is
  EXPECT_EQ(TRegIniFile(kKey).ReadInteger("MainForm", "RecKey", 0), -1);
}

TEST(Registry, MissingOrNonNumericValuesReadAsTheDefault) {
  TempSettings settings;
  TRegIniFile reg(kKey);
  EXPECT_EQ(reg.ReadInteger("MainForm", "RecKey", 0), 0);
  EXPECT_EQ(reg.ReadInteger("MainForm", "StatusBar", 1), 1);
  EXPECT_EQ(reg.ReadString("MainForm", "Nothing", "dflt"), "dflt");
  // Letters, an empty value, trailing letters and a number too big for an int must each give the
  // default 1, not a partial parse or a wrapped number.
  for (const char* stored : {"abc", "", "12abc", "99999999999"}) {
    reg.WriteString("MainForm", "StatusBar", stored);
    EXPECT_EQ(reg.ReadInteger("MainForm", "StatusBar", 1), 1) << '"' << stored << '"';
  }
}

TEST(Registry, AWriteThatCannotBeStoredRaisesAndALaterOneRecovers) {
  TempSettings settings;
  // A plain file where the organisation's folder must go: even root cannot
  // store the settings there.
  const std::string folder = settings.Dir() + "/Brannix";
  std::ofstream(folder) << "in the way";

  TRegIniFile reg(kKey);
  try {
    reg.WriteInteger("MainForm", "RecKey", 3);
    ADD_FAILURE() << "the write was reported as stored";
  } catch (const ERegistryException& e) {
    // The message names the section that could not be created.
    EXPECT_EQ(e.Message(), "Failed to create key MainForm");
  }
  // While the file stays in the way, a write to another section fails too.
  EXPECT_THROW(reg.WriteString("Other", "X", "1"), ERegistryException);
  EXPECT_EQ(reg.ReadInteger("MainForm", "RecKey", 7), 7) << "reading never fails";

  // Once the obstacle is gone, the same object writes again, so the earlier failures left it in no
  // stuck state.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(folder)));
  reg.WriteInteger("MainForm", "RecKey", 4);
  EXPECT_EQ(TRegIniFile(kKey).ReadInteger("MainForm", "RecKey", 0), 4);
}

TEST(Registry, AGarbledSettingsFileDoesNotBlockWriting) {
  TempSettings settings;
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(settings.Dir() + "/Brannix")));
  // An unclosed section header, control bytes as a key and keys with no name.
  std::ofstream(settings.GameSettingsFile()) << "[MainForm\n\x01\x02=\n==";
  TRegIniFile reg(kKey);
  reg.WriteInteger("MainForm", "RecKey", 5);
  EXPECT_EQ(TRegIniFile(kKey).ReadInteger("MainForm", "RecKey", 0), 5);
}

}  // namespace
