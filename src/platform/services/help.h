#pragma once
// Help commands in the classic form (file, command, data), shown by our own
// help viewer on an HTML help document.

#include <cstdint>
#include <string>
#include <vector>

constexpr unsigned HELP_CONTEXT = 1, HELP_QUIT = 2, HELP_CONTENTS = 3, HELP_HELPONHELP = 4,
                   HELP_KEY = 0x101, HELP_PARTIALKEY = 0x105;

class IHelpService {
 public:
  virtual ~IHelpService() = default;
  // For HELP_KEY and HELP_PARTIALKEY, data is a const char* keyword (or 0).
  virtual bool Command(const std::string& helpFile, unsigned command, intptr_t data) = 0;
};

// nullptr restores the real service; returns the previous override.
IHelpService* SetHelpService(IHelpService* service);

bool HelpCommand(const std::string& helpFile, unsigned command, intptr_t data);

// The document to show for a help file: the file itself if it exists,
// otherwise the first of LocalHelpDocuments() that exists. Empty if none
// does. Without a language, the one the player's texts are in
// (TranslationLanguage()).
std::string FindHelpDocument(const std::string& helpFile, const std::string& language);
std::string FindHelpDocument(const std::string& helpFile);
// Where the document is looked for among the program's data, most wanted
// first: the page in the language ("Name.de.html" for "...\Name.hlp" and
// "de"), then the English one ("Name.html").
// Empty when the help file's name has no base name.
std::vector<std::string> LocalHelpDocuments(const std::string& helpFile,
                                            const std::string& language);

// Test double: records every command. Installs itself while it lives.
class HelpRecorder : public IHelpService {
 public:
  struct Entry {
    std::string File;
    unsigned Command;
    intptr_t Data;
    std::string Keyword;  // copied from data for the keyword commands
  };

  HelpRecorder();
  ~HelpRecorder() override;
  HelpRecorder(const HelpRecorder&) = delete;
  HelpRecorder& operator=(const HelpRecorder&) = delete;

  bool Command(const std::string& helpFile, unsigned command, intptr_t data) override;
  const std::vector<Entry>& Commands() const { return commands_; }
  void Clear() { commands_.clear(); }
  bool Result = true;

 private:
  IHelpService* previous_ = nullptr;
  std::vector<Entry> commands_;
};
