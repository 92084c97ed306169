// The windows, boxes and screen-reader texts in the player's language.
//
// CTest runs this program once per language setting (translations/
// CMakeLists.txt), with QV_EXPECT_LANGUAGE naming the language that must be
// chosen ("" for English); run by hand, it checks whatever language the
// environment asks for. A translated text must be the translation of exactly
// that window, component and property, as the compiled translation gives it;
// English must be today's text, byte for byte.

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBrowser>
#include <QTranslator>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

#include "app/identity.h"
#include "game/game_window.h"
#include "game/readout.h"
#include "platform/core/identity.h"
#include "platform/core/sysutils.h"
#include "platform/core/translate.h"
#include "platform/qt/qt_services.h"
#include "platform/services/help.h"
#include "ui/about.h"
#include "ui/addword.h"
#include "ui/editor_driver.h"

namespace {

class LanguageTest : public GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    language = InstallTranslations(":/translations", QuorvelIdentity().Command);
    if (!language.empty()) {
      ASSERT_TRUE(reference.load(QString::fromStdString("quorvel_" + language), ":/translations"));
    }
  }

  // What the player must see: english in English; otherwise the translation
  // of source under context and key, which must exist.
  std::string Expected(const char* context, const char* source, const char* key,
                       const std::string& english, int n = -1) {
    if (language.empty()) return english;
    QString text = reference.translate(context, source, key, n);
    EXPECT_FALSE(text.isEmpty()) << "no " << language << " text for " << context << " / " << source
                                 << " / " << (key ? key : "");
    text.replace(QStringLiteral("%n"), QString::number(n));
    return text.toStdString();
  }
  std::string Expected(const char* context, const char* source, const char* key = nullptr) {
    return Expected(context, source, key, source);
  }

  std::string language;
  QTranslator reference;
};

TEST_F(LanguageTest, TheEnvironmentChoosesTheLanguage) {
  const char* expected = std::getenv("QV_EXPECT_LANGUAGE");
  if (!expected) GTEST_SKIP() << "no language expected by the caller";
  EXPECT_EQ(language, expected);
  EXPECT_EQ(TranslationLanguage(), expected);
}

TEST_F(LanguageTest, MainWindowMenusCaptionsAndHints) {
  Start({"CAT"});
  QMenuBar* bar = form->Peer()->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  std::vector<std::string> menus;
  for (const QAction* a : bar->actions()) menus.push_back(a->text().toStdString());
  EXPECT_EQ(menus, (std::vector<std::string>{Expected("Form1", "&File", "File1.Caption"),
                                             Expected("Form1", "&Options", "Options1.Caption"),
                                             Expected("Form1", "&Help", "About1.Caption")}));
  // An item of a menu, and the same text in the pop-up menu, each by its own key.
  EXPECT_EQ(form->Exit1->Caption(), Expected("Form1", "E&xit", "Exit1.Caption"));
  EXPECT_EQ(form->N10Guesses2->Caption(), Expected("Form1", "&10 Guesses", "N10Guesses2.Caption"));
  EXPECT_EQ(form->bitGuess->Caption(), Expected("Form1", "&Guess", "bitGuess.Caption"));
  EXPECT_EQ(form->Label1->Caption(), Expected("Form1", "Guesses", "Label1.Caption"));
  EXPECT_EQ(form->edtChar->Hint(), Expected("Form1", "Enter you guess here", "edtChar.Hint"));
  EXPECT_EQ(form->NewGame1->Hint(), Expected("Form1", "Start a new game", "NewGame1.Hint"));
}

TEST_F(LanguageTest, MessageBoxesOfTheGameAndTheExitQuestion) {
  Start({"CAT"});
  Guess("e");
  Guess("e");
  dialogs.SetDefaultAnswer(mrNo);
  Click(form->Exit1);
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{Expected("Game", "You have already picked this letter"),
                                      Expected("Form1", "Are you sure you want to exit?")}));
  ASSERT_EQ(dialogs.Boxes().size(), 2u);
  EXPECT_EQ(dialogs.Boxes()[0].Caption, Expected("MessageBox", "Error"));
  EXPECT_EQ(dialogs.Boxes()[1].Caption, Expected("MessageBox", "Confirm"));
}

TEST_F(LanguageTest, ScreenReaderTextsCountInTheLanguage) {
  Start({"CAT"});
  const std::string blank = Expected("Readout", "blank");
  EXPECT_EQ(WordReadout(Game.Round),
            Expected("Readout", "Word:") + " " + blank + " " + blank + " " + blank +
                Expected("Readout", ", %n letter(s)", nullptr, ", 3 letters", 3));
  Click(form->N10Guesses1);
  Guess("e");
  EXPECT_EQ(GallowsReadout(Game.Round),
            FormatText(Expected("Readout", "Gallows: %1 of %2 wrong guesses"), {"1", "10"}));
}

