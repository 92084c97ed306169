#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

namespace {

QByteArray Bytes(const std::string& path) {
  QFile f(QString::fromStdString(path));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Put(const std::string& path, const QByteArray& bytes) {
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path;
  f.write(bytes);
}

const QByteArray kShipped = QByteArray(
                                "\x05"
                                "apple",
                                6) +
                            QByteArray(9, '\0');
const QByteArray kPlayers = QByteArray(
                                "\x04"
                                "pear",
                                5) +
                            QByteArray(10, '\0');

}  // namespace

TEST(FileLocations, AFolderHoldingItsOwnDataKeepsEverythingThere) {
  // The build tree or a copied folder, even when it sits in a prefix that
  // also has installed data: the folder's own files win.
  for (const char* marker : {"quorvel0.bmp", "Quorvel.dat"}) {
    SCOPED_TRACE(marker);
    TempInstall install;
    Put(install.SharedDir() + "quorvel0.bmp", "BM");
    Put(install.SharedDir() + "Quorvel.dat", kShipped);
    Put(install.BinDir() + marker, marker == std::string("Quorvel.dat") ? kPlayers : "BM");
    EXPECT_FALSE(RunsInstalled());
    EXPECT_EQ(DataFile("WIN.WAV"), install.BinDir() + "WIN.WAV");
    EXPECT_EQ(PrepareWordFile(), install.BinDir() + "Quorvel.dat");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(install.PlayerDir())))
        << "nothing is copied for a self-contained folder";
  }
  // A folder with nothing in it and no installed data beside it behaves as
  // it always did: the word file is made there.
  TempProgramDir empty;
  EXPECT_FALSE(RunsInstalled());
  EXPECT_EQ(WordFileLocation(), empty.File("Quorvel.dat"));
}

TEST(FileLocations, AnInstalledProgramReadsSharedDataAndCopiesTheListOnce) {
  TempInstall install;
  Put(install.SharedDir() + "quorvel0.bmp", "BM");
  Put(install.SharedDir() + "Quorvel.dat", kShipped);
  install.MakeReadOnly();

  EXPECT_TRUE(RunsInstalled());
  EXPECT_EQ(DataDir(), install.SharedDir());
  EXPECT_EQ(DataFile("Quorvel3.Bmp"), install.SharedDir() + "Quorvel3.Bmp");
  EXPECT_EQ(ShippedWordFile(), install.SharedDir() + "Quorvel.dat");
  const std::string player = install.PlayerDir() + "Quorvel.dat";
  EXPECT_EQ(WordFileLocation(), player);

  // First run: the shipped list, as a file the player may write although the
  // shipped one is read-only.
  EXPECT_EQ(PrepareWordFile(), player);
  EXPECT_EQ(Bytes(player), kShipped);
  EXPECT_TRUE(QFileInfo(QString::fromStdString(player)).permissions() & QFile::WriteOwner);

  // Later runs never replace the player's own list.
  Put(player, kPlayers);
  EXPECT_EQ(PrepareWordFile(), player);
  EXPECT_EQ(Bytes(player), kPlayers);
  EXPECT_EQ(Bytes(install.SharedDir() + "Quorvel.dat"), kShipped);
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(install.BinDir() + "Quorvel.dat")));
}

TEST(FileLocations, AnInstallWithoutAShippedListLeavesTheWordFileToTheGame) {
  TempInstall install;
  Put(install.SharedDir() + "quorvel0.bmp", "BM");
  EXPECT_TRUE(RunsInstalled());
  EXPECT_EQ(PrepareWordFile(), install.PlayerDir() + "Quorvel.dat");
  // The game's own open makes it empty and says so, as for a copied folder.
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(install.PlayerDir() + "Quorvel.dat")));
}

