// The concrete controls and menus: a form with one of each, read from a
// layout and shown, then the behaviours the game's windows depend on.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QtMath>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "platform/controls/buttons.h"
#include "platform/controls/comctrls.h"
#include "platform/controls/extctrls.h"
#include "platform/controls/forms.h"
#include "platform/controls/grids.h"
#include "platform/controls/imglist.h"
#include "platform/controls/menus.h"
#include "platform/controls/stdctrls.h"
#include "platform/services/dialogs.h"
#include "support/announcements.h"
#include "support/fixtures.h"

namespace {

std::string ReadLayout() {
  QFile f(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/controls/widgets.layout"));
  if (!f.open(QIODevice::ReadOnly)) return std::string();
  return f.readAll().toStdString();
}

QImage Solid(int w, int h, QColor c) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(c);
  return img;
}

// A 16 x 16 glyph: a 12 x 12 square of colour on a transparent ground.
QImage Glyph(QColor c) {
  QImage img = Solid(16, 16, Qt::transparent);
  for (int y = 2; y < 14; ++y)
    for (int x = 2; x < 14; ++x) img.setPixelColor(x, y, c);
  return img;
}

class TWidgetsForm : public TForm {
  QV_DECLARE_CLASS(TWidgetsForm)
  explicit TWidgetsForm(TOwner owner) : TForm(owner) {
    PublishField("ToolBar1", &ToolBar1);
    PublishField("tbExit", &tbExit);
    PublishField("tbSave", &tbSave);
    PublishField("tbNext", &tbNext);
    PublishField("Image1", &Image1);
    PublishField("Label1", &Label1);
    PublishField("lstboxLetters", &lstboxLetters);
    PublishField("edtChar", &edtChar);
    PublishField("bitGuess", &bitGuess);
    PublishField("btnOK", &btnOK);
    PublishField("btnCancel", &btnCancel);
    PublishField("Panel1", &Panel1);
    PublishField("lblChar1", &lblChar1);
    PublishField("lblChar2", &lblChar2);
    PublishField("Bevel1", &Bevel1);
    PublishField("Grid1", &Grid1);
    PublishField("StatusBar1", &StatusBar1);
    PublishField("ImageList1", &ImageList1);
    PublishField("MainMenu1", &MainMenu1);
    PublishField("NewGame1", &NewGame1);
    PublishField("Index1", &Index1);
    PublishField("N8Guesses1", &N8Guesses1);
    PublishField("PopupMenu1", &PopupMenu1);
    PublishField("N6Guesses2", &N6Guesses2);
    auto count = [](int& n) { return TNotifyEvent([&n](TObject*) { ++n; }); };
    PublishMethod("ToolClick", count(toolClicks));
    PublishMethod("GuessClick", count(guessClicks));
    PublishMethod("OKClick", count(okClicks));
    PublishMethod("CancelClick", count(cancelClicks));
    PublishMethod("NewGameClick", count(newGameClicks));
    InitializeFormText(ReadLayout());
  }
  TToolBar* ToolBar1 = nullptr;
  TToolButton *tbExit = nullptr, *tbSave = nullptr, *tbNext = nullptr;
  TImage* Image1 = nullptr;
  TLabel *Label1 = nullptr, *lblChar1 = nullptr, *lblChar2 = nullptr;
  TListBox* lstboxLetters = nullptr;
  TEdit* edtChar = nullptr;
  TBitBtn* bitGuess = nullptr;
  TButton *btnOK = nullptr, *btnCancel = nullptr;
  TPanel* Panel1 = nullptr;
  TBevel* Bevel1 = nullptr;
  TStringGrid* Grid1 = nullptr;
  TStatusBar* StatusBar1 = nullptr;
  TImageList* ImageList1 = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem *NewGame1 = nullptr, *Index1 = nullptr, *N8Guesses1 = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* N6Guesses2 = nullptr;
  int toolClicks = 0, guessClicks = 0, okClicks = 0, cancelClicks = 0, newGameClicks = 0;
};

TClass TWidgetsForm::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TWidgetsForm>("TWidgetsForm", TForm::StaticClass()).Build();
  return &info;
}

class WidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    RegisterControlClasses();
    f.reset(new TWidgetsForm(nullptr));
    f->ImageList1->AddImage(Solid(16, 16, Qt::red));
    f->ImageList1->AddImage(Solid(16, 16, Qt::green));
    f->ImageList1->AddImage(Solid(16, 16, Qt::blue));
    f->Image1->Picture()->Bitmap()->SetImage(Solid(40, 30, Qt::darkGreen));
    f->bitGuess->Glyph()->SetImage(Glyph(Qt::red));
    f->Show();
    QApplication::setActiveWindow(f->Peer());
  }
  void TearDown() override {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }
  QAction* ActionOf(QWidget* menu, const QString& text) {
    for (QAction* a : menu->actions())
      if (a->text() == text) return a;
    return nullptr;
  }
  QMenuBar* MenuBar() { return f->Peer()->findChild<QMenuBar*>(); }
  TestDialogResponder boxes;
  std::unique_ptr<TWidgetsForm, FormDeleter> f;
};

