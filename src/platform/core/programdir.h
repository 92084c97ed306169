#pragma once
// Where the program's files are. This is the one place that decides it.
//
// A program whose own folder holds its data (the build tree, a copied folder)
// finds everything there and keeps its word file there. An installed program
// (bin/<command> beside share/<data folder>/) reads its pictures, sounds and
// help from share/<data folder>/ and keeps the player's word file under
// $XDG_DATA_HOME/<data folder>/, copied on the first run from the shipped list
// of the player's language. The names are the program's identity (identity.h).

#include <string>
#include <vector>

// The executable's directory, ending in '/'; the override when one is set.
std::string ProgramDir();
// Tests point the program at a directory of their own; empty clears it.
void SetProgramDirOverride(const std::string& dir);
const std::string& ProgramDirOverride();

// True when the program runs from an installed prefix rather than from a
// folder that holds its own data.
bool RunsInstalled();
// The folder of the read-only pictures, sounds and help, ending in '/'.
std::string DataDir();
// DataDir() + name.
std::string DataFile(const std::string& name);
// The word list shipped with the program (read-only when installed), the
// English one.
std::string ShippedWordFile();
// The English list under its own name, LanguageWordFile(ShippedWordFile(), "en"),
// when there is one, else ShippedWordFile().
std::string ShippedEnglishWordFile();
// The name of a language's list beside a word file: the language goes before
// the extension, so "dir/Words.dat" and "de" give "dir/Words.de.dat".
std::string LanguageWordFile(const std::string& wordFile, const std::string& language);
// The shipped list of the first of these languages ("de", "fr": lower-case
// codes without territory, most wanted first) that has one. English or the C locale ends the
// search, as it does for the interface's translations; it and a player with no listed language get
// ShippedEnglishWordFile().
std::string ShippedWordFileFor(const std::vector<std::string>& languages);
// The word file the game reads and the editor writes.
std::string WordFileLocation();
// WordFileLocation(), after copying the player's language's shipped list there
// when there is no word file yet, or else the English one. A folder holding
// its own data copies from the lists beside it (its default list is the word
// file itself, so English comes from its copy under its own name). A player's
// existing list is never replaced; when the copy cannot be made the game's
// own open reports the problem.
std::string PrepareWordFile();
