// quorvel-words: lists, exports, imports and checks the game's word file.
// Exit status: 0 done; 1 done, but words were skipped (import) or problems
// found (check); 2 nothing was changed: bad arguments or a file that could not
// be read or written.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

#include "platform/core/programdir.h"
#include "platform/core/sysutils.h"
#include "wordlist.h"

#ifndef QUORVEL_VERSION
#define QUORVEL_VERSION "unknown"
#endif

namespace {

enum Exit { kDone = 0, kSkipped = 1, kFailed = 2 };

void Print(FILE* to, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), to);
}

struct Usage : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Said once when another program holds the word file at first, so that a
// wait is not taken for a hang.
std::function<void()> SayWaiting(const std::string& path) {
  return [path] { Print(stderr, "quorvel-words: " + path + " is in use; waiting for it\n"); };
}

// The FILE argument at index i, or the word file the game itself uses.
std::string WordFileArgument(const QStringList& args, int i) {
  if (args.size() > i + 1) throw Usage("too many arguments");
  return args.size() > i ? args[i].toStdString() : PrepareWordFile();
}

int List(const QCommandLineParser& p, const QStringList& args) {
  const std::string path = WordFileArgument(args, 1);
  const std::vector<WordRecord> records =
      HeldWordFile(path, TFileLock::Shared, SayWaiting(path)).Records();
  if (p.isSet("count")) {
    Print(stdout, std::to_string(records.size()) + "\n");
    return kDone;
  }
  std::string out;
  for (size_t i = 0; i < records.size(); ++i)
    out += std::to_string(i) + "\t" + RecordWord(records[i]) + "\n";
  Print(stdout, out);
  return kDone;
}

int Export(const QCommandLineParser& p, const QStringList& args) {
  const std::string path = WordFileArgument(args, 1);
  QByteArray text;
  for (const WordRecord& rec : HeldWordFile(path, TFileLock::Shared, SayWaiting(path)).Records()) {
    text += QByteArray::fromStdString(RecordWord(rec));
    text += '\n';
  }
  if (p.isSet("output"))
    WriteTextFile(p.value("output").toStdString(), text);
  else
    Print(stdout, text.toStdString());
  return kDone;
}

int Import(const QCommandLineParser& p, const QStringList& args) {
  if (args.size() < 2) throw Usage("import needs at least one word list");
  if (p.isSet("append") && p.isSet("replace"))
    throw Usage("--append and --replace exclude each other");
  const std::string target =
      p.isSet("output") ? p.value("output").toStdString() : PrepareWordFile();
  // Every list is read before anything is written.
  std::vector<SourceWord> words;
  for (int i = 1; i < args.size(); ++i) {
    std::vector<SourceWord> more = ReadWordList(args[i].toStdString());
    words.insert(words.end(), more.begin(), more.end());
  }
  // Held from before the read until the new list is in place: a record the
  // game writes meanwhile would otherwise be lost with the old file.
  ImportResult result;
  for (;;) {
    HeldWordFile held(target, TFileLock::Exclusive, SayWaiting(target));
    std::vector<WordRecord> existing;
    if (!p.isSet("replace") && !held.Missing()) {
      // Rewriting would silently lose the bytes after the last whole record.
      if (held.ByteSize() % static_cast<int64_t>(sizeof(WordRecord)) != 0)
        throw WordsError(target + ": not a whole number of records; see quorvel-words check");
      existing = held.Records();
    }
    result = ImportWords(existing, words, p.isSet("dedupe"));
    // False only when the list was missing and another program made one meanwhile.
    if (held.Replace(result.records)) break;
  }
  std::string report;
  for (const SkippedWord& s : result.skipped)
    report += s.word.file + ":" + std::to_string(s.word.line) + ": \"" + s.word.text + "\" " +
              s.reason + ", not imported\n";
  report += target + ": " + std::to_string(result.added) + " words imported, " +
            std::to_string(result.skipped.size()) + " skipped, " +
            std::to_string(result.records.size()) + " in the list\n";
  Print(stderr, report);
  return result.skipped.empty() ? kDone : kSkipped;
}