TEST_F(WidgetsTest, LayoutBuildsEveryControlKindWithItsProperties) {
  ASSERT_TRUE(f->Showing());
  // Widgets of the right kinds mirror the model.
  // MaxLength 1: a second character typed is refused.
  QTest::keyClicks(f->edtChar->Peer(), "ab");
  EXPECT_EQ(f->edtChar->PeerAs<QLineEdit>()->text(), "a");
  EXPECT_EQ(f->edtChar->Text(), "a");
  EXPECT_EQ(f->bitGuess->PeerAs<QPushButton>()->text(), "&Guess");
  EXPECT_EQ(f->bitGuess->Layout(), blGlyphRight);
  auto* list = f->lstboxLetters->PeerAs<QListWidget>();
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(1)->text(), "X");
  // One line of the list's font, whatever its ItemHeight.
  EXPECT_EQ(list->visualItemRect(list->item(1)).height(),
            QFontMetrics(f->lstboxLetters->Font()->ToQFont()).height());
  EXPECT_FALSE(f->lstboxLetters->TabStop());
  EXPECT_EQ(f->Label1->BoundsRect(), Rect(352, 40, 414, 56));  // AutoSize off keeps it
  EXPECT_EQ(f->Panel1->BevelOuter(), bvLowered);
  EXPECT_EQ(f->Panel1->EdgeWidth(), 2);
  EXPECT_EQ(f->lblChar1->Parent(), f->Panel1);
  EXPECT_EQ(f->Bevel1->Shape(), bsTopLine);
  EXPECT_TRUE(f->Image1->Stretch());
  EXPECT_EQ(f->Image1->DestRect(), Rect(0, 0, 120, 100));

  // The status bar docks at the bottom; its one panel runs to the right end.
  EXPECT_EQ(f->StatusBar1->Align(), alBottom);
  ASSERT_EQ(f->StatusBar1->Panels()->Count(), 1);
  EXPECT_EQ(f->StatusBar1->Panels()->Items(0)->Width(), 50);
  EXPECT_EQ(f->StatusBar1->PanelRect(0).Right, 560);

  // Tool buttons sit side by side at the bar's button size, with their pictures.
  ASSERT_EQ(f->ToolBar1->ButtonCount(), 3);
  EXPECT_EQ(f->tbSave->BoundsRect(), Rect(57, 0, 114, 25));
  EXPECT_EQ(f->tbNext->Left(), 114);
  auto* tool = f->tbNext->PeerAs<QToolButton>();
  EXPECT_TRUE(tool->autoRaise());
  EXPECT_FALSE(tool->icon().isNull());
  EXPECT_EQ(tool->toolTip(), "Next Record");
  EXPECT_EQ(f->edtChar->PeerAs<QLineEdit>()->toolTip(), "");  // the form shows no tips

  auto* table = f->Grid1->PeerAs<QTableWidget>();
  EXPECT_EQ(table->columnCount(), 3);
  EXPECT_EQ(table->rowCount(), 4);
  EXPECT_EQ(table->columnWidth(2), 50);

  // Menus: items nested as in the layout, a bar in the window, F2 on New Game.
  ASSERT_EQ(f->MainMenu1->Items()->Count(), 2);
  EXPECT_EQ(f->NewGame1->Parent()->Caption(), "&File");
  EXPECT_EQ(f->N8Guesses1->Parent()->Parent()->Caption(), "&Options");
  ASSERT_NE(MenuBar(), nullptr);
  QAction* file = ActionOf(MenuBar(), "&File");
  ASSERT_TRUE(file && file->menu());
  QAction* newGame = ActionOf(file->menu(), "New Game");
  ASSERT_NE(newGame, nullptr);
  EXPECT_EQ(newGame->shortcut(), QKeySequence(Qt::Key_F2));
  EXPECT_EQ(ShortCutToText(f->NewGame1->ShortCut()), "F2");
  EXPECT_TRUE(file->menu()->actions().at(1)->isSeparator());
  EXPECT_EQ(f->edtChar->PopupMenu(), f->PopupMenu1);
}

TEST_F(WidgetsTest, ReturnClicksAFocusedButtonOnlyWithoutModifiers) {
  f->bitGuess->SetFocus();
  ASSERT_TRUE(f->bitGuess->Focused());
  QWidget* guess = f->bitGuess->Peer();
  QTest::keyClick(guess, Qt::Key_Return);
  EXPECT_EQ(f->guessClicks, 1);
  EXPECT_EQ(f->okClicks, 0);  // the focused button had it, not the default one
  for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
    QTest::keyClick(guess, Qt::Key_Return, m);
    EXPECT_EQ(f->guessClicks, 1) << m;
  }
  // From the edit box Return goes to the default button, which sets the
  // modal result; Escape goes to the cancel button.
  f->edtChar->SetFocus();
  QTest::keyClick(f->edtChar->Peer(), Qt::Key_Return);
  EXPECT_EQ(f->okClicks, 1);
  EXPECT_EQ(f->ModalResult(), mrOk);
  QTest::keyClick(f->edtChar->Peer(), Qt::Key_Escape);
  EXPECT_EQ(f->cancelClicks, 1);
  // The accelerator of "&Guess".
  QTest::keyClick(f->edtChar->Peer(), Qt::Key_G, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return f->guessClicks == 2; }));
}