TEST_F(LanguageTest, EditorAndAboutBox) {
  Start({"CAT"});
  EditorPtr editor(new TfrmAddWord(nullptr));
  EXPECT_EQ(editor->Caption(), Expected("frmAddWord", "Add Words", "frmAddWord.Caption"));
  EXPECT_EQ(editor->Label1->Caption(), Expected("frmAddWord", "Word #", "Label1.Caption"));
  EXPECT_EQ(editor->tbSave->Hint(), Expected("frmAddWord", "Save (Ctrl+S)", "tbSave.Hint"));
  editor.reset();
  AboutBox = new TAboutBox(nullptr);
  EXPECT_EQ(AboutBox->Caption(), Expected("AboutBox", "About", "AboutBox.Caption"));
  EXPECT_EQ(AboutBox->cmdOK->Caption(), Expected("AboutBox", "&OK", "cmdOK.Caption"));
  AboutBox->Free();
  AboutBox = nullptr;
}

// The help viewer's window while it is shown.
QWidget* HelpViewer() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->findChild<QTextBrowser*>("helpBrowser")) return w;
  return nullptr;
}

// Help > Contents opens the page of the interface's language, whose keyword
// list finds a topic by a word of that language; without the pages the error
// says, in that language, which files it looked for here.
TEST_F(LanguageTest, HelpIsInTheLanguageOfTheInterface) {
  const struct {
    const char* language;
    const char* page;
    const char* gallows;  // the word for it, which finds the gallows' stages
  } pages[] = {{"", "Quorvelhlp.html", "gallows"},
               {"de", "Quorvelhlp.de.html", "Galgen"},
               {"fr", "Quorvelhlp.fr.html", "potence"},
               {"es", "Quorvelhlp.es.html", "horca"}};
  const auto* page = std::find_if(std::begin(pages), std::end(pages),
                                  [this](const auto& p) { return language == p.language; });
  ASSERT_NE(page, std::end(pages)) << "no help page for " << language;
  const QDir bin(QStringLiteral(QUORVEL_BIN_DIR));
  for (const QString& name : bin.entryList({QStringLiteral("Quorvelhlp*.html")}, QDir::Files))
    ASSERT_TRUE(
        QFile::copy(bin.filePath(name), QString::fromStdString(dir.File(name.toStdString()))));
  Application->SetHelpFile("C:\\Program Files\\Borland\\Quorvel\\Help Files\\Quorvelhlp.hlp");
  Start({"CAT"});
  // The real viewer instead of the fixture's recorder.
  IHelpService* recorder = SetHelpService(nullptr);
  InstallQtServices();

  Click(form->Contents1);
  QWidget* viewer = HelpViewer();
  ASSERT_NE(viewer, nullptr);
  auto* browser = viewer->findChild<QTextBrowser*>("helpBrowser");
  auto* search = viewer->findChild<QLineEdit*>("helpSearch");
  ASSERT_TRUE(browser && search);
  EXPECT_EQ(browser->source().fileName().toStdString(), page->page);
  QTest::keyClicks(search, QString::fromUtf8(page->gallows));
  QTest::keyClick(search, Qt::Key_Return);
  EXPECT_EQ(browser->source().fragment().toStdString(), "skilllevels");
  HelpCommand(Application->HelpFile(), HELP_QUIT, 0);

  for (const QString& name : QDir(QString::fromStdString(dir.Path()))
                                 .entryList({QStringLiteral("Quorvelhlp*.html")}, QDir::Files))
    ASSERT_TRUE(QFile::remove(QString::fromStdString(dir.File(name.toStdString()))));
  Click(form->Contents1);
  EXPECT_EQ(HelpViewer(), nullptr);
  const std::string english = dir.File("Quorvelhlp.html");
  const std::string text =
      language.empty()
          ? FormatText(Expected("Help", "Cannot find the help file \"%1\"."), {english})
          : FormatText(Expected("Help",
                                "Cannot find the help file \"%1\", nor its English "
                                "version \"%2\"."),
                       {dir.File(page->page), english});
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{text});
  SetHelpService(recorder);
}

