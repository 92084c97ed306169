#pragma once
// One game: the word in play, the letter slots and the evaluation of guesses.

#include <array>
#include <cstdint>
#include <string>

extern std::string GameWord;  // upper-cased, at most 14 characters
extern int8_t WordLength;
// Position k of GameWord as a one-character string (index 0 is slot 1); a
// space beyond the word.
extern std::array<std::string, 14> WordLetters;
extern uint8_t MissCount;
extern bool GuessHit;
extern int32_t RevealedCount;

// What an unrevealed slot shows: with the slot's underlined font, a blank line.
extern const char* const HiddenSlot;

// Prepares the window for the word in WordBuffer.
void SetupGame();
// The Guess button: judges the letter in the guess box.
void EvaluateGuess();
// Announces a win once every letter of the word is showing.
void CheckForWin();
// The New Game command: the next word, then a fresh game for it.
void NewGame();