TEST_F(WidgetsTest, AutoSelectSelectsOnFocusExceptByMouse) {
  f->edtChar->SetText("A");
  f->bitGuess->SetFocus();
  f->edtChar->SetFocus();
  auto* edit = f->edtChar->PeerAs<QLineEdit>();
  EXPECT_EQ(edit->selectedText(), "A");
  EXPECT_EQ(f->edtChar->SelLength(), 1);
  EXPECT_EQ(f->edtChar->SelText(), "A");

  f->bitGuess->SetFocus();
  QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(3, 5));
  EXPECT_EQ(f->ActiveControl(), f->edtChar);
  EXPECT_EQ(edit->selectedText(), "");

  f->edtChar->SetAutoSelect(false);
  f->bitGuess->SetFocus();
  f->edtChar->SetFocus();
  EXPECT_EQ(f->edtChar->SelLength(), 0);
}

TEST_F(WidgetsTest, LabelAutoSizeFollowsCaptionAndFont) {
  TLabel* label = f->lblChar1;
  ASSERT_TRUE(label->AutoSize());
  const int oneWidth = label->Width();
  const int lineHeight = label->Height();
  EXPECT_GT(oneWidth, 0);
  label->SetCaption("QQQQ");
  EXPECT_GT(label->Width(), 3 * oneWidth);
  EXPECT_EQ(label->Height(), lineHeight);
  // Blanks have a width too: the empty slots stay visible.
  EXPECT_GT(f->lblChar2->Width(), 0);
  // What shows follows the font as well: the label draws with its own font,
  // whatever its widget's says.
  const auto inkRows = [](QWidget* w) {
    const QImage shot = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int rows = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        if (qGray(shot.pixel(x, y)) < 96) {
          ++rows;
          break;
        }
    return rows;
  };
  const int inkBefore = inkRows(label->Peer());
  EXPECT_GT(inkBefore, 0);
  label->Font()->SetHeight(-40);
  EXPECT_GT(label->Height(), lineHeight);
  EXPECT_GT(inkRows(label->Peer()), inkBefore + 8);  // 24 pixels to 40
  // A label without AutoSize keeps its bounds.
  f->Label1->SetCaption("A much longer heading");
  EXPECT_EQ(f->Label1->Width(), 62);
}

TEST_F(WidgetsTest, GridDefaultsResetEverySize) {
  TStringGrid* g = f->Grid1;
  g->SetColWidths(1, 10);
  g->SetRowHeights(2, 7);
  g->SetColCount(4);
  EXPECT_EQ(g->ColWidths(3), 50);  // a new column takes the default
  EXPECT_EQ(g->ColWidths(1), 10);
  g->SetDefaultColWidth(30);
  g->SetDefaultRowHeight(15);
  for (int c = 0; c < g->ColCount(); ++c) EXPECT_EQ(g->ColWidths(c), 30) << c;
  for (int r = 0; r < g->RowCount(); ++r) EXPECT_EQ(g->RowHeights(r), 15) << r;
  auto* table = g->PeerAs<QTableWidget>();
  EXPECT_EQ(table->columnWidth(1), 30);
  EXPECT_EQ(table->rowHeight(2), 15);
  EXPECT_TRUE(g->InheritsFrom(TCustomGrid::StaticClass()));
  EXPECT_THROW(g->SetFixedCols(4), EInvalidOperation);
}

TEST_F(WidgetsTest, HighlightedMenuItemsSetTheApplicationHint) {
  std::vector<std::string> hints;
  Application->OnHint = [&](TObject*) { hints.push_back(Application->Hint()); };
  Application->SetHint("left over");
  QMenu* menu = ActionOf(MenuBar(), "&File")->menu();
  menu->popup(QPoint(10, 10));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  EXPECT_TRUE(Application->MenuOpen());
  menu->setActiveAction(ActionOf(menu, "New Game"));
  EXPECT_EQ(Application->Hint(), "Start a new game");
  menu->setActiveAction(ActionOf(menu, "&Search for Help On..."));
  EXPECT_EQ(Application->Hint(), "");  // an item without a hint empties it
  menu->setActiveAction(ActionOf(menu, "New Game"));
  menu->close();
  EXPECT_EQ(Application->Hint(), "");
  EXPECT_FALSE(Application->MenuOpen());
  EXPECT_EQ(hints, (std::vector<std::string>{"left over", "Start a new game", "",
                                             "Start a new game", ""}));
  Application->OnHint = nullptr;
}

