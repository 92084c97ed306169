#pragma once
// One game: the word in play, the letter slots and the evaluation of guesses.

#include "game/state.h"

inline std::string& GameWord = Game.GameWord;  // upper-cased, at most 14 characters
inline int8_t& WordLength = Game.WordLength;
// Position k of GameWord as a one-character string (index 0 is slot 1); a
// space beyond the word.
inline std::array<std::string, 14>& WordLetters = Game.WordLetters;
inline uint8_t& MissCount = Game.MissCount;
inline bool& GuessHit = Game.GuessHit;
inline int32_t& RevealedCount = Game.RevealedCount;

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
