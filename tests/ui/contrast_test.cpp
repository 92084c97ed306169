// Focus and text can be seen: measured on the pixels the windows paint, in
// the style's own palette and in a dark desktop palette. The focus mark is
// what changes when a control takes the focus from the keyboard: enough of
// it must stand 3:1 against what was there before; text must stand 4.5:1
// against the ground it is drawn on.
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <map>

#include "game/game_window.h"
#include "platform/controls/buttons.h"
#include "platform/controls/comctrls.h"
#include "platform/controls/extctrls.h"
#include "ui/about.h"
#include "ui/addword.h"
#include "ui/editor_driver.h"

namespace {

double Luminance(QColor c) {
  auto channel = [](double v) {
    v /= 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double Contrast(QColor a, QColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A high-contrast desktop palette: white on black, a bright selection.
QPalette HighContrastPalette() {
  QPalette p(Qt::white, Qt::black);
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button,
                      QPalette::ToolTipBase})
      p.setColor(group, role, Qt::black);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                      QPalette::ToolTipText, QPalette::BrightText})
      p.setColor(group, role, Qt::white);
    p.setColor(group, QPalette::Highlight, QColor(0x1a, 0xeb, 0xff));
    p.setColor(group, QPalette::HighlightedText, Qt::black);
    p.setColor(group, QPalette::PlaceholderText, QColor(0xc0, 0xc0, 0xc0));
  }
  return p;
}

enum class Scheme { Default, Dark, HighContrast };

// A dark desktop palette as a dark theme gives it (light text on dark
// grounds, a saturated blue highlight).
QPalette DarkPalette() {
  QPalette p(QColor(0x31, 0x36, 0x3b), QColor(0x31, 0x36, 0x3b));
  const QColor light(0xef, 0xf0, 0xf1);
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Window, QColor(0x31, 0x36, 0x3b));
    p.setColor(group, QPalette::WindowText, light);
    p.setColor(group, QPalette::Base, QColor(0x23, 0x26, 0x29));
    p.setColor(group, QPalette::AlternateBase, QColor(0x31, 0x36, 0x3b));
    p.setColor(group, QPalette::Text, light);
    p.setColor(group, QPalette::Button, QColor(0x31, 0x36, 0x3b));
    p.setColor(group, QPalette::ButtonText, light);
    p.setColor(group, QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    p.setColor(group, QPalette::HighlightedText, QColor(0xfc, 0xfc, 0xfc));
    p.setColor(group, QPalette::ToolTipBase, QColor(0x31, 0x36, 0x3b));
    p.setColor(group, QPalette::ToolTipText, light);
    p.setColor(group, QPalette::PlaceholderText, QColor(0xa0, 0xa0, 0xa0));
  }
  return p;
}

// The area of a control in its window, with room around it for a mark drawn
// outside it.
QRect AreaInWindow(TControl* c, int margin) {
  QWidget* w = c->Peer();
  return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size())
      .adjusted(-margin, -margin, margin, margin)
      .intersected(w->window()->rect());
}

QImage Paint(QWidget* window, const QRect& area) {
  QCoreApplication::processEvents();
  return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// The most common colour: the ground.
QColor Ground(const QImage& img) {
  std::map<QRgb, int> counts;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) ++counts[img.pixel(x, y)];
  return QColor(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                  return a.second < b.second;
                })->first);
}

// How far the text stands out: the ground against the pixel farthest from
// it (the body of a letter, past its smoothed edge).
double TextContrast(const QImage& img) {
  const QColor ground = Ground(img);
  double best = 1;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      best = std::max(best, Contrast(ground, QColor(img.pixel(x, y))));
  return best;
}

// Selected text: the highlight (the commonest colour that is not the
// ground) against the pixel of the selection farthest from it.
double SelectionContrast(const QImage& img) {
  const QColor ground = Ground(img);
  std::map<QRgb, int> counts;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != ground.rgb()) ++counts[img.pixel(x, y)];
  if (counts.empty()) return 0;
  const QRgb highlight = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                           return a.second < b.second;
                         })->first;
  QRect selection;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) == highlight) selection |= QRect(x, y, 1, 1);
  double best = 1;
  for (int y = selection.top(); y <= selection.bottom(); ++y)
    for (int x = selection.left(); x <= selection.right(); ++x)
      best = std::max(best, Contrast(QColor(highlight), QColor(img.pixel(x, y))));
  return best;
}

// A picture on a button: the strongest of its pixels against the button's
// ground, which is what lets its shape be made out.
double PictureContrast(const QImage& img, const QRect& picture) {
  const QColor ground = Ground(img);
  double best = 1;
  for (int y = picture.top(); y <= picture.bottom(); ++y)
    for (int x = picture.left(); x <= picture.right(); ++x)
      best = std::max(best, Contrast(ground, QColor(img.pixel(x, y))));
  return best;
}

class ContrastTest : public GameWindowTest, public ::testing::WithParamInterface<Scheme> {
 protected:
  void SetUp() override {
    saved_ = QApplication::palette();
    // A desktop's palette is there before the program makes its windows.
    switch (GetParam()) {
      case Scheme::Default:
        QApplication::setPalette(QApplication::style()->standardPalette());
        break;
      case Scheme::Dark:
        QApplication::setPalette(DarkPalette());
        break;
      case Scheme::HighContrast:
        QApplication::setPalette(HighContrastPalette());
        break;
    }
    GameWindowTest::SetUp();
  }
  void TearDown() override {
    GameWindowTest::TearDown();
    QApplication::setPalette(saved_);
  }

