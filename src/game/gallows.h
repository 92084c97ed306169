#pragma once
// The skill levels and the gallows picture advancing with each wrong guess.

#include <string>
#include <utility>
#include <vector>

// The wrong guesses a level allows before the gallows are complete.
enum class SkillLevel { Ten = 10, Eight = 8, Six = 6, Four = 4 };
constexpr int Allowance(SkillLevel level) {
  return static_cast<int>(level);
}

// One thing the window does for the game, in the order given: show a gallows
// stage, play a sound, announce a win or a loss.
struct Cue {
  enum Kind { Stage, Sound, Won, Lost };
  Kind kind;
  int stage = 0;      // Stage: 0 (empty gallows) to 10 (complete)
  std::string sound;  // Sound: a file in the program directory, played without waiting
  static Cue ShowStage(int n) { return {Stage, n, {}}; }
  static Cue Play(std::string file) { return {Sound, 0, std::move(file)}; }
  static Cue Announce(Kind wonOrLost) { return {wonOrLost, 0, {}}; }
  bool operator==(const Cue& o) const {
    return kind == o.kind && stage == o.stage && sound == o.sound;
  }
};

// What the miss that brings the count to missCount shows, sounds and
// announces at that level; nothing past the level's allowance.
std::vector<Cue> GallowsCues(SkillLevel level, int missCount);
// File name of gallows stage n (0 to 10) in the program directory.
std::string GallowsPicturePath(int stage);
