#include "game/readout.h"

#include <algorithm>

#include "game/gameview.h"
#include "game/guess.h"
#include "platform/controls/extctrls.h"
#include "platform/controls/menus.h"
#include "platform/controls/stdctrls.h"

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
  if (length == 0) return "Word: no letters";
  std::string text = "Word:";
  for (int k = 0; k < length; ++k) {
    const TLabel* slot = GameView.Slots[k];
    const std::string shown = slot ? slot->Caption() : HiddenSlot;
    text += ' ';
    if (shown == HiddenSlot)
      text += "blank";
    else if (shown.find_first_not_of(' ') == std::string::npos)
      text += "space";
    else
      text += shown;
  }
  return text + ", " + std::to_string(length) + (length == 1 ? " letter" : " letters");
}

std::string GallowsReadout() {
  const int allowed = Allowance();
  const int wrong = allowed > 0 ? std::min<int>(MissCount, allowed) : MissCount;
  std::string text = "Gallows: " + std::to_string(wrong);
  if (allowed > 0) text += " of " + std::to_string(allowed);
  return text + (wrong == 1 && allowed == 0 ? " wrong guess" : " wrong guesses");
}

void UpdateReadouts() {
  if (GameView.WordDisplay) GameView.WordDisplay->SetAccessibleName(WordReadout());
  if (GameView.Image1) GameView.Image1->SetAccessibleName(GallowsReadout());
}
