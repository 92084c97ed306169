// Which letters a guess finds, as a player of each word list's language
// expects, and exactly when the player turned accents on. Words and guesses
// are written here in UTF-8 and played in the word file's code page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/folding.h"
#include "game/guess.h"
#include "platform/core/sysutils.h"

namespace {

GameRound RoundIn(const std::string& language, const std::string& word) {
  GameRound round;
  round.SetFolding(language == "exact" ? LetterFolding() : LetterFolding::ForLanguage(language));
  round.SetupGame(Utf8ToAnsi(word));
  return round;
}

// The word as the slots show it, in UTF-8: "_" for a hidden letter.
std::string ShownInUtf8(const GameRound& round) {
  std::string s;
  for (int k = 0; k < round.WordLength(); ++k)
    s += round.Revealed(k) ? AnsiToUtf8(round.WordLetter(k)) : "_";
  return s;
}

struct FoldCase {
  const char* language;  // "exact": accents turned on by the player
  const char* word;
  const char* guess;
  const char* shown;  // after the one guess; all "_" for a miss
};

void CheckOneGuess(const std::vector<FoldCase>& cases) {
  for (const FoldCase& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.word + " " + c.guess);
    GameRound round = RoundIn(c.language, c.word);
    const GuessResult result = round.EvaluateGuess(Utf8ToAnsi(c.guess));
    EXPECT_EQ(ShownInUtf8(round), c.shown);
    const bool miss = std::string(c.shown).find_first_not_of('_') == std::string::npos;
    EXPECT_EQ(result.verdict, miss ? Verdict::Wrong : Verdict::Right);
  }
}

TEST(LetterFolding, FrenchPlainLettersFindEveryAccentAndBothLettersOfALigature) {
  CheckOneGuess({
      {"fr", "élève", "e", "É_È_E"},
      {"fr", "élève", "é", "É_È_E"},  // typed with its accent, the same
      {"fr", "fête", "e", "_Ê_E"},
      {"fr", "noël", "e", "__Ë_"},
      {"fr", "château", "a", "__Â__A_"},
      {"fr", "voilà", "a", "____À"},
      {"fr", "maïs", "i", "__Ï_"},
      {"fr", "île", "i", "Î__"},
      {"fr", "hôpital", "o", "_Ô_____"},
      {"fr", "où", "u", "_Ù"},
      {"fr", "flûte", "u", "__Û__"},
      {"fr", "aigüe", "u", "___Ü_"},
      {"fr", "l'haÿ", "y", "____Ÿ"},
      {"fr", "garçon", "c", "___Ç__"},
      {"fr", "cœur", "o", "_Œ__"},
      {"fr", "cœur", "e", "_Œ__"},
      {"fr", "cœur", "œ", "_Œ__"},
      {"fr", "cæcum", "a", "_Æ___"},
      {"fr", "cæcum", "e", "_Æ___"},
      {"fr", "oeuvre", "œ", "OE____"},  // the ligature written out
      {"fr", "cœur", "x", "____"},
  });
}

TEST(LetterFolding, SpanishVowelsFoldButÑIsALetterOfItsOwn) {
  CheckOneGuess({
      {"es", "plátano", "a", "__Á_A__"},
      {"es", "café", "e", "___É"},
      {"es", "país", "i", "__Í_"},
      {"es", "canción", "o", "_____Ó_"},
      {"es", "según", "u", "___Ú_"},
      {"es", "pingüino", "u", "____Ü___"},
      {"es", "plátano", "á", "__Á_A__"},
      {"es", "niño", "n", "N___"},
      {"es", "niño", "ñ", "__Ñ_"},
      {"es", "año", "n", "___"},
  });
}

TEST(LetterFolding, GermanUmlautsAreLettersAndSharpSGoesWithS) {
  CheckOneGuess({
      {"de", "bär", "a", "___"},
      {"de", "bär", "ä", "_Ä_"},
      {"de", "über", "u", "____"},
      {"de", "öl", "o", "__"},
      {"de", "straße", "s", "S___ß_"},
      {"de", "straße", "ß", "____ß_"},
      {"de", "strasse", "ß", "____SS_"},  // the shipped spelling: the pair
      {"de", "schlosssee", "ß", "_____SSS__"},
      {"de", "haus", "ß", "____"},  // one S is no ß
      {"de", "café", "e", "___É"},  // other accents still fold
  });
}

