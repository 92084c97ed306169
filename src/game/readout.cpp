#include "game/readout.h"

#include <algorithm>

#include "game/gameview.h"
#include "game/guess.h"
#include "platform/controls/extctrls.h"
#include "platform/controls/menus.h"
#include "platform/controls/stdctrls.h"
#include "platform/core/translate.h"

namespace {

// The wrong guesses the checked skill level allows; 0 with none checked.
int Allowance() {
  const GameControls& v = GameView;
  const std::pair<TMenuItem*, int> levels[] = {
      {v.N10Guesses1, 10}, {v.N8Guesses1, 8}, {v.N6Guesses1, 6}, {v.N4Guesses1, 4}};
  for (const auto& [item, allowed] : levels)
    if (item && item->Checked()) return allowed;
  return 0;
}

}  // namespace

std::string WordReadout() {
  const int length = std::clamp<int>(WordLength, 0, static_cast<int>(GameView.Slots.size()));
  if (length == 0) return Translate("Readout", "Word: no letters");
  std::string text = Translate("Readout", "Word:");
  for (int k = 0; k < length; ++k) {
    const TLabel* slot = GameView.Slots[k];
    const std::string shown = slot ? slot->Caption() : HiddenSlot;
    text += ' ';
    if (shown == HiddenSlot)
      text += Translate("Readout", "blank");
    else if (shown.find_first_not_of(' ') == std::string::npos)
      text += Translate("Readout", "space");
    else
      text += shown;
  }
  return text + Translate("Readout", ", %n letter(s)", nullptr, length);
}

std::string GallowsReadout() {
  const int allowed = Allowance();
  const int wrong = allowed > 0 ? std::min<int>(MissCount, allowed) : MissCount;
  if (allowed > 0)
    return FormatText(Translate("Readout", "Gallows: %1 of %2 wrong guesses"),
                      {std::to_string(wrong), std::to_string(allowed)});
  return Translate("Readout", "Gallows: %n wrong guess(es)", nullptr, wrong);
}

void UpdateReadouts() {
  if (GameView.WordDisplay) GameView.WordDisplay->SetAccessibleName(WordReadout());
  if (GameView.Image1) GameView.Image1->SetAccessibleName(GallowsReadout());
}
