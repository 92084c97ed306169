#pragma once
// Texts in the player's language.
//
// The English texts in the source are the originals and the keys. Code wraps
// a text it shows in Translate(context, text) (the context is the class or
// file it belongs to); lupdate finds these calls as it finds Qt's translate().
// Texts read from a window layout (captions, hints, menu items, status
// panels) are translated while the layout is read, keyed by window, component
// and property, so that a window needs no code for it: the window "Form1",
// component "Guess" and property "Caption" look up the text under context
// "Form1" with the disambiguation "Guess.Caption".
//
// Until InstallTranslations() has found a translation every text stays as
// written, byte for byte.

#include <string>
#include <vector>

// The text in the player's language, or text itself when there is none.
// Both are UTF-8.
std::string Translate(const char* context, const char* text);
// Marks a text kept in a constant for lupdate; the place that shows it
// calls Translate(context, constant) with the same context.
#define TRANSLATABLE(context, text) text

// A text about a count n, written in English with %n for the number and the
// plural ending in brackets: "%n letter(s)", "%n wrong guess(es)". English
// drops the brackets' letters for 1 and keeps them otherwise; a translation
// gives each of its language's plural forms. disambiguation is null unless
// the same English text needs two translations.
std::string Translate(const char* context, const char* text, const char* disambiguation, int n);

// text with %1, %2... replaced by args in order, as QString::arg would, so
// that a translation may put them in another order.
std::string FormatText(const std::string& text, const std::vector<std::string>& args);

// The layouts' side: whether a property (the last part of its path:
// "Caption", "Hint", "Text", "SimpleText", "Title") holds a text the player
// reads, and the text a layout's property gets. tools/layouttexts lists the
// same texts for lupdate.
bool IsTranslatableProperty(const std::string& property);
std::string TranslateLayoutText(const std::string& window, const std::string& component,
                                const std::string& property, const std::string& text);

// Loads the program's translation "<base>_<language>.qm" from dir (a folder
// or a resource folder such as ":/translations") for the first of the
// player's languages (Qt's order: LANGUAGE, then LC_ALL, LC_MESSAGES, LANG)
// that has one, and Qt's own translations of its dialogs and options for the
// same language when the system has them. A language the program is written
// in (English, or the C locale) ends the search: a player who puts English
// before German gets English. Needs a running QCoreApplication, which owns
// what is installed. Returns the language loaded ("de"), or "" for English.
std::string InstallTranslations(const std::string& dir, const std::string& base);

// The two-letter language the player's texts are in after
// InstallTranslations(), "" while they are English.
const std::string& TranslationLanguage();

// The player's languages in Qt's order of preference, as lower-case language
// codes without territory ("de", "fr", "en", "c"), duplicates removed.
std::vector<std::string> PlayerLanguages();
// English and the C locale: the languages the texts are written in, which end
// the search for a translation or a word list.
bool IsSourceLanguage(const std::string& language);
