#include "game/folding.h"

#include "platform/core/sysutils.h"

namespace {

unsigned char Byte(char c) {
  return static_cast<unsigned char>(c);
}

// The plain letters each upper-case accented letter of the code page stands
// for (written here in UTF-8). Ð and Þ are letters of their own in every
// language that writes them.
struct Fold {
  const char* plain;
  const char* accented;
};
const Fold kFolds[] = {
    {"A", "ÀÁÂÃÄÅ"}, {"AE", "Æ"},     {"C", "Ç"},  {"E", "ÈÉÊË"}, {"I", "ÌÍÎÏ"},
    {"N", "Ñ"},      {"O", "ÒÓÔÕÖØ"}, {"OE", "Œ"}, {"S", "Š"},    {"SS", "ß"},
    {"U", "ÙÚÛÜ"},   {"Y", "ÝŸ"},     {"Z", "Ž"},
};

// The letters a language's keyboards have keys for and its players count as
// letters of their own, not as accented forms.
struct OwnLetters {
  const char* language;
  const char* letters;
};
const OwnLetters kOwnLetters[] = {
    {"de", "ÄÖÜ"},
    {"es", "Ñ"},
};

}  // namespace

LetterFolding::LetterFolding() {
  for (int b = 0; b < 256; ++b) plain_[b] = std::string(1, static_cast<char>(b));
}

LetterFolding LetterFolding::ForLanguage(const std::string& language) {
  LetterFolding folding;
  folding.folds_ = true;
  for (const Fold& fold : kFolds)
    for (char c : Utf8ToAnsi(fold.accented)) folding.plain_[Byte(c)] = fold.plain;
  for (const OwnLetters& own : kOwnLetters) {
    if (language != own.language) continue;
    for (char c : Utf8ToAnsi(own.letters)) folding.plain_[Byte(c)] = std::string(1, c);
  }
  return folding;
}

const std::string& LetterFolding::Plain(char letter) const {
  return plain_[Byte(letter)];
}

std::vector<int> LetterFolding::Find(const std::string& word, char guess) const {
  std::vector<int> found;
  const int length = static_cast<int>(word.size());
  if (!folds_) {
    for (int k = 0; k < length; ++k)
      if (word[k] == guess) found.push_back(k);
    return found;
  }
  const std::string& typed = Plain(guess);
  std::vector<bool> hit(word.size(), false);
  for (int k = 0; k < length; ++k) {
    const std::string& letter = Plain(word[k]);
    // A plain letter finds a ligature or ß by either of its letters.
    if (typed == letter || (typed.size() == 1 && letter.find(typed) != std::string::npos))
      hit[k] = true;
    // A typed ligature or ß finds its two letters written out, each pair of
    // them: "ß" finds all three S of "SSS".
    if (typed.size() == 2 && k + 1 < length && letter == typed.substr(0, 1) &&
        Plain(word[k + 1]) == typed.substr(1, 1))
      hit[k] = hit[k + 1] = true;
  }
  for (int k = 0; k < length; ++k)
    if (hit[k]) found.push_back(k);
  return found;
}

bool LetterFolding::MissesLike(char guess, char missed) const {
  if (!folds_) return guess == missed;
  const std::string& typed = Plain(guess);
  const std::string& earlier = Plain(missed);
  if (typed == earlier) return true;
  // A word without O has no Œ and no "OE": a typed Œ must miss.
  return typed.size() == 2 && earlier.size() == 1 && typed.find(earlier) != std::string::npos;
}
