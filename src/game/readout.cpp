/*
 * Builds screen-reader texts from a GameRound without changing it: the word slot by slot, the
 * gallows count, a new-word notice and a notice for each guess. Counts go through Translate's %n
 * plural form. The guess notice joins its chosen sentence, the whole word readout and the wrong
 * guesses left.
 */
#include "game/readout.h"

#include <algorithm>

#include "game/guess.h"
#include "platform/core/sysutils.h"
#include "platform/core/translate.h"

namespace {

// " 9 wrong guesses left."
std::string MissesLeft(const GameRound& round) {
  // Clamped at zero, since MissCount can pass the allowance when the level is lowered mid-game: 7
  // misses at level Six give 0, not -1.
  const int left = std::max(0, Allowance(round.Level()) - round.MissCount());
  return " " + Translate("Readout", "%n wrong guess(es) left.", nullptr, left);
}

// A guessed space would be said as nothing at all.
std::string SpokenLetter(const std::string& letter) {
  // find_first_not_of also returns npos for an empty letter, so an empty letter and an all-space
  // letter both read as space.
  if (letter.find_first_not_of(' ') == std::string::npos) return Translate("Readout", "space");
  return letter;
}

}  // namespace

std::string WordReadout(const GameRound& round) {
  // Clamped so that a negative or oversized length never reads past the 14 slots.
  const int length = std::clamp(round.WordLength(), 0, SlotCount);
  if (length == 0) return Translate("Readout", "Word: no letters");
  std::string text = Translate("Readout", "Word:");
  for (int k = 0; k < length; ++k) {
    const std::string& letter = round.WordLetter(k);
    text += ' ';
    // Hidden slots read as blank, so nothing unknown is given away; revealed slots give their
    // letter converted to UTF-8.
    if (!round.Revealed(k))
      text += Translate("Readout", "blank");
    else if (letter.find_first_not_of(' ') == std::string::npos)
      text += Translate("Readout", "space");
    else
      text += AnsiToUtf8(letter);
  }
  return text + Translate("Readout", ", %n letter(s)", nullptr, length);
}

std::string GallowsReadout(const GameRound& round) {
  const int allowed = Allowance(round.Level());
  const int wrong = std::min(round.MissCount(), allowed);
  return FormatText(Translate("Readout", "Gallows: %1 of %2 wrong guesses"),
                    {std::to_string(wrong), std::to_string(allowed)});
}

std::string NewWordAnnouncement(const GameRound& round) {
  const int length = std::clamp(round.WordLength(), 0, SlotCount);
  return Translate("Readout", "New word, %n letter(s), none known.", nullptr, length) +
         MissesLeft(round);
}

std::string GuessAnnouncement(const GameRound& round, const std::string& letter, GuessNews news) {
  const char* text = "";
  switch (news) {
    case GuessNews::Right:
      text = TRANSLATABLE("Readout", "%1 is right.");
      break;
    case GuessNews::RightAgain:
      text = TRANSLATABLE("Readout", "%1 is right, and was already found.");
      break;
    case GuessNews::Wrong:
      text = TRANSLATABLE("Readout", "%1 is wrong.");
      break;
    case GuessNews::AlreadyPicked:
      text = TRANSLATABLE("Readout", "%1 was already picked.");
      break;
  }
  return FormatText(Translate("Readout", text), {SpokenLetter(letter)}) + " " + WordReadout(round) +
         "." + MissesLeft(round);
}