int Check(const QCommandLineParser& p, const QStringList& args) {
  const std::string path = WordFileArgument(args, 1);
  const bool inPlace = p.isSet("in-place");
  // In place, held from the read until the repaired file is in place.
  HeldWordFile held(path, inPlace ? TFileLock::Exclusive : TFileLock::Shared, SayWaiting(path));
  if (held.Missing()) throw WordsError(path + ": cannot read: " + std::strerror(ENOENT));
  const QByteArray bytes = held.Contents();
  const CheckReport report = CheckWordFile(bytes, path);
  std::string out;
  for (const std::string& line : report.problems) out += line + "\n";
  if (report.problems.empty())
    out += path + ": " + std::to_string(report.repaired.size()) + " records, no problems\n";
  Print(stdout, out);
  if (report.problems.empty()) return kDone;
  if (p.isSet("repair") || inPlace) {
    const QFileInfo info(QString::fromStdString(path));
    const std::string backup = path + ".bak";
    const std::string fixed =
        inPlace ? path
                : (info.path() + "/" + info.completeBaseName() + ".repaired." + info.suffix())
                      .toStdString();
    if (inPlace) {
      // The original goes to the backup first, whole, before it is replaced.
      WriteTextFile(backup, bytes);
    }
    if (inPlace)
      held.Replace(report.repaired);  // the file exists: never refused
    else
      WriteWordRecords(fixed, report.repaired);
    Print(stdout, "repaired copy: " + fixed + " (" + std::to_string(report.repaired.size()) +
                      " records)" + (inPlace ? ", original kept as " + backup : "") + "\n");
  }
  return kSkipped;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("quorvel-words"));
  QCoreApplication::setApplicationVersion(QStringLiteral(QUORVEL_VERSION));
  QCommandLineParser p;
  p.setApplicationDescription(QStringLiteral(
      "Brings word lists into Quorvel's word file and takes them out again.\n"
      "\n"
      "Commands:\n"
      "  list [FILE]                      the words with their record numbers\n"
      "  export [FILE] [-o OUT]           the words as UTF-8 text, one a line\n"
      "  import LIST... [-o FILE]         words from text (UTF-8 or Windows-1252,\n"
      "         [--append|--replace]      one a line, # comments) or .kvtml files;\n"
      "         [--dedupe]                appends unless --replace\n"
      "  check [FILE] [--repair]          reports damaged records; --repair writes a\n"
      "         [--in-place]              fixed copy beside FILE, --in-place replaces\n"
      "                                   FILE and keeps FILE.bak\n"
      "\n"
      "FILE is the word file the game uses unless given. While the game or another\n"
      "quorvel-words holds it, the command waits (2 seconds, or --wait) and then\n"
      "gives up without changing anything.\n"
      "Exit status: 0 done; 1 words skipped or problems found; 2 nothing changed\n"
      "(bad arguments, or a file that could not be read or written)."));
  const QCommandLineOption help = p.addHelpOption();
  const QCommandLineOption version = p.addVersionOption();
  p.addPositionalArgument(QStringLiteral("command"),
                          QStringLiteral("list, export, import or check"));
  p.addOptions({
      {{"o", "output"}, QStringLiteral("Write to FILE instead."), QStringLiteral("FILE")},
      {"count", QStringLiteral("list: only the number of words.")},
      {"append", QStringLiteral("import: add after the words already there (the default).")},
      {"replace", QStringLiteral("import: replace the words already there.")},
      {"dedupe", QStringLiteral("import: drop repeats, ignoring case.")},
      {"repair", QStringLiteral("check: write a repaired copy beside the file.")},
      {"in-place", QStringLiteral("check: repair the file itself, keeping a .bak copy.")},
      {"wait",
       QStringLiteral("How long to wait for a word file another program holds (default 2)."),
       QStringLiteral("SECONDS")},
  });
  // Parsed by hand so that a bad option ends with this tool's own status.
  if (!p.parse(QCoreApplication::arguments())) {
    Print(stderr,
          "quorvel-words: " + p.errorText().toStdString() + "\nTry quorvel-words --help.\n");
    return kFailed;
  }
  if (p.isSet(help) || p.isSet(QStringLiteral("help-all"))) {
    Print(stdout, p.helpText().toStdString());
    return kDone;
  }
  if (p.isSet(version)) {
    Print(stdout, std::string("quorvel-words ") + QUORVEL_VERSION + "\n");
    return kDone;
  }
  if (p.isSet("wait")) {
    bool ok = false;
    const double seconds = p.value("wait").toDouble(&ok);
    if (!ok || !(seconds >= 0) || seconds > 86400) {
      Print(stderr, "quorvel-words: --wait takes a number of seconds from 0 to 86400\n");
      return kFailed;
    }
    TRecFile::SetLockWait(std::chrono::milliseconds(std::llround(seconds * 1000)));
  }
  // Tests race other programs against the moment before the rename: the
  // tool says where it stands and goes on at a line on its input.
  if (!qEnvironmentVariableIsEmpty("QUORVEL_TEST_PAUSE_BEFORE_RENAME"))
    SetBeforeRename([](const std::string& path) {
      Print(stderr, "quorvel-words: paused before renaming over " + path + "\n");
      for (int c = std::getchar(); c != EOF && c != '\n';) c = std::getchar();
    });
  const QStringList args = p.positionalArguments();
  try {
    if (args.isEmpty()) throw Usage("no command given");
    const QString command = args[0];
    if (command == QLatin1String("list")) return List(p, args);
    if (command == QLatin1String("export")) return Export(p, args);
    if (command == QLatin1String("import")) return Import(p, args);
    if (command == QLatin1String("check")) return Check(p, args);
    throw Usage("unknown command \"" + command.toStdString() + "\"");
  } catch (const Usage& e) {
    Print(stderr, std::string("quorvel-words: ") + e.what() + "\nTry quorvel-words --help.\n");
  } catch (const WordsError& e) {
    Print(stderr, std::string("quorvel-words: ") + e.what() + "\n");
  } catch (const Exception& e) {
    Print(stderr, "quorvel-words: " + e.Message() + "\n");
  }
  return kFailed;
}