TEST_F(WidgetsTest, MenuShortcutsAndClicksReachTheItems) {
  // F2 with the focus in the edit box.
  f->edtChar->SetFocus();
  QTest::keyClick(f->edtChar->Peer(), Qt::Key_F2);
  EXPECT_EQ(f->newGameClicks, 1);

  // A click does not toggle the check mark; the handler does.
  QMenu* skill = ActionOf(ActionOf(MenuBar(), "&Options")->menu(), "S&kill Level")->menu();
  QAction* eight = ActionOf(skill, "&8 Guesses");
  ASSERT_NE(eight, nullptr);
  eight->trigger();
  EXPECT_FALSE(f->N8Guesses1->Checked());
  EXPECT_FALSE(eight->isChecked());
  f->N8Guesses1->OnClick = [&](TObject*) { f->N8Guesses1->SetChecked(true); };
  eight->trigger();
  EXPECT_TRUE(f->N8Guesses1->Checked());
  EXPECT_TRUE(eight->isChecked());

  // Items added from code appear in the bar.
  auto* extra = new TMenuItem(f.get());
  extra->SetCaption("E&xtra");
  f->MainMenu1->Items()->Add(extra);
  EXPECT_NE(ActionOf(MenuBar(), "E&xtra"), nullptr);
  extra->Free();
  EXPECT_EQ(ActionOf(MenuBar(), "E&xtra"), nullptr);
}

// Without a window manager nobody but the program gives the keyboard back to
// the window underneath when a modal form or a message box goes away.
TEST_F(WidgetsTest, KeyboardReturnsToTheFormUnderAClosedWindow) {
  std::unique_ptr<TForm, FormDeleter> other(new TForm(nullptr));
  QMessageBox* realBox = nullptr;
  struct Case {
    const char* name;
    std::function<void()> openAndClose;
  };
  const Case cases[] = {
      {"modal form",
       [&] {
         QTimer::singleShot(0, [&] { other->SetModalResult(mrOk); });
         EXPECT_EQ(other->ShowModal(), mrOk);
       }},
      {"hidden form",
       [&] {
         other->Show();
         ASSERT_TRUE(QTest::qWaitForWindowActive(other->Peer()));
         other->Hide();
       }},
      {"message box",
       [&] {
         SetDialogService(nullptr);  // the real box, with a window of its own
         QTimer poll;
         QObject::connect(&poll, &QTimer::timeout, [&] {
           realBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
           if (!realBox) return;
           poll.stop();
           realBox->button(QMessageBox::Ok)->click();
         });
         poll.start(0);
         ShowMessage("Boxed");
         SetDialogService(&boxes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f->edtChar->SetFocus();
    const int clicks = f->newGameClicks;
    c.openAndClose();
    EXPECT_EQ(Screen->ActiveForm(), f.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(f->Peer()));
    ASSERT_EQ(QApplication::focusWidget(), f->edtChar->Peer());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(f->newGameClicks, clicks + 1);
  }
  EXPECT_NE(realBox, nullptr);
}

TEST_F(WidgetsTest, RightClickOpensThePopupMenuTheControlNames) {
  struct Case {
    const char* name;
    QWidget* widget;
    QPoint at;
  };
  // The form's own area: a spot no control covers.
  for (Case c : {Case{"list box", f->lstboxLetters->Peer(), QPoint(2, 2)},
                 Case{"image", f->Image1->Peer(), QPoint(2, 2)},
                 Case{"form", f->ClientPeer(), QPoint(545, 150)}}) {
    SCOPED_TRACE(c.name);
    QContextMenuEvent e(QContextMenuEvent::Mouse, c.at, c.widget->mapToGlobal(c.at));
    QApplication::sendEvent(c.widget, &e);
    QWidget* open = f->PopupMenu1->OpenMenuWidget();
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isVisible());
    ASSERT_NE(ActionOf(open, "&New Game"), nullptr);
    EXPECT_NE(ActionOf(open, "&6 Guesses"), nullptr);
    open->close();
    EXPECT_EQ(f->PopupMenu1->OpenMenuWidget(), nullptr);
  }
  // Choosing an item runs its handler.
  f->PopupMenu1->Popup(5, 5);
  ActionOf(f->PopupMenu1->OpenMenuWidget(), "&New Game")->trigger();
  EXPECT_EQ(f->newGameClicks, 1);
}

TEST_F(WidgetsTest, StatusPanelTextReachesThePeer) {
  f->StatusBar1->Panels()->Items(0)->SetText("Start a new game");
  const auto labels = f->StatusBar1->Peer()->findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0]->text(), "Start a new game");
  // The last panel runs to the right end, whatever its own width.
  EXPECT_GT(labels[0]->geometry().right(), 500);
  f->StatusBar1->Panels()->Add()->SetText("second");
  const auto two = f->StatusBar1->Peer()->findChildren<QLabel*>();
  ASSERT_EQ(two.size(), 2);
  EXPECT_LT(two[0]->geometry().right(), 50);
}

