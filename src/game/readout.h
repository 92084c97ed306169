#pragma once
// What a player who cannot see the window hears of the game: the word as its
// slots show it and how far the gallows have come. The window gives them to
// the controls that show the two as their accessible names, fresh after
// every change.

#include <string>

class GameRound;

// "Word: blank A blank A blank A, 6 letters": a hidden letter is "blank", a
// revealed space "space".
std::string WordReadout(const GameRound& round);
// "Gallows: 3 of 10 wrong guesses", counted against the round's skill level.
std::string GallowsReadout(const GameRound& round);