TEST(FileLocations, TheFirstRunTakesTheListOfTheFirstLanguageThatHasOne) {
  TempInstall install;
  Put(install.SharedDir() + "quorvel0.bmp", "BM");
  Put(install.SharedDir() + "Quorvel.dat", kShipped);
  for (const char* language : {"de", "fr", "es"})
    Put(install.SharedDir() + "Quorvel." + language + ".dat", kShipped);
  install.MakeReadOnly();
  const std::string english = install.SharedDir() + "Quorvel.dat";
  struct Case {
    std::vector<std::string> languages;  // as PlayerLanguages() gives them
    std::string list;
  };
  const Case cases[] = {
      {{"de"}, "Quorvel.de.dat"},
      {{"fr", "de"}, "Quorvel.fr.dat"},
      {{"pt", "es"}, "Quorvel.es.dat"},  // no Portuguese list: the next language's
      {{"pt"}, "Quorvel.dat"},
      {{}, "Quorvel.dat"},
      // The interface's own language, or the C locale, ends the search.
      {{"en", "de"}, "Quorvel.dat"},
      {{"c", "fr"}, "Quorvel.dat"},
      {{"posix", "fr"}, "Quorvel.dat"},
      // Only a language code names a file.
      {{"..", "de/../fr", "DE", "es"}, "Quorvel.es.dat"},
  };
  for (const Case& c : cases) {
    std::string names;
    for (const std::string& language : c.languages) names += language + " ";
    SCOPED_TRACE(names);
    EXPECT_EQ(ShippedWordFileFor(c.languages), install.SharedDir() + c.list);
  }
  EXPECT_EQ(LanguageWordFile(english, "de"), install.SharedDir() + "Quorvel.de.dat");
}

TEST(FileLocations, APlayersListIsNeverReplacedByALanguagesList) {
  TempInstall install;
  Put(install.SharedDir() + "quorvel0.bmp", "BM");
  Put(install.SharedDir() + "Quorvel.dat", kShipped);
  for (const char* language : {"de", "fr", "es"})
    Put(install.SharedDir() + "Quorvel." + language + ".dat", kShipped);
  QDir().mkpath(QString::fromStdString(install.PlayerDir()));
  Put(install.PlayerDir() + "Quorvel.dat", kPlayers);
  EXPECT_EQ(PrepareWordFile(), install.PlayerDir() + "Quorvel.dat");
  EXPECT_EQ(Bytes(install.PlayerDir() + "Quorvel.dat"), kPlayers);
}

TEST(FileLocations, AFolderOfItsOwnOffersItsLanguageListsButNeverItsOwnList) {
  // The build tree: bin/ holds every language's list, English among them
  // under its own name; its default list is the player's word file itself,
  // which a first run never copies onto.
  TempProgramDir dir;
  Put(dir.File("quorvel0.bmp"), "BM");
  Put(dir.File("Quorvel.de.dat"), kShipped);
  EXPECT_FALSE(RunsInstalled());
  // An older folder without the English list under its own name.
  EXPECT_EQ(ShippedWordFileFor({"de"}), dir.File("Quorvel.de.dat"));
  EXPECT_EQ(ShippedWordFileFor({"fr"}), WordFileLocation());
  EXPECT_EQ(ShippedWordFileFor({"en", "de"}), WordFileLocation());

  Put(dir.File("Quorvel.en.dat"), kShipped);
  struct Case {
    std::vector<std::string> languages;
    std::string list;
  };
  const Case cases[] = {
      {{"de"}, "Quorvel.de.dat"},        // the player's own
      {{"pt"}, "Quorvel.en.dat"},        // no Portuguese list
      {{}, "Quorvel.en.dat"},            // no language set at all
      {{"c", "de"}, "Quorvel.en.dat"},   // LANG=C
      {{"en", "de"}, "Quorvel.en.dat"},  // English first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    EXPECT_EQ(ShippedWordFileFor(c.languages), dir.File(c.list));
  }
}

TEST(FileLocations, AFolderOfItsOwnWithoutItsWordFileCopiesAList) {
  // Whatever the player's language, some list is beside the word file; the
  // copy is whole, never an empty file.
  TempProgramDir dir;
  Put(dir.File("quorvel0.bmp"), "BM");
  for (const char* language : {"en", "de", "fr", "es"})
    Put(dir.File(std::string("Quorvel.") + language + ".dat"), kShipped);
  EXPECT_EQ(PrepareWordFile(), dir.File("Quorvel.dat"));
  EXPECT_EQ(Bytes(dir.File("Quorvel.dat")), kShipped);

  // An existing word file, empty or not, is the player's and stays as it is.
  for (const QByteArray& existing : {QByteArray(), kPlayers}) {
    Put(dir.File("Quorvel.dat"), existing);
    EXPECT_EQ(PrepareWordFile(), dir.File("Quorvel.dat"));
    EXPECT_EQ(Bytes(dir.File("Quorvel.dat")), existing);
  }
}
