/*
 * Tests the help service: HelpCommand sends contents, partial-key search, help-on-help and quit
 * commands to a help viewer window or to a recorder, and FindHelpDocument turns a Windows help
 * path into an HTML document in the program directory, choosing a language variant when one
 * exists. The fixture points the program directory at a fresh temporary directory, installs the Qt
 * services and saves the app hooks. TearDown sends HELP_QUIT, clears the override and restores the
 * hooks, so a viewer or a MainWindowWidget hook left by one test does not reach the next. Tests
 * write a help page with WriteHelpDocument and find the open window with Viewer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "platform/core/programdir.h"
#include "platform/qt/qt_services.h"
#include "platform/services/apphooks.h"
#include "platform/services/dialogs.h"
#include "platform/services/help.h"

namespace {

// A Windows-style path whose directory does not exist here, so lookups fall back to the document
// with the same base name and an .html extension in the program directory.
const std::string kAppHelpFile = "C:\\Program Files\\Borland\\Quorvel\\Help Files\\Quorvelhlp.hlp";

// A temporary program directory, optionally holding a small help document.
class HelpTest : public ::testing::Test {
 protected:
  // A fatal failure here stops the test before the program directory is overridden. The hooks are
  // saved before any test replaces MainWindowWidget.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    SetProgramDirOverride(dir_.path().toStdString());
    savedHooks_ = GetAppHooks();
    InstallQtServices();
  }
  void TearDown() override {
    // Closes any viewer a test left open while the override still names this test's directory.
    HelpCommand(kAppHelpFile, HELP_QUIT, 0);
    SetProgramDirOverride("");
    GetAppHooks() = savedHooks_;
  }

  // The 120 filler paragraphs before each later heading make the page taller than the viewer, so
  // the scrollbar value shows whether a jump reached an anchor. Only the "keys" anchor wraps its
  // heading text, and the last heading has no anchor at all. The default name is the English
  // document; other names write language variants or unrelated files.
  void WriteHelpDocument(const QString& name = "Quorvelhlp.html") {
    QString html =
        "<html><body><h1>Quorvel</h1><ul>"
        "<li><a href=\"#play\">How to play</a></li>"
        "<li><a href=\"#keys\">Keys</a></li>"
        "<li><a href=\"#howtousehelp\">How to use Help</a></li></ul>"
        "<h2><a name=\"play\"></a>How to play</h2>";
    for (int i = 0; i < 120; ++i) html += "<p>Guess the hidden word one letter at a time.</p>";
    html += "<h2><a name=\"keys\">Keys</a></h2><p>F1 opens this help.</p>";
    for (int i = 0; i < 120; ++i) html += "<p>More about the keys.</p>";
    html += "<h2><a name=\"howtousehelp\"></a>How to use Help</h2><p>Use the search box.</p>";
    html += "<h3>Without anchor</h3><p>end</p></body></html>";
    QFile f(dir_.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(html.toUtf8());
  }

  // Checks both the title and visibility, so a viewer that was closed or hidden counts as gone;
  // returns the first matching top-level widget.
  static QWidget* Viewer() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowTitle() == "Quorvel Help" && w->isVisible()) return w;
    return nullptr;
  }

  // Doubles as the program directory and is removed with its contents when the fixture is
  // destroyed.
  QTemporaryDir dir_;

 private:
  // The hooks as they were before the test, put back in TearDown.
  AppHooks savedHooks_;
};

// While the recorder lives, each HelpCommand is appended to its Commands with the file, the
// command and the data value.
TEST_F(HelpTest, CommandsReachTheRecorder) {
  HelpRecorder recorder;
  const char* empty = "";
  HelpCommand(kAppHelpFile, HELP_CONTENTS, 0);
  // For HELP_PARTIALKEY the data is a pointer to the keyword string, carried in an intptr_t.
  HelpCommand(kAppHelpFile, HELP_PARTIALKEY, reinterpret_cast<intptr_t>(empty));
  HelpCommand(kAppHelpFile, HELP_HELPONHELP, 0);

  ASSERT_EQ(recorder.Commands().size(), 3u);
  const unsigned commands[] = {HELP_CONTENTS, HELP_PARTIALKEY, HELP_HELPONHELP};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(recorder.Commands()[i].File, kAppHelpFile);
    EXPECT_EQ(recorder.Commands()[i].Command, commands[i]);
  }
  // The recorder keeps both the raw pointer and the keyword read through it.
  EXPECT_EQ(recorder.Commands()[1].Data, reinterpret_cast<intptr_t>(empty));
  EXPECT_EQ(recorder.Commands()[1].Keyword, "");
  EXPECT_EQ(recorder.Commands()[2].Data, 0);
}

TEST_F(HelpTest, FindsTheDocumentAtThePathOrBesideTheProgram) {
  const std::string local = dir_.filePath("Quorvelhlp.html").toStdString();
  const std::string other = dir_.filePath("other.htm").toStdString();
  // Before any document exists, the lookup yields an empty string rather than a path.
  EXPECT_EQ(FindHelpDocument(kAppHelpFile), "");
  WriteHelpDocument();
  WriteHelpDocument("other.htm");
  EXPECT_EQ(FindHelpDocument(kAppHelpFile), local);
  // A path in any directory that shares the base name resolves to the local document.
  EXPECT_EQ(FindHelpDocument("/no/such/dir/Quorvelhlp.hlp"), local);
  // A path that exists is returned unchanged.
  EXPECT_EQ(FindHelpDocument(other), other);
  // A different base name with no file of its own finds nothing, so the fallback goes by base name
  // and not by whatever document is present.
  EXPECT_EQ(FindHelpDocument("C:\\Help\\Missing.hlp"), "");
  EXPECT_EQ(FindHelpDocument(""), "");
}

// The page in the player's language where there is one, else the English one.
TEST_F(HelpTest, ThePageOfThePlayersLanguageIsChosen) {
  // Traced: "" gives english, "de" finds the German file, and "fr", "en" and "c" have no page of
  // their own and get english.
  const std::string english = dir_.filePath("Quorvelhlp.html").toStdString();
  const std::string german = dir_.filePath("Quorvelhlp.de.html").toStdString();
  WriteHelpDocument();
  WriteHelpDocument("Quorvelhlp.de.html");
  // No French page here: French players get the English one.
  const struct {
    const char* language;
    std::string expected;
  } cases[] = {{"", english}, {"de", german}, {"fr", english}, {"en", english}, {"c", english}};
  for (const auto& c : cases)
    EXPECT_EQ(FindHelpDocument(kAppHelpFile, c.language), c.expected) << c.language;
  // With the English page gone, French has no fallback at all; the German page is not used in its
  // place.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(english)));
  EXPECT_EQ(FindHelpDocument(kAppHelpFile, "de"), german);
  EXPECT_EQ(FindHelpDocument(kAppHelpFile, "fr"), "");
  // The candidates are listed in order, language page first and then English, whether or not the
  // files exist, since the French page is listed without being written.
  EXPECT_EQ(LocalHelpDocuments(kAppHelpFile, "fr"),
            (std::vector<std::string>{dir_.filePath("Quorvelhlp.fr.html").toStdString(), english}));
}

TEST_F(HelpTest, ViewerOpensOnContentsSearchAndHelpOnHelp) {
  WriteHelpDocument();
  QWidget mainWindow;
  // The hook makes the main window the viewer's parent, which is checked right after the window
  // opens.
  GetAppHooks().MainWindowWidget = [&] { return static_cast<void*>(&mainWindow); };

  ASSERT_TRUE(HelpCommand(kAppHelpFile, HELP_CONTENTS, 0));
  QWidget* viewer = Viewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->parentWidget(), &mainWindow);
  auto* browser = viewer->findChild<QTextBrowser*>("helpBrowser");
  auto* search = viewer->findChild<QLineEdit*>("helpSearch");
  auto* matches = viewer->findChild<QListWidget*>("helpMatches");
  ASSERT_TRUE(browser && search && matches);
  EXPECT_TRUE(browser->toPlainText().contains("Guess the hidden word"));
  // Contents opens at the top of the page.
  EXPECT_EQ(browser->verticalScrollBar()->value(), 0);

  // The keyword list narrows to what was typed.
  search->setText("how");
  int shown = 0;
  for (int i = 0; i < matches->count(); ++i)
    if (!matches->item(i)->isHidden()) {
      ++shown;
      EXPECT_TRUE(matches->item(i)->text().contains("how", Qt::CaseInsensitive));
    }
  EXPECT_EQ(shown, 2);  // "How to play", "How to use Help"

  const char* empty = "";
  // An empty partial key reuses the open window, clears the search box, gives it focus and shows
  // every keyword again.
  ASSERT_TRUE(HelpCommand(kAppHelpFile, HELP_PARTIALKEY, reinterpret_cast<intptr_t>(empty)));
  EXPECT_EQ(Viewer(), viewer);
  EXPECT_EQ(search->text(), "");
  EXPECT_EQ(viewer->focusWidget(), search);
  for (int i = 0; i < matches->count(); ++i) EXPECT_FALSE(matches->item(i)->isHidden());

  // Help-on-help jumps to the "howtousehelp" anchor; the 240 filler paragraphs above it leave the
  // scrollbar above zero.
  ASSERT_TRUE(HelpCommand(kAppHelpFile, HELP_HELPONHELP, 0));
  EXPECT_EQ(browser->source().fragment(), "howtousehelp");
  EXPECT_GT(browser->verticalScrollBar()->value(), 0);

  // Contents goes back to the top; the help-on-help page is one step back.
  ASSERT_TRUE(HelpCommand(kAppHelpFile, HELP_CONTENTS, 0));
  EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
  EXPECT_EQ(Viewer(), viewer);

  // Quit succeeds and leaves no visible viewer.
  EXPECT_TRUE(HelpCommand(kAppHelpFile, HELP_QUIT, 0));
  EXPECT_EQ(Viewer(), nullptr);
}

// Escape closes the viewer from whichever pane has the keyboard.
TEST_F(HelpTest, EscapeClosesTheViewerFromEveryPane) {
  WriteHelpDocument();
  QWidget mainWindow;
  GetAppHooks().MainWindowWidget = [&] { return static_cast<void*>(&mainWindow); };
  // "helpContents" is a fourth pane, reached only through this loop.
  for (const char* pane : {"helpSearch", "helpBrowser", "helpMatches", "helpContents"}) {
    SCOPED_TRACE(pane);
    // Each round opens a new viewer, because the previous Escape closed the last one.
    ASSERT_TRUE(HelpCommand(kAppHelpFile, HELP_CONTENTS, 0));
    QWidget* viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    auto* target = viewer->findChild<QWidget*>(pane);
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, Qt::Key_Escape);
    EXPECT_EQ(Viewer(), nullptr);
  }
}

TEST_F(HelpTest, TheIndexOfTheGameHelpListsTopicsWholeAndNoNavigation) {
  const QString document = dir_.filePath("Quorvelhlp.html");
  // Uses the game's own help document from the build's binary directory instead of the small
  // generated page.
  ASSERT_TRUE(QFile::copy(QUORVEL_BIN_DIR "/Quorvelhlp.html", document));
  ASSERT_TRUE(HelpCommand(kAppHelpFile, HELP_CONTENTS, 0));
  QWidget* viewer = Viewer();
  ASSERT_NE(viewer, nullptr);
  auto* matches = viewer->findChild<QListWidget*>("helpMatches");
  ASSERT_NE(matches, nullptr);
  QStringList entries;
  for (int i = 0; i < matches->count(); ++i) entries << matches->item(i)->text();
  for (const char* navigation :
       {"Back to the contents", "Index of keywords", "Contents", "Quorvel Help"})
    EXPECT_FALSE(entries.contains(navigation)) << navigation;
  for (const char* topic : {"How to play", "The word list editor", "Enter key"})
    EXPECT_TRUE(entries.contains(topic)) << topic;
  // Every entry fits the list's width.
  const QFontMetrics fm(matches->font());
  for (const QString& e : entries)
    EXPECT_LE(fm.horizontalAdvance(e), matches->viewport()->width()) << e.toStdString();
}

// A heading that starts with an accented capital is listed with its letter.
TEST_F(HelpTest, TheKeywordListIsInAlphabeticalOrder) {
  QFile f(dir_.filePath("Quorvelhlp.html"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Traced: the expected order puts lowercase "arbre" first and "Éditeur" between it and
  // "Fenêtre", so sorting ignores case and files the accented É under E.
  f.write(QStringLiteral("<html><body><h2>Zèbre</h2><p>z</p><h2>Éditeur</h2><p>e</p>"
                         "<h2>arbre</h2><p>a</p><h2>Fenêtre</h2><p>f</p></body></html>")
              .toUtf8());
  // Closing flushes the written bytes before the viewer reads the file.
  f.close();
  ASSERT_TRUE(HelpCommand(kAppHelpFile, HELP_CONTENTS, 0));
  ASSERT_NE(Viewer(), nullptr);
  auto* matches = Viewer()->findChild<QListWidget*>("helpMatches");
  ASSERT_NE(matches, nullptr);
  QStringList entries;
  for (int i = 0; i < matches->count(); ++i) entries << matches->item(i)->text();
  EXPECT_EQ(entries, (QStringList{"arbre", "Éditeur", "Fenêtre", "Zèbre"}));
}

// The viewer is a child of the main window, so destroying that window at the end of the block also
// takes the viewer with it.
TEST_F(HelpTest, ViewerSurvivesItsMainWindow) {
  WriteHelpDocument();
  {
    QWidget mainWindow;
    GetAppHooks().MainWindowWidget = [&] { return static_cast<void*>(&mainWindow); };
    ASSERT_TRUE(HelpCommand(kAppHelpFile, HELP_CONTENTS, 0));
    ASSERT_NE(Viewer(), nullptr);
  }
  // Cleared before the next command; otherwise the hook would return the address of the destroyed
  // widget.
  GetAppHooks().MainWindowWidget = nullptr;
  EXPECT_EQ(Viewer(), nullptr);
  ASSERT_TRUE(HelpCommand(kAppHelpFile, HELP_HELPONHELP, 0));
  ASSERT_NE(Viewer(), nullptr);
  // With no main window, the reopened viewer is a top-level window without a parent.
  EXPECT_EQ(Viewer()->parentWidget(), nullptr);
}

TEST_F(HelpTest, MissingHelpFileIsReportedAndSurvived) {
  // While the responder lives, message boxes are recorded in Boxes instead of being shown.
  TestDialogResponder responder;
  // A missing document makes the command fail and report one error box, with no window opened.
  EXPECT_FALSE(HelpCommand(kAppHelpFile, HELP_CONTENTS, 0));
  ASSERT_EQ(responder.Boxes().size(), 1u);
  EXPECT_EQ(responder.Boxes()[0].Kind, mtError);
  // Where it was looked for on this machine, not the Windows path.
  EXPECT_EQ(responder.Boxes()[0].Text, "Cannot find the help file \"" +
                                           dir_.filePath("Quorvelhlp.html").toStdString() + "\".");
  EXPECT_EQ(Viewer(), nullptr);

  // Once the document is there, the next command works.
  WriteHelpDocument();
  EXPECT_TRUE(HelpCommand(kAppHelpFile, HELP_CONTENTS, 0));
  // The successful second call adds no box.
  EXPECT_EQ(responder.Boxes().size(), 1u);
}

}  // namespace
