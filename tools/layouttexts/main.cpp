// Lists the texts of window layouts for lupdate, which reads C++ but not
// layouts: one QT_TRANSLATE_NOOP3(window, text, "component.property") per
// caption, hint or other text a player reads, keyed as the layout reader looks
// it up (platform/core/translate.h). Texts without a letter ("-", blanks) and
// captions that only repeat their component's name (never shown) are left out.
//
//   layouttexts OUT.cpp LAYOUT...

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/classes.h"
#include "platform/core/layoutlex.h"
#include "platform/core/translate.h"

namespace {

// Window is the name of the file's first object, Text the joined string value, and Key the owner
// path plus the property path.
struct Entry {
  std::string Window, Text, Key;
};

// Quotes, backslashes and newlines are escaped, and other control bytes become three-digit octal
// (a tab becomes \011). A fixed three digits cannot run into a digit that follows, and bytes of
// 0x80 and up are copied as they are.
std::string CString(const std::string& s) {
  std::string out = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", static_cast<unsigned char>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Any byte of 0x80 or more counts, so every text containing a non-ASCII UTF-8 character passes,
// while "-" or blanks do not.
bool HasLetter(const std::string& s) {
  for (const char c : s)
    if (std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80)
      return true;
  return false;
}

// With no word given, any identifier matches.
bool IsIdent(const TLayoutTok& t, const char* word = nullptr) {
  return t.Kind == TLayoutToken::Ident && (!word || t.Text == word);
}
bool IsSymbol(const TLayoutTok& t, char c) {
  return t.Kind == TLayoutToken::Symbol && t.Text.size() == 1 && t.Text[0] == c;
}

// One open scope: an object (its name) or a collection (its owner and path,
// and how many items it has had).
struct Scope {
  std::string Owner;
  std::string Collection;
  int Items = 0;
};

// Walks the tokens with a stack of scopes until the End token. Objects and items push scopes that
// "end" pops, and a collection pushes a scope that ">" pops.
void Collect(const std::string& file, const std::vector<TLayoutTok>& t, std::vector<Entry>* out) {
  std::string window;
  std::vector<Scope> scopes;
  for (size_t i = 0; i < t.size() && t[i].Kind != TLayoutToken::End; ++i) {
    if (IsIdent(t[i], "object") && i + 1 < t.size() && IsIdent(t[i + 1])) {
      std::string name = t[i + 1].Text;
      // For "object Name: Type", i is moved onto the colon, so the loop's increment lands on the
      // type, which is then read as a plain identifier.
      if (i + 3 < t.size() && IsSymbol(t[i + 2], ':')) ++i;
      if (window.empty()) window = name;
      scopes.push_back({name, "", 0});
      ++i;
    } else if (IsIdent(t[i], "item") && !scopes.empty() && !scopes.back().Collection.empty()) {
      Scope& coll = scopes.back();
      // Items are numbered per collection, e.g. "Form1.Items[0]", then "Form1.Items[1]".
      scopes.push_back(
          {coll.Owner + "." + coll.Collection + "[" + std::to_string(coll.Items++) + "]", "", 0});
    } else if (IsIdent(t[i], "end")) {
      if (scopes.empty()) throw std::runtime_error(file + ": 'end' without an object");
      scopes.pop_back();
    } else if (IsSymbol(t[i], '>') && !scopes.empty() && !scopes.back().Collection.empty()) {
      scopes.pop_back();
    } else if (IsIdent(t[i]) && i + 1 < t.size() &&
               (IsSymbol(t[i + 1], '=') || IsSymbol(t[i + 1], '.'))) {
      std::string path = t[i].Text;
      size_t j = i + 1;
      while (j + 1 < t.size() && IsSymbol(t[j], '.') && IsIdent(t[j + 1])) {
        path += "." + t[j + 1].Text;
        j += 2;
      }
      // A dotted name not followed by "=" is skipped, and scanning resumes at the next token.
      if (j >= t.size() || !IsSymbol(t[j], '=') || scopes.empty()) continue;
      const std::string owner = scopes.back().Owner;
      ++j;
      // A value opening with "<" starts a collection scope; the items inside it take the owner and
      // this path.
      if (IsSymbol(t[j], '<')) {
        scopes.push_back({owner, path, 0});
        i = j;
        continue;
      }
      if (t[j].Kind != TLayoutToken::String) {
        // For a value that is not a string, scanning resumes on that value token, so it is still
        // examined.
        i = j - 1;
        continue;
      }
      std::string text = t[j].Text;
      while (j + 2 < t.size() && IsSymbol(t[j + 1], '+') && t[j + 2].Kind == TLayoutToken::String) {
        text += t[j + 2].Text;
        j += 2;
      }
      // Takes the last dotted part of the owner: "Form1.Items[0]" gives "Items[0]". With no dot,
      // find_last_of returns npos, and npos + 1 is 0, giving the whole name.
      const std::string component = owner.substr(owner.find_last_of('.') + 1);
      if (IsTranslatableProperty(path) && HasLetter(text) && text != component)
        out->push_back({window, text, owner + "." + path});
      i = j;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: layouttexts OUT.cpp LAYOUT...\n";
    return 2;
  }
  std::vector<Entry> entries;
  try {
    // All layouts are read before anything is written, so a failed read leaves OUT untouched. The
    // entries keep the order of the files as given.
    for (int a = 2; a < argc; ++a) {
      std::ifstream in(argv[a], std::ios::binary);
      if (!in) throw std::runtime_error(std::string("cannot read ") + argv[a]);
      std::ostringstream text;
      text << in.rdbuf();
      Collect(argv[a], TokenizeLayout(text.str()), &entries);
    }
  } catch (const std::exception& e) {
    std::cerr << "layouttexts: " << e.what() << "\n";
    return 1;
  }
  std::ostringstream out;
  out << "// The texts of the window layouts, listed for lupdate by tools/layouttexts.\n"
         "// Written by the build; not compiled.\n"
         "static const char* const layoutTexts[][3] = {\n";
  for (const Entry& e : entries)
    out << "    QT_TRANSLATE_NOOP3(" << CString(e.Window) << ", " << CString(e.Text) << ", "
        << CString(e.Key) << "),\n";
  out << "};\n";
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << out.str();
  file.close();
  // The stream is checked after close, so a failure while flushing is reported too.
  if (!file) {
    std::cerr << "layouttexts: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
