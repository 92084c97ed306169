#pragma once
// Tokens of the layout text, and the quoting the writer uses for strings.

#include <cstdint>
#include <string>
#include <vector>

enum class TLayoutToken { Ident, Integer, String, Symbol, End };

struct TLayoutTok {
  TLayoutToken Kind = TLayoutToken::End;
  std::string Text;   // identifier, symbol character, or the decoded string
  int64_t Value = 0;  // integers
  int Line = 1;
};

// Splits layout text into tokens ending with one End token. Adjacent quoted
// pieces and #nn codes form one string. Raises EReadError "Line N: ..." on a
// character or literal that has no place in a layout.
std::vector<TLayoutTok> TokenizeLayout(const std::string& text);

// A string as the layout writes it: printable runs quoted with '' for a
// quote, control characters as #nn.
std::string QuoteLayoutString(const std::string& s);
