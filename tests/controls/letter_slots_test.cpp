// The main window's letter slots on dense screens: fitted to screens of
// several sizes and painted at fractional and whole device pixel ratios, a
// word of guessed letters and blanks keeps every underline on the same
// device rows.
#include <QImage>
#include <QtMath>
#include <set>
#include <string>
#include <utility>

#include "game/game_window.h"

namespace {

class LetterSlotsTest : public GameWindowTest {};

TEST_F(LetterSlotsTest, UnderlinesOfAllFourteenSlotsAreLevelAtEveryPixelRatio) {
  const QSize screens[] = {{800, 600}, {1024, 768}, {1920, 1080}, {2560, 1440}};
  for (const QSize& screen : screens) {
    PretendScreen(screen.width(), screen.height());
    Start({"first", "quarterbacking"});
    Guess("a");
    Guess("r");  // letters in some slots, blanks in the others
    QWidget* panel = form->Panel1->Peer();
    ASSERT_NE(panel, nullptr);
    for (const qreal ratio : {1.25, 1.5, 2.0}) {
      SCOPED_TRACE(std::to_string(screen.width()) + "x" + std::to_string(screen.height()) +
                   " at ratio " + std::to_string(ratio));
      QImage shot(qCeil(panel->width() * ratio), qCeil(panel->height() * ratio),
                  QImage::Format_RGB32);
      shot.setDevicePixelRatio(ratio);
      shot.fill(Qt::white);
      panel->render(&shot);
      std::set<std::pair<int, int>> lines;  // first and last device row of each
      for (TLabel* slot : form->Slots()) {
        ASSERT_TRUE(slot->Visible());
        const int left = qCeil(slot->Left() * ratio) + 1;
        const int right = qFloor((slot->Left() + slot->Width()) * ratio) - 2;
        const auto dark = [&](int y) {
          int count = 0;
          for (int x = left; x <= right; ++x) count += qGray(shot.pixel(x, y)) < 100;
          return count * 5 >= (right - left + 1) * 4;
        };
        int last = qFloor((slot->Top() + slot->Height()) * ratio) - 1;
        while (last > 0 && !dark(last)) --last;
        int first = last;
        while (first > 0 && dark(first - 1)) --first;
        ASSERT_GT(first, qCeil(slot->Top() * ratio)) << "no line under " << slot->Name();
        lines.insert({first, last});
      }
      EXPECT_EQ(lines.size(), 1u);
    }
    form.reset();
  }
}

}  // namespace