// A screen reader sees every control with a role and a name made from what
// the control already knows, and hears a name change as the model changes.
TEST_F(WidgetsTest, EveryControlHasARoleAndANameFromItsModel) {
  f->edtChar->SetHint("Your guess");
  f->Label1->SetFocusControl(f->lstboxLetters);
  f->StatusBar1->Panels()->Items(0)->SetText("Ready");
  f->Panel1->SetAccessibleSummary(true);
  f->Panel1->SetAccessibleName("Word: Q blank");
  struct Case {
    TControl* control;
    QAccessible::Role role;
    const char* name;
  } cases[] = {
      {f.get(), QAccessible::Window, "Widgets"},
      {f->Label1, QAccessible::StaticText, "Guesses"},
      {f->lstboxLetters, QAccessible::List, "Guesses"},
      {f->edtChar, QAccessible::EditableText, "Your guess"},
      {f->bitGuess, QAccessible::Button, "Guess"},
      {f->Image1, QAccessible::Graphic, "The gallows"},
      {f->tbNext, QAccessible::Button, "Next Record"},
      {f->ToolBar1, QAccessible::ToolBar, ""},
      {f->StatusBar1, QAccessible::StatusBar, "Ready"},
      {f->Panel1, QAccessible::StaticText, "Word: Q blank"},
      {f->Bevel1, QAccessible::Separator, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control->Name());
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.control->Peer());
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), c.role);
    EXPECT_EQ(iface->text(QAccessible::Name), c.name);
  }
  // A hint that is not the name describes the control.
  f->Label1->SetFocusControl(f->edtChar);
  EXPECT_EQ(f->edtChar->Peer()->accessibleName(), "Guesses");
  EXPECT_EQ(f->edtChar->Peer()->accessibleDescription(), "Your guess");
  EXPECT_EQ(f->lstboxLetters->Peer()->accessibleName(), "");

  // The label is the label of its FocusControl, and renames it as it changes.
  QAccessibleInterface* label = QAccessible::queryAccessibleInterface(f->Label1->Peer());
  const auto related = label->relations(QAccessible::Labelled);
  ASSERT_EQ(related.size(), 1);
  EXPECT_EQ(related[0].first->object(), f->edtChar->Peer());
  f->Label1->SetCaption("&Letter");
  EXPECT_EQ(f->edtChar->Peer()->accessibleName(), "Letter");

  // What a summary holds is left out; it reads as text.
  QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(f->Panel1->Peer());
  EXPECT_EQ(panel->childCount(), 0);
  ASSERT_NE(panel->textInterface(), nullptr);
  EXPECT_EQ(panel->textInterface()->text(0, -1), "Word: Q blank");
  f->Panel1->SetAccessibleName("Word: Q X");
  EXPECT_EQ(panel->textInterface()->text(5, 9), " Q X");
  EXPECT_EQ(f->Panel1->Peer()->accessibleName(), "Word: Q X");
  f->StatusBar1->Panels()->Add()->SetText("2 letters");
  EXPECT_EQ(f->StatusBar1->Peer()->accessibleName(), "Ready, 2 letters");

  // A label that goes leaves its control named by its hint again.
  delete f->Label1;
  f->Label1 = nullptr;
  EXPECT_EQ(f->edtChar->AccessibleLabel(), nullptr);
  EXPECT_EQ(f->edtChar->Peer()->accessibleName(), "Your guess");
}

// News a control announces is a notification of its window, said while the
// window is active; a window that is not keeps only the latest until it is.
TEST_F(WidgetsTest, AnnouncementsAreNotificationsSaidInTheActiveWindow) {
  HeardAnnouncements heard;
  f->Panel1->Announce("A is right.");
  EXPECT_EQ(heard.Take(), std::vector<std::string>{"A is right."});

  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  f->Panel1->Announce("B is wrong.");
  f->edtChar->Announce("C is wrong.");
  QCoreApplication::processEvents();
  EXPECT_TRUE(heard.Take().empty());
  QApplication::setActiveWindow(f->Peer());
  QCoreApplication::processEvents();
  EXPECT_EQ(heard.Take(), std::vector<std::string>{"C is wrong."});

  // A control with no window yet keeps its news for the window it gets.
  std::unique_ptr<TWidgetsForm, FormDeleter> later(new TWidgetsForm(nullptr));
  later->Panel1->Announce("New word.");
  later->Show();
  QApplication::setActiveWindow(later->Peer());
  QCoreApplication::processEvents();
  EXPECT_EQ(heard.Take(), std::vector<std::string>{"New word."});
}

TEST_F(WidgetsTest, ListBoxMirrorsItsItems) {
  TStrings* items = f->lstboxLetters->Items();
  auto* view = f->lstboxLetters->PeerAs<QListWidget>();
  items->Add("E");
  items->Delete(0);
  items->Insert(0, "A");
  ASSERT_EQ(view->count(), 3);
  EXPECT_EQ(view->item(0)->text(), "A");
  EXPECT_EQ(view->item(2)->text(), "E");
  f->lstboxLetters->SetItemIndex(2);
  EXPECT_EQ(view->currentRow(), 2);
  items->Clear();
  EXPECT_EQ(view->count(), 0);
  EXPECT_EQ(f->lstboxLetters->ItemIndex(), -1);
}

