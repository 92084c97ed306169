/*
 * Holds the chosen translation language in one function-static string. An empty string means
 * English, and every Translate call then returns the source text. InstallTranslations picks the
 * first of the player's languages with a program translation, installs Qt translators owned by the
 * application, and records that language. TranslateLayoutText applies the same rule to layout
 * properties.
 */
#include "platform/core/translate.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <algorithm>
#include <cstring>

#include "platform/core/qstring_p.h"

namespace {

std::string& Language() {
  // Built on first use, so a call before InstallTranslations sees an empty string and leaves texts
  // in English.
  static std::string language;
  return language;
}

// Installs a translator owned by the application when it loads.
bool Install(const QString& name, const QString& dir) {
  // The translator is parented to the application, which deletes it later. On failure it is
  // deleted here instead.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(name, dir) && QCoreApplication::installTranslator(translator)) return true;
  delete translator;
  return false;
}

}  // namespace

bool IsSourceLanguage(const std::string& language) {
  return language == "en" || language == "c" || language == "posix";
}

std::string Translate(const char* context, const char* text) {
  if (Language().empty()) return text;
  return QCoreApplication::translate(context, text).toStdString();
}

std::string Translate(const char* context, const char* text, const char* disambiguation, int n) {
  if (!Language().empty())
    return QCoreApplication::translate(context, text, disambiguation, n).toStdString();
  std::string english;
  // In English, "%n" becomes the number, and a bracket's contents are kept only when n is not 1.
  // So "%n guess(es)" gives "1 guess" for n = 1 and "3 guesses" for n = 3. A '(' with no later ')'
  // is copied literally.
  for (const char* c = text; *c; ++c) {
    const char* close = *c == '(' ? std::strchr(c, ')') : nullptr;
    if (c[0] == '%' && c[1] == 'n') {
      english += std::to_string(n);
      ++c;
    } else if (close) {
      if (n != 1) english.append(c + 1, close);
      c = close;
    } else {
      english += *c;
    }
  }
  return english;
}

std::string FormatText(const std::string& text, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A digit after '%' gives k = digit - 1. A character below '1' wraps to a huge size_t, and a
    // '%' at the end gives args.size(); both are copied literally. For example, "%2 of %1" with
    // {"a", "b"} gives "b of a".
    const size_t k = i + 1 < text.size() ? static_cast<size_t>(text[i + 1] - '1') : args.size();
    if (text[i] == '%' && k < args.size() && k < 9) {
      out += args[k];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool IsTranslatableProperty(const std::string& property) {
  // With no '.', find_last_of returns npos, and npos + 1 wraps to 0, so the whole name is
  // compared.
  const std::string last = property.substr(property.find_last_of('.') + 1);
  for (const char* name : {"Caption", "Hint", "Text", "SimpleText", "Title"})
    if (last == name) return true;
  return false;
}

std::string TranslateLayoutText(const std::string& window, const std::string& component,
                                const std::string& property, const std::string& text) {
  if (Language().empty() || text.empty() || !IsTranslatableProperty(property)) return text;
  const std::string key = component + "." + property;
  return QCoreApplication::translate(window.c_str(), text.c_str(), key.c_str()).toStdString();
}

std::vector<std::string> PlayerLanguages() {
  std::vector<std::string> languages;
  for (const QString& tag : QLocale::system().uiLanguages()) {
    // "de-DE", "de_DE.UTF-8", "C": the language part, lower case.
    std::string language = tag.section(QLatin1Char('-'), 0, 0)
                               .section(QLatin1Char('_'), 0, 0)
                               .section(QLatin1Char('.'), 0, 0)
                               .toLower()
                               .toStdString();
    if (!language.empty() &&
        std::find(languages.begin(), languages.end(), language) == languages.end())
      languages.push_back(language);
  }
  return languages;
}

std::string InstallTranslations(const std::string& dir, const std::string& base) {
  // Cleared first, so a call that finds no translation leaves every text in English.
  Language().clear();
  if (!QCoreApplication::instance()) return {};
  for (const std::string& language : PlayerLanguages()) {
    // An English or C entry stops the search even when later languages have translations.
    if (IsSourceLanguage(language)) break;
    if (!Install(Q(base + "_" + language), Q(dir))) continue;
    // Qt's own texts (the buttons of its message boxes, an edit's context
    // menu, the command-line help) come from the system's Qt translations,
    // where installed; without them those stay English.
    Install(Q("qt_" + language), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    Language() = language;
    break;
  }
  return Language();
}

const std::string& TranslationLanguage() {
  return Language();
}
