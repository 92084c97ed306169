#include "game/readout.h"

#include <algorithm>

#include "game/guess.h"
#include "platform/core/sysutils.h"
#include "platform/core/translate.h"

std::string WordReadout(const GameRound& round) {
  const int length = std::clamp(round.WordLength(), 0, SlotCount);
  if (length == 0) return Translate("Readout", "Word: no letters");
  std::string text = Translate("Readout", "Word:");
  for (int k = 0; k < length; ++k) {
    const std::string& letter = round.WordLetter(k);
    text += ' ';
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
