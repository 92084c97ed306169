/*
 * Resolves help commands and help documents. HelpCommand hands each command to a test override if
 * set, else to the platform's service, and returns false when neither is installed.
 * FindHelpDocument takes the named file if it exists, otherwise the first existing candidate from
 * LocalHelpDocuments, which builds names from the help file's base name and a language.
 * HelpRecorder swaps itself in as the override while it lives.
 */
#include "platform/services/help.h"

#include "platform/core/programdir.h"
#include "platform/core/sysutils.h"
#include "platform/core/translate.h"
#include "platform/services/services_p.h"

namespace {
IHelpService* g_helpService = nullptr;
IHelpService* g_platformHelpService = nullptr;
}  // namespace

void SetPlatformHelpService(IHelpService* service) {
  g_platformHelpService = service;
}

IHelpService* SetHelpService(IHelpService* service) {
  IHelpService* previous = g_helpService;
  g_helpService = service;
  return previous;
}

bool HelpCommand(const std::string& helpFile, unsigned command, intptr_t data) {
  IHelpService* service = g_helpService ? g_helpService : g_platformHelpService;
  return service && service->Command(helpFile, command, data);
}

std::vector<std::string> LocalHelpDocuments(const std::string& helpFile,
                                            const std::string& language) {
  // The application names a Windows path; its file name is what we look for.
  std::string base = helpFile.substr(helpFile.find_last_of("\\/") + 1);
  // Separators and the last extension are stripped: "C:\Games\Name.hlp" gives "Name", and
  // "a.b.hlp" gives "a.b". With no separator, find_last_of gives npos, and npos + 1 wraps to 0,
  // keeping the whole name.
  std::string::size_type dot = base.rfind('.');
  if (dot != std::string::npos) base.erase(dot);
  // A name that is only an extension, such as ".hlp", leaves nothing to look for.
  if (base.empty()) return {};
  std::vector<std::string> documents;
  // A language for which IsSourceLanguage holds gets no localized page and falls straight to the
  // plain one.
  if (!language.empty() && !IsSourceLanguage(language))
    documents.push_back(DataFile(base + "." + language + ".html"));
  documents.push_back(DataFile(base + ".html"));
  return documents;
}

std::string FindHelpDocument(const std::string& helpFile, const std::string& language) {
  if (helpFile.empty()) return {};
  // The path as given is tried before any local page.
  if (FileExists(helpFile)) return helpFile;
  for (const std::string& document : LocalHelpDocuments(helpFile, language))
    if (FileExists(document)) return document;
  return {};
}

std::string FindHelpDocument(const std::string& helpFile) {
  return FindHelpDocument(helpFile, TranslationLanguage());
}

HelpRecorder::HelpRecorder() : previous_(SetHelpService(this)) {}

HelpRecorder::~HelpRecorder() {
  SetHelpService(previous_);
}

bool HelpRecorder::Command(const std::string& helpFile, unsigned command, intptr_t data) {
  Entry entry{helpFile, command, data, {}};
  // Only keyword commands with nonzero data have data read as a C string; the keyword is copied,
  // so the entry keeps it after the caller's buffer goes away.
  if ((command == HELP_KEY || command == HELP_PARTIALKEY) && data != 0)
    entry.Keyword = reinterpret_cast<const char*>(data);
  commands_.push_back(entry);
  return Result;
}