// A player of the language wins a word of its list that carries its accents
// (or ß) typing plain letters only, key by key: the letter, Enter to the
// Guess button, Enter again.
TEST_F(LanguageTest, PlainKeysWinAWordWithTheLanguagesAccents) {
  struct Play {
    const char* language;
    const char* word;
    const char* keys;
    const char* shown;  // the word as the slots show it, won
  };
  const Play plays[] = {{"fr", "cœur", "cour", "CŒUR"},
                        {"es", "plátano", "platno", "PLÁTANO"},
                        {"de", "straße", "strae", "STRAßE"},
                        {"", "café", "cafe", "CAFÉ"}};
  const Play* play = nullptr;
  for (const Play& p : plays)
    if (p.language == language) play = &p;
  if (!play) GTEST_SKIP() << "no word for " << language;
  Start({"first", Utf8ToAnsi(play->word)});
  ASSERT_EQ(AnsiToUtf8(Game.Round.GameWord()), play->shown);
  ASSERT_TRUE(form->IgnoreAccents1->Checked());
  QApplication::setActiveWindow(form->Peer()->window());  // focus needs an active window
  for (const char* key = play->keys; *key; ++key) {
    form->edtChar->SetFocus();
    QTest::keyClicks(form->edtChar->Peer(), QString(QLatin1Char(*key)));
    QTest::keyClick(form->edtChar->Peer(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->bitGuess->Peer()->hasFocus(); }));
    QTest::keyClick(form->bitGuess->Peer(), Qt::Key_Return);
  }
  EXPECT_EQ(ShownWord(), play->shown);
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{Expected("Game", "Hey you just won")});
}

// What of a window's texts does not fit: a fixed-size label narrower than its
// caption, a button narrower than its caption and glyph, or two visible
// controls side by side that overlap (an auto-sized label grown into its
// neighbour).
std::vector<std::string> WhatDoesNotFit(TWinControl* parent) {
  std::vector<std::string> faults;
  std::vector<TControl*> shown;
  for (int i = 0; i < parent->ControlCount(); ++i)
    if (parent->Controls(i)->Visible()) shown.push_back(parent->Controls(i));
  for (TControl* c : shown) {
    const std::string name = c->Name();
    if (auto* label = dynamic_cast<TLabel*>(c);
        label && !label->AutoSize() && !label->WordWrap() && label->PeerAllocated()) {
      const QString text = QString::fromStdString(label->Caption()).remove(QLatin1Char('&'));
      const int needed = QFontMetrics(label->Peer()->font()).horizontalAdvance(text);
      if (needed > label->Width())
        faults.push_back(name + ": " + std::to_string(needed) + " px of text in " +
                         std::to_string(label->Width()));
    }
    if (auto* button = dynamic_cast<TButton*>(c); button && button->PeerAllocated()) {
      // The caption and glyph must fit the button's contents, as its peer
      // lays them out.
      auto* peer = button->PeerAs<QPushButton>();
      QStyleOptionButton opt;
      opt.initFrom(peer);
      opt.rect = QRect(0, 0, button->Width(), button->Height());
      const int room =
          peer->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, peer).width();
      const QString text = QString::fromStdString(button->Caption()).remove(QLatin1Char('&'));
      int needed = QFontMetrics(button->Font()->ToQFont()).horizontalAdvance(text);
      if (auto* bit = dynamic_cast<TBitBtn*>(button); bit && !bit->Glyph()->Empty())
        needed += bit->Glyph()->Width() / std::max(1, bit->NumGlyphs()) + bit->Spacing();
      if (needed > room)
        faults.push_back(name + ": " + std::to_string(needed) + " px of caption and glyph in " +
                         std::to_string(room));
    }
    for (TControl* other : shown) {
      // A bevel is drawn behind what it frames.
      if (other <= c || dynamic_cast<TBevel*>(c) || dynamic_cast<TBevel*>(other)) continue;
      const TRect a = c->BoundsRect(), b = other->BoundsRect();
      if (a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom)
        faults.push_back(name + " overlaps " + other->Name());
    }
    if (auto* inner = dynamic_cast<TWinControl*>(c)) {
      const std::vector<std::string> more = WhatDoesNotFit(inner);
      faults.insert(faults.end(), more.begin(), more.end());
    }
  }
  return faults;
}

TEST_F(LanguageTest, EveryTextFitsItsPlace) {
  Start({"CAT"});
  EXPECT_EQ(WhatDoesNotFit(form.get()), std::vector<std::string>{}) << "main window";
  EditorPtr editor(new TfrmAddWord(nullptr));
  editor->HandleNeeded();
  EXPECT_EQ(WhatDoesNotFit(editor.get()), std::vector<std::string>{}) << "word list editor";
  editor.reset();
  AboutBox = new TAboutBox(nullptr);
  AboutBox->HandleNeeded();
  EXPECT_EQ(WhatDoesNotFit(AboutBox), std::vector<std::string>{}) << "About box";
  AboutBox->Free();
  AboutBox = nullptr;
}

}  // namespace
