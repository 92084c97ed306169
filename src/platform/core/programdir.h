#pragma once
// Where the program's files are. This is the one place that decides it.
//
// A program whose own folder holds its data (the build tree, a copied folder)
// finds everything there and keeps its word file there. An installed program
// (bin/<command> beside share/<data folder>/) reads its pictures, sounds and
// help from share/<data folder>/ and keeps the player's word file under
// $XDG_DATA_HOME/<data folder>/, copied from the shipped list on the first
// run. The names are the program's identity (identity.h).

#include <string>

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
// The word list shipped with the program (read-only when installed).
std::string ShippedWordFile();
// The name of a language's list beside a word file: the language goes before
// the extension, so "dir/Words.dat" and "de" give "dir/Words.de.dat".
std::string LanguageWordFile(const std::string& wordFile, const std::string& language);
// The word file the game reads and the editor writes.
std::string WordFileLocation();
// WordFileLocation(), after copying the shipped list there when an installed
// program finds none yet. A player's existing list is never replaced; when
// the copy cannot be made the game's own open reports the problem.
std::string PrepareWordFile();
