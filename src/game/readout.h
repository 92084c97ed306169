#pragma once
// What a player who cannot see the window hears of the game: the word as its
// slots show it and how far the gallows have come, given to the controls that
// show them as their accessible names, fresh after every change.

#include <string>

// "Word: blank A blank A blank A, 6 letters": a hidden letter is "blank", a
// revealed space "space".
std::string WordReadout();
// "Gallows: 3 of 10 wrong guesses", counted against the checked skill level.
std::string GallowsReadout();
// Names the word display and the gallows picture with the two readouts.
void UpdateReadouts();