// A list's rows are one line of its font, smaller or larger than the stored
// ItemHeight, which only an owner-drawn list's rows would follow.
TEST_F(WidgetsTest, ListBoxRowsAreOneLineOfItsFontWhateverItsItemHeight) {
  struct Case {
    int itemHeight, fontHeight;
  };
  const Case cases[] = {{16, 9}, {16, 13}, {16, 31}, {40, 13}, {1, 13}};
  TListBox* list = f->lstboxLetters;
  auto* view = list->PeerAs<QListWidget>();
  ASSERT_NE(view, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE("ItemHeight " + std::to_string(c.itemHeight) + ", font " +
                 std::to_string(c.fontHeight));
    list->SetItemHeight(c.itemHeight);
    list->Font()->SetHeight(-c.fontHeight);
    EXPECT_EQ(list->ItemHeight(), c.itemHeight);  // kept as given
    QApplication::processEvents();
    const int line = QFontMetrics(list->Font()->ToQFont()).height();
    EXPECT_EQ(view->visualItemRect(view->item(1)).top() - view->visualItemRect(view->item(0)).top(),
              line);
    EXPECT_EQ(view->visualItemRect(view->item(0)).height(), line);
  }
}

TEST_F(WidgetsTest, BitBtnGlyphIsAPublishedBitmapThatThePeerRedraws) {
  const TPropInfo* glyph = nullptr;
  for (const TPropInfo* p : GetPropList(f->bitGuess))
    if (p->Name == "Glyph") glyph = p;
  ASSERT_NE(glyph, nullptr);
  EXPECT_EQ(glyph->TypeName, "TBitmap");
  EXPECT_EQ(GetObjectProp(f->bitGuess, glyph), f->bitGuess->Glyph());

  auto count = [&](QRgb colour) {
    const QImage shot = f->bitGuess->Peer()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        if ((shot.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
    return n;
  };
  EXPECT_GE(count(qRgb(255, 0, 0)), 12 * 12);
  TBitmap blue;
  blue.SetImage(Glyph(Qt::blue));
  SetObjectProp(f->bitGuess, glyph, &blue);  // as the scaling code assigns it
  EXPECT_EQ(count(qRgb(255, 0, 0)), 0);
  EXPECT_GE(count(qRgb(0, 0, 255)), 12 * 12);
  // In-place edits announced with Changed() show too.
  f->bitGuess->Glyph()->ImageRef() = Glyph(Qt::green);
  f->bitGuess->Glyph()->Changed();
  EXPECT_GE(count(qRgb(0, 255, 0)), 12 * 12);
  // A glyph without alpha loses its bottom-left colour, as button glyphs do.
  QImage opaque = Solid(16, 16, Qt::white);
  for (int y = 4; y < 12; ++y)
    for (int x = 4; x < 12; ++x) opaque.setPixelColor(x, y, Qt::blue);
  f->bitGuess->Glyph()->SetImage(opaque.convertToFormat(QImage::Format_RGB32));
  EXPECT_GE(count(qRgb(0, 0, 255)), 8 * 8);
  EXPECT_LT(count(qRgb(255, 255, 255)), 16 * 16 - 8 * 8);
}

// A one-pixel black and white checkerboard, its bottom-left pixel clear so
// that no colour turns transparent.
QImage Checkerboard() {
  QImage img(16, 16, QImage::Format_ARGB32);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) img.setPixel(x, y, (x + y) % 2 ? 0xFFFFFFFF : 0xFF000000);
  img.setPixel(0, 15, 0);
  return img;
}

// Whether the picture holds the checkerboard (its 14 x 14 inside) with every
// pixel a block of ratio x ratio pure black or white device pixels.
bool HoldsSharpCheckerboard(const QImage& shot, int ratio) {
  const int span = 14 * ratio;
  for (int y0 = 0; y0 + span <= shot.height(); ++y0)
    for (int x0 = 0; x0 + span <= shot.width(); ++x0) {
      bool match = true;
      for (int y = 0; y < span && match; ++y)
        for (int x = 0; x < span && match; ++x) {
          const int i = 1 + x / ratio, j = 1 + y / ratio;
          const QRgb want = (i + j) % 2 ? 0xFFFFFF : 0x000000;
          match = (shot.pixel(x0 + x, y0 + y) & 0xFFFFFF) == want;
        }
      if (match) return true;
    }
  return false;
}

// A bit button draws its caption itself, in the control's font, with a glyph
// or without one.
TEST_F(WidgetsTest, BitBtnCaptionIsDrawnInItsOwnFontWithOrWithoutAGlyph) {
  TBitBtn* button = f->bitGuess;
  button->SetBounds(button->Left(), button->Top(), 200, 60);
  auto ink = [&] {  // the caption's near-black pixels; glyph colours do not count
    const QImage shot = button->Peer()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        const QRgb p = shot.pixel(x, y);
        if (qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80) ++n;
      }
    return n;
  };
  const int small = ink();
  EXPECT_GT(small, 0);
  button->Font()->SetHeight(-24);
  const int large = ink();
  EXPECT_GT(large, 2 * small);
  button->Glyph()->Assign(nullptr);
  EXPECT_GE(ink(), large * 9 / 10);  // the caption alone, as large as before
}

