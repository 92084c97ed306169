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

// What a guess did, as the player is told it.
enum class GuessNews { Right, RightAgain, Wrong, AlreadyPicked };

// Said at every new word and after every guess: the news first, then the
// word as it stands and the wrong guesses left at the round's skill level.
// "New word, 5 letters, none known. 10 wrong guesses left."
std::string NewWordAnnouncement(const GameRound& round);
// "A is right. Word: blank A blank A blank, 5 letters. 10 wrong guesses left."
// letter is UTF-8.
std::string GuessAnnouncement(const GameRound& round, const std::string& letter, GuessNews news);
