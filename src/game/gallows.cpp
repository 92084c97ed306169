#include "game/gallows.h"

#include <vector>

#include "game/gameview.h"
#include "game/guess.h"
#include "game/readout.h"
#include "platform/controls/extctrls.h"
#include "platform/core/programdir.h"
#include "platform/core/translate.h"
#include "platform/services/dialogs.h"
#include "platform/services/sound.h"

namespace {

// A stage number, or one of these.
constexpr int Warn = -1;
constexpr int Lose = -2;

using Row = std::vector<int>;
// One row per miss; misses beyond a level's allowance show nothing.
const std::vector<Row>& Table(int level) {
  static const std::vector<Row> ten = {{1}, {2}, {3}, {4},       {5},
                                       {6}, {7}, {8}, {Warn, 9}, {10, Lose}};
  static const std::vector<Row> eight = {{1}, {2}, {3}, {4, 5}, {6, 7}, {8}, {Warn, 9}, {10, Lose}};
  static const std::vector<Row> six = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {Warn, 9}, {10, Lose}};
  static const std::vector<Row> four = {{1, 2, 3}, {4, 5, 6}, {7, 8, Warn, 9}, {10, Lose}};
  static const std::vector<Row> none;
  switch (level) {
    case 10:
      return ten;
    case 8:
      return eight;
    case 6:
      return six;
    case 4:
      return four;
    default:
      return none;
  }
}

void PlayAsync(const char* fileName) {
  PlaySoundA(DataFile(fileName).c_str(), nullptr, SND_ASYNC);
}

}  // namespace

std::string GallowsPicturePath(int stage) {
  // Stage 0 is all lower case; the others are not. The names are fixed.
  if (stage == 0) return DataFile("quorvel0.bmp");
  return DataFile("Quorvel" + std::to_string(stage) + ".Bmp");
}

void AdvanceGallows(int level) {
  ++MissCount;
  UpdateReadouts();
  const std::vector<Row>& table = Table(level);
  if (MissCount > table.size()) return;
  for (int action : table[MissCount - 1]) {
    if (action == Warn) {
      PlayAsync("UHOH.WAV");
    } else if (action == Lose) {
      PlayAsync("LOSE.WAV");
      MessageDlg(Translate("Game", "Hey you just lost"), mtInformation, {mbOK}, 0);
    } else {
      // Loaded from its file every time; a missing picture ends this miss here.
      GameView.Image1->Picture()->LoadFromFile(GallowsPicturePath(action));
    }
  }
}