  // Pixels of the mark that stand 3:1 against what the same pixels showed
  // without the focus, and how many it takes: a line one pixel wide all
  // round the control.
  void ExpectVisibleFocus(TWinControl* control) {
    SCOPED_TRACE(control->Name());
    QWidget* window = control->Peer()->window();
    const QRect area = AreaInWindow(control, 3);
    control->Peer()->clearFocus();
    const QImage before = Paint(window, area);
    control->Peer()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(control->Peer()->hasFocus());
    const QImage after = Paint(window, area);
    int strong = 0;
    for (int y = 0; y < after.height(); ++y)
      for (int x = 0; x < after.width(); ++x)
        if (Contrast(QColor(before.pixel(x, y)), QColor(after.pixel(x, y))) >= 3.0) ++strong;
    const int perimeter = 2 * (control->Width() + control->Height());
    EXPECT_GE(strong, perimeter) << "the focus mark has " << strong
                                 << " pixels at 3:1 against the unfocused control, less than its "
                                 << perimeter << "-pixel perimeter";
  }

  void ExpectReadable(TControl* control) {
    SCOPED_TRACE(control->Name());
    const double c = TextContrast(Paint(control->Peer()->window(), AreaInWindow(control, 0)));
    EXPECT_GE(c, 4.5) << "text at " << c << ":1";
  }

  void ShowActive(TCustomForm* f) {
    f->Show();
    QApplication::setActiveWindow(f->Peer());
    QCoreApplication::processEvents();
  }

 private:
  QPalette saved_;
};

TEST_P(ContrastTest, MainWindowFocusAndTextStandOut) {
  Start({"first", "KAYAK"});
  ShowActive(form.get());
  Guess("e");
  Guess("a");
  form->edtChar->SetText("K");
  form->StatusBar1->Panels()->Items(0)->SetText("Enter you guess here");
  for (TWinControl* c :
       std::initializer_list<TWinControl*>{form->edtChar, form->bitGuess, form->lstboxLetters})
    ExpectVisibleFocus(c);
  for (TControl* c :
       std::initializer_list<TControl*>{form->Label1, form->lstboxLetters, form->edtChar,
                                        form->bitGuess, form->lblChar2, form->StatusBar1})
    ExpectReadable(c);

  // The guess box selects its letter after every guess.
  form->edtChar->SetFocus();
  form->edtChar->SelectAll();
  const double selected =
      SelectionContrast(Paint(form->Peer()->window(), AreaInWindow(form->edtChar, 0)));
  EXPECT_GE(selected, 4.5) << "selected text at " << selected << ":1";

  // The question mark to the right of the caption (inside the button's
  // frame, which is not the picture).
  const QImage button = Paint(form->Peer()->window(), AreaInWindow(form->bitGuess, -3));
  const QRect rightQuarter(button.width() * 3 / 4, 0, button.width() / 4, button.height());
  const double glyph = PictureContrast(button, rightQuarter);
  EXPECT_GE(glyph, 3.0) << "the Guess button's picture at " << glyph << ":1";
}

TEST_P(ContrastTest, EditorAndAboutBoxFocusAndTextStandOut) {
  Start({"first", "KAYAK"});
  EditorPtr editor(new TfrmAddWord(nullptr));
  ShowActive(editor.get());
  editor->edtAddWord->SetText("KAYAK");
  editor->Label2->SetCaption("1");
  ExpectVisibleFocus(editor->edtAddWord);
  for (TControl* c : std::initializer_list<TControl*>{editor->Label1, editor->Label2,
                                                      editor->lblQuorvelWord, editor->edtAddWord})
    ExpectReadable(c);
  // Delete's cross, drawn in black.
  const QImage cross = Paint(editor->Peer()->window(), AreaInWindow(editor->tbDelete, 0));
  const double picture = PictureContrast(cross, cross.rect());
  EXPECT_GE(picture, 3.0) << "Delete's picture at " << picture << ":1";
  editor.reset();

  AboutBox = new TAboutBox(nullptr);
  ShowActive(AboutBox);
  for (TControl* c : std::initializer_list<TControl*>{AboutBox->ProductName, AboutBox->Version,
                                                      AboutBox->Copyright, AboutBox->cmdOK})
    ExpectReadable(c);
  ExpectVisibleFocus(AboutBox->cmdOK);
  const QImage ok = Paint(AboutBox->Peer()->window(), AreaInWindow(AboutBox->cmdOK, -3));
  // The check mark sits left of the caption, the two centred together.
  const QRect beforeCaption(0, 0, ok.width() * 45 / 100, ok.height());
  const double check = PictureContrast(ok, beforeCaption);
  EXPECT_GE(check, 3.0) << "the check mark at " << check << ":1";
  AboutBox->Free();
  AboutBox = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Palettes, ContrastTest,
                         ::testing::Values(Scheme::Default, Scheme::Dark, Scheme::HighContrast),
                         [](const auto& info) {
                           switch (info.param) {
                             case Scheme::Dark:
                               return "Dark";
                             case Scheme::HighContrast:
                               return "HighContrast";
                             default:
                               return "Default";
                           }
                         });

}  // namespace