TEST_F(WidgetsTest, GlyphsStaySharpAtEveryPixelRatio) {
  f->bitGuess->Glyph()->SetImage(Checkerboard());
  f->Image1->SetStretch(false);
  f->Image1->Picture()->Bitmap()->SetImage(Checkerboard());
  struct Case {
    TControl* control;
    int ratio;
  };
  for (const Case& c :
       {Case{f->bitGuess, 1}, Case{f->bitGuess, 2}, Case{f->Image1, 1}, Case{f->Image1, 2}}) {
    SCOPED_TRACE(c.control->Name() + " at ratio " + std::to_string(c.ratio));
    QWidget* w = c.control->Peer();
    QPixmap target(w->size() * c.ratio);
    target.setDevicePixelRatio(c.ratio);
    target.fill(Qt::gray);
    w->render(&target);
    EXPECT_TRUE(
        HoldsSharpCheckerboard(target.toImage().convertToFormat(QImage::Format_RGB32), c.ratio));
  }
}

// The widget as painted on a screen of the given device pixel ratio.
QImage RenderedAt(QWidget* w, qreal ratio) {
  QImage image(qCeil(w->width() * ratio), qCeil(w->height() * ratio), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  w->render(&image);
  return image;
}

QImage BlueDisc(int side) {
  return SmoothDisc(side, QColor(0, 0, 255));
}

// A glyph with a master, enlarged by a pass, is drawn from the master at the
// screen's device pixels: as large as the glyph, round, and with smooth
// edges, not every pixel of the enlarged glyph doubled into a 2 x 2 block.
TEST_F(WidgetsTest, BitBtnDrawsAGlyphWithAMasterAtDevicePixels) {
  TBitmap original;
  original.SetImage(BlueDisc(16), BlueDisc(128));
  TBitmap enlarged;  // as a resize pass stretches the captured glyph
  enlarged.SetSize(40, 40);
  enlarged.Canvas()->StretchDraw(enlarged.Canvas()->ClipRect(), &original);
  f->bitGuess->SetBounds(f->bitGuess->Left(), f->bitGuess->Top(), 180, 60);
  f->bitGuess->Glyph()->Assign(&enlarged);
  for (const qreal ratio : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(ratio);
    const QImage shot = RenderedAt(f->bitGuess->Peer(), ratio);
    QRect ink;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        const QRgb px = shot.pixel(x, y);
        if (qBlue(px) - qRed(px) > 128) ink |= QRect(x, y, 1, 1);
      }
    EXPECT_NEAR(ink.width(), 40 * ratio, 2);
    EXPECT_NEAR(ink.height(), 40 * ratio, 2);
    if (ratio != 2.0) continue;
    // How much of the glyph covers a device pixel, apart from the shading
    // of the button face under it: blue less red.
    const auto cover = [&shot](int x, int y) {
      return qBlue(shot.pixel(x, y)) - qRed(shot.pixel(x, y));
    };
    int mixedBlocks = 0;
    for (int y = ink.top() & ~1; y + 1 <= ink.bottom(); y += 2)
      for (int x = ink.left() & ~1; x + 1 <= ink.right(); x += 2) {
        const int c[] = {cover(x, y), cover(x + 1, y), cover(x, y + 1), cover(x + 1, y + 1)};
        if (*std::max_element(c, c + 4) - *std::min_element(c, c + 4) > 24) ++mixedBlocks;
      }
    EXPECT_GE(mixedBlocks, 40);
  }
}

// On a standard screen a glyph at its own size is painted as drawn for that
// size, and a master given as a drawing is never made: a window shown on its
// design screen does without it. A denser screen has it made, once.
TEST_F(WidgetsTest, BitBtnMakesAMasterOnlyForADenserScreen) {
  int made = 0;
  f->bitGuess->Glyph()->SetImage(BlueDisc(16), [&made] {
    ++made;
    return BlueDisc(128);
  });
  const auto blueInk = [](const QImage& shot) {
    QRect ink;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        if (qBlue(shot.pixel(x, y)) - qRed(shot.pixel(x, y)) > 128) ink |= QRect(x, y, 1, 1);
    return ink;
  };
  const QRect ink = blueInk(RenderedAt(f->bitGuess->Peer(), 1.0));
  EXPECT_NEAR(ink.width(), 16, 1);
  EXPECT_NEAR(ink.height(), 16, 1);
  EXPECT_EQ(made, 0);
  for (const qreal ratio : {2.0, 1.5}) {
    SCOPED_TRACE(ratio);
    EXPECT_NEAR(blueInk(RenderedAt(f->bitGuess->Peer(), ratio)).width(), 16 * ratio, 2);
  }
  EXPECT_EQ(made, 1);
}

