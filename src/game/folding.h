#pragma once
// Which of the word's letters a guessed letter finds. Exact, a letter finds
// only itself (in either case). Folded, as a player of the word list's
// language expects from a keyboard without every accent: a plain letter finds
// its accented forms and an accented one its plain form ("E" and "É" both
// find E, É, È, Ê, Ë), while the letters the language counts as letters of
// their own stay exact (German Ä Ö Ü, Spanish Ñ).
//
// Ligatures and ß stand for two letters. Each is one slot, shown as the word
// writes it, and revealed by either of its letters (Œ by O or by E, Æ by A or
// by E, ß by S) or by itself: a slot needs one right guess, never two, as the
// other letters do. Typed, a ligature or ß finds itself and the two letters
// written out side by side ("ß" finds the SS of "STRASSE" and the ß of
// "STRAßE"), so that neither spelling of a word costs a guess.
//
// Text is in the word file's code page (Windows-1252), one byte a letter.

#include <array>
#include <string>
#include <vector>

class LetterFolding {
 public:
  // Exact: every letter finds only itself.
  LetterFolding();
  // The folds a player of language ("de", "fr", "es": lower-case, without
  // territory) expects; any other language, English too, gets every fold.
  static LetterFolding ForLanguage(const std::string& language);

  bool Folds() const { return folds_; }
  // The positions of word (upper case) that the upper-case letter guess
  // finds, in order.
  std::vector<int> Find(const std::string& word, char guess) const;
  // Whether guess (upper case) can find nothing that the missed letter
  // (upper case) could have found: it misses for certain, as a letter
  // already missed does.
  bool MissesLike(char guess, char missed) const;

 private:
  // The plain letters a letter stands for: itself when nothing folds it,
  // two for a ligature or ß.
  const std::string& Plain(char letter) const;

  bool folds_ = false;
  std::array<std::string, 256> plain_;
};
