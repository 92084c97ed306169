#include "game/gallows.h"

#include "platform/core/programdir.h"

namespace {

// A stage number, or one of these.
constexpr int Warn = -1;
constexpr int Lose = -2;

using Row = std::vector<int>;
// One row per miss; misses beyond a level's allowance show nothing.
const std::vector<Row>& Table(SkillLevel level) {
  static const std::vector<Row> ten = {{1}, {2}, {3}, {4},       {5},
                                       {6}, {7}, {8}, {Warn, 9}, {10, Lose}};
  static const std::vector<Row> eight = {{1}, {2}, {3}, {4, 5}, {6, 7}, {8}, {Warn, 9}, {10, Lose}};
  static const std::vector<Row> six = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {Warn, 9}, {10, Lose}};
  static const std::vector<Row> four = {{1, 2, 3}, {4, 5, 6}, {7, 8, Warn, 9}, {10, Lose}};
  switch (level) {
    case SkillLevel::Eight:
      return eight;
    case SkillLevel::Six:
      return six;
    case SkillLevel::Four:
      return four;
    case SkillLevel::Ten:
      break;
  }
  return ten;
}

}  // namespace

std::vector<Cue> GallowsCues(SkillLevel level, int missCount) {
  const std::vector<Row>& table = Table(level);
  std::vector<Cue> cues;
  if (missCount < 1 || missCount > static_cast<int>(table.size())) return cues;
  for (int action : table[missCount - 1]) {
    if (action == Warn) {
      cues.push_back(Cue::Play("UHOH.WAV"));
    } else if (action == Lose) {
      cues.push_back(Cue::Play("LOSE.WAV"));
      cues.push_back(Cue::Announce(Cue::Lost));
    } else {
      cues.push_back(Cue::ShowStage(action));
    }
  }
  return cues;
}

std::string GallowsPicturePath(int stage) {
  // Stage 0 is all lower case; the others are not. The names are fixed.
  if (stage == 0) return DataFile("quorvel0.bmp");
  return DataFile("Quorvel" + std::to_string(stage) + ".Bmp");
}