TEST(LetterFolding, OtherLanguagesFoldEveryAccentAndExactFoldsNone) {
  CheckOneGuess({
      {"en", "naïve", "i", "__Ï__"},
      {"en", "bär", "a", "_Ä_"},
      {"", "niño", "n", "N_Ñ_"},
      {"pt", "straße", "s", "S___ß_"},
      {"exact", "plátano", "a", "____A__"},
      {"exact", "plátano", "á", "__Á____"},
      {"exact", "cœur", "o", "____"},
      {"exact", "straße", "s", "S_____"},
      {"exact", "strasse", "ß", "_______"},
  });
}

TEST(LetterFolding, APlayerWinsAccentedWordsWithPlainLetters) {
  struct Win {
    const char* language;
    const char* word;
    std::vector<const char*> guesses;
  };
  const Win wins[] = {
      {"fr", "cœur", {"c", "o", "u", "r"}},
      {"es", "plátano", {"p", "l", "a", "t", "n", "o"}},
      {"de", "straße", {"s", "t", "r", "a", "e"}},
      {"de", "fuss", {"f", "u", "ß"}},  // the shipped spelling, typed with ß
  };
  for (const Win& w : wins) {
    SCOPED_TRACE(w.word);
    GameRound round = RoundIn(w.language, w.word);
    GuessResult last;
    for (const char* g : w.guesses) {
      EXPECT_FALSE(round.Won());
      last = round.EvaluateGuess(Utf8ToAnsi(g));
      EXPECT_EQ(last.verdict, Verdict::Right) << g;
    }
    EXPECT_TRUE(round.Won());
    EXPECT_EQ(last.cues, (std::vector<Cue>{Cue::Play("WIN.WAV"), Cue::Announce(Cue::Won)}));
    EXPECT_EQ(round.MissCount(), 0);
  }
}

TEST(LetterFolding, ALetterThatMustMissLikeAnEarlierMissIsARepeat) {
  struct Pair {
    const char* language;
    const char* word;
    const char* first;  // a miss
    const char* second;
    Verdict verdict;
  };
  const Pair pairs[] = {
      {"fr", "mot", "e", "é", Verdict::Repeated},
      {"fr", "mot", "é", "E", Verdict::Repeated},
      {"fr", "mur", "o", "œ", Verdict::Repeated},  // no O, so no Œ and no OE
      {"de", "tor", "s", "ß", Verdict::Repeated},
      {"de", "haus", "ß", "s", Verdict::Right},  // a single S is still there
      {"de", "tor", "a", "ä", Verdict::Wrong},   // Ä is a letter of its own
      {"es", "mal", "n", "ñ", Verdict::Wrong},
      {"exact", "mot", "e", "é", Verdict::Wrong},
      {"exact", "mot", "e", "E", Verdict::Repeated},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(std::string(p.language) + " " + p.word + " " + p.first + " " + p.second);
    GameRound round = RoundIn(p.language, p.word);
    ASSERT_EQ(round.EvaluateGuess(Utf8ToAnsi(p.first)).verdict, Verdict::Wrong);
    EXPECT_EQ(round.EvaluateGuess(Utf8ToAnsi(p.second)).verdict, p.verdict);
    EXPECT_EQ(round.MissCount(), p.verdict == Verdict::Wrong ? 2 : 1);
  }
}

TEST(LetterFolding, MissesAreListedAsTypedInCapitals) {
  GameRound round = RoundIn("fr", "mot");
  for (const char* g : {"œ", "ß", "é", "ÿ", "x"}) round.EvaluateGuess(Utf8ToAnsi(g));
  std::vector<std::string> listed;
  for (const std::string& miss : round.WrongGuesses()) listed.push_back(AnsiToUtf8(miss));
  // ß has no capital in the word file's code page: it stays ß.
  EXPECT_EQ(listed, (std::vector<std::string>{"Œ", "ß", "É", "Ÿ", "X"}));
}

TEST(LetterFolding, ARightLetterAgainIsToldAsSuch) {
  GameRound round = RoundIn("fr", "élève");
  EXPECT_FALSE(round.EvaluateGuess("e").again);
  EXPECT_TRUE(round.EvaluateGuess(Utf8ToAnsi("è")).again);
  EXPECT_FALSE(round.EvaluateGuess("l").again);
}

}  // namespace