// Underlined labels in a row, as the letter slots: whatever their captions
// and heights (a caption change fits a label to its text, a blank keeps the
// height a resize pass gave it), their lines are level, and at every pixel
// ratio they are equally thick and as far below the letters, in a second
// row one pixel lower too.
TEST_F(WidgetsTest, UnderlinedLabelsKeepTheirLinesLevelAndEvenAtEveryPixelRatio) {
  auto* panel = new TPanel(f.get());
  panel->SetParent(f.get());
  panel->SetBounds(8, 210, 240, 100);
  std::vector<TLabel*> labels;
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 7; ++i) {
      auto* label = new TLabel(f.get());
      label->SetParent(panel);
      label->Font()->SetHeight(-24);
      label->Font()->SetStyle(1u << fsBold | 1u << fsUnderline);
      label->SetCaption(i % 2 ? "A" : "  ");
      label->SetLeft(10 + 30 * i);
      label->SetTop(10 + 43 * row);
      if (i % 2 == 0) label->SetHeight(label->Height() + 4);
      labels.push_back(label);
    }
  QApplication::processEvents();
  for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
    SCOPED_TRACE(ratio);
    const QImage shot = RenderedAt(panel->Peer(), ratio);
    std::set<std::pair<int, int>> lines[2];  // first and last device row, by row of labels
    std::set<int> thicknesses, gaps;
    for (size_t n = 0; n < labels.size(); ++n) {
      TLabel* label = labels[n];
      const int left = qCeil(label->Left() * ratio) + 1;
      const int right = qFloor((label->Left() + label->Width()) * ratio) - 2;
      const int bottom = qFloor((label->Top() + label->Height()) * ratio) - 1;
      const auto dark = [&](int y) {
        int count = 0;
        for (int x = left; x <= right; ++x) count += qGray(shot.pixel(x, y)) < 100;
        return count;
      };
      int last = bottom;
      while (last > 0 && dark(last) * 5 < (right - left + 1) * 4) --last;
      int first = last;
      while (dark(first - 1) * 5 >= (right - left + 1) * 4) --first;
      lines[n / 7].insert({first, last});
      thicknesses.insert(last - first);
      if (label->Caption() == "A") {
        int foot = first - 1;
        while (foot > 0 && dark(foot) == 0) --foot;
        gaps.insert(first - foot);
      }
    }
    EXPECT_EQ(lines[0].size(), 1u) << "the first row is ragged";
    EXPECT_EQ(lines[1].size(), 1u) << "the second row is ragged";
    EXPECT_EQ(thicknesses.size(), 1u) << "lines of different weights";
    EXPECT_EQ(gaps.size(), 1u) << "letters at different distances from their lines";
  }
}

// The colours met walking inwards from outside a panel rendered on black,
// each run of equal pixels counted once, the black left out.
std::vector<QRgb> ColoursInwards(const QImage& shot, QPoint from, QPoint step) {
  std::vector<QRgb> runs;
  for (QPoint p = from; shot.rect().contains(p) && runs.size() < 2; p += step) {
    const QRgb c = shot.pixel(p) & RGB_MASK;
    if (c != (qRgb(0, 0, 0) & RGB_MASK) && (runs.empty() || runs.back() != c)) runs.push_back(c);
  }
  return runs;
}

// Each one-pixel line of a panel's bevels or of a bevel keeps at least one
// device pixel on every side it is drawn, whatever the pixel ratio and
// wherever the control falls on the device grid: at 1.25 and 1.5 the word
// panel's light top and left edge used to vanish.
TEST_F(WidgetsTest, EveryBevelLineShowsAtEveryPixelRatio) {
  const QRgb light = ColorToQColor(clBtnHighlight).rgb() & RGB_MASK;
  const QRgb dark = ColorToQColor(clBtnShadow).rgb() & RGB_MASK;
  ASSERT_NE(light, dark);
  const std::vector<QRgb> darkThenLight{dark, light}, lightThenDark{light, dark};
  struct Case {
    TControl* control;
    // The first two colours met from outside, top, left, bottom and right;
    // empty where the side has nothing of its own.
    std::vector<QRgb> top, left, bottom, right;
  };
  const std::vector<Case> cases{
      // Lowered outside, raised inside.
      {f->Panel1, darkThenLight, darkThenLight, lightThenDark, lightThenDark},
      // A lowered top line: a dark line over a light one.
      {f->Bevel1, darkThenLight, {}, {}, {}},
  };
  for (const Case& c : cases)
    for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0})
      for (const int offset : {1, 2, 3, 4}) {
        SCOPED_TRACE(c.control->Name() + " at ratio " + std::to_string(ratio) + ", offset " +
                     std::to_string(offset));
        QWidget* w = c.control->Peer();
        const QSize logical = w->size() + QSize(2 * offset, 2 * offset);
        QImage shot(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio),
                    QImage::Format_RGB32);
        shot.setDevicePixelRatio(ratio);
        shot.fill(Qt::black);
        w->render(&shot, QPoint(offset, offset));
        const int midX = shot.width() / 2, midY = shot.height() / 2;
        EXPECT_EQ(ColoursInwards(shot, {midX, 0}, {0, 1}), c.top) << "top";
        if (c.left.empty()) continue;
        EXPECT_EQ(ColoursInwards(shot, {0, midY}, {1, 0}), c.left) << "left";
        EXPECT_EQ(ColoursInwards(shot, {midX, shot.height() - 1}, {0, -1}), c.bottom) << "bottom";
        EXPECT_EQ(ColoursInwards(shot, {shot.width() - 1, midY}, {-1, 0}), c.right) << "right";
      }
}

TEST_F(WidgetsTest, ToolButtonClickGoesThroughTheErrorFunnel) {
  f->tbSave->OnClick = [](TObject*) { throw EInOutError("Disk full", 112); };
  f->tbSave->PeerAs<QToolButton>()->click();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].Text, "Disk full");
  f->tbExit->Click();
  EXPECT_EQ(f->toolClicks, 1);
}

}  // namespace
