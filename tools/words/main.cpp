// quorvel-words: lists, exports, imports and checks the game's word file.
// Exit status: 0 done; 1 done, but words were skipped (import), records
// that hold no word were left out (list, export) or problems found (check);
// 2 nothing was changed: bad arguments, a file that is no word list, or one
// that could not be read or written.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include <unistd.h>

#include "app/identity.h"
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

// Standard output, every write and the final close checked: a full disk
// or /dev/full is a failure, not silence.
class StdOut {
 public:
  StdOut() : out_(STDOUT_FILENO, "standard output") {}
  OutBuffer& Out() { return out_; }
  void Close() {
    out_.Flush();
    if (::close(STDOUT_FILENO) != 0 && errno != EINTR)
      throw WordsError("standard output: cannot write: " + std::string(std::strerror(errno)));
  }

 private:
  OutBuffer out_;
};

// Where a command writes a new file: the target it stands for, made whole
// beside it and put in place at the end.
std::unique_ptr<AtomicFile> NewOutput(const std::string& path, std::string* target = nullptr) {
  bool exists = false;
  mode_t mode = 0;
  const std::string resolved = OutputTarget(path, exists, mode);
  RemoveStaleTemps(resolved);
  if (target) *target = resolved;
  return std::make_unique<AtomicFile>(resolved, mode);
}

// Records no word could have left (a binary file, a file written over by
// another program) are not shown as words: a few are named on standard
// error, then how many there were.
class DamageReport {
 public:
  explicit DamageReport(std::string path) : path_(std::move(path)) {}
  void operator()(int64_t index, const char* why) {
    if (++count_ <= kNamed)
      Print(stderr, path_ + ": record " + std::to_string(index) + " holds no word: " + why + "\n");
  }
  // A last record cut short is no word either.
  void Tail(int64_t bytes) {
    if (bytes % static_cast<int64_t>(sizeof(WordRecord)) == 0) return;
    ++count_;
    Print(stderr, path_ + ": its last " + std::to_string(bytes % sizeof(WordRecord)) +
                      " bytes are no whole record\n");
  }
  int Finish() const {
    if (count_ == 0) return kDone;
    Print(stderr, path_ + ": " + std::to_string(count_) +
                      (count_ == 1 ? " record holds" : " records hold") +
                      " no word and were left out; see quorvel-words check\n");
    return kSkipped;
  }

 private:
  static constexpr int64_t kNamed = 10;
  std::string path_;
  int64_t count_ = 0;
};

int List(const QCommandLineParser& p, const QStringList& args) {
  const std::string path = WordFileArgument(args, 1);
  HeldWordFile held(path, TFileLock::Shared, SayWaiting(path));
  StdOut out;
  if (p.isSet("count")) {
    out.Out().Buffer() = std::to_string(held.ByteSize() / sizeof(WordRecord)) + "\n";
    out.Close();
    return kDone;
  }
  DamageReport damage(path);
  int64_t index = 0;
  held.ReadBlocks([&](const char* data, size_t n) {
    if (index == 0) RequireWordFile(data, n - n % sizeof(WordRecord), path);
    FormatRecords(data, n - n % sizeof(WordRecord), true, index, out.Out(), std::ref(damage));
  });
  damage.Tail(held.ByteSize());
  out.Close();
  return damage.Finish();
}

int Export(const QCommandLineParser& p, const QStringList& args) {
  const std::string path = WordFileArgument(args, 1);
  HeldWordFile held(path, TFileLock::Shared, SayWaiting(path));
  std::unique_ptr<AtomicFile> file;
  if (p.isSet("output")) file = NewOutput(p.value("output").toStdString());
  StdOut console;
  OutBuffer& out = file ? file->Out() : console.Out();
  DamageReport damage(path);
  int64_t index = 0;
  held.ReadBlocks([&](const char* data, size_t n) {
    if (index == 0) RequireWordFile(data, n - n % sizeof(WordRecord), path);
    FormatRecords(data, n - n % sizeof(WordRecord), false, index, out, std::ref(damage));
  });
  damage.Tail(held.ByteSize());
  if (file)
    file->Commit();
  else
    console.Close();
  return damage.Finish();
}

TextEncoding EncodingOption(const QCommandLineParser& p) {
  if (!p.isSet("encoding")) return TextEncoding::Utf8;
  const QString name = p.value("encoding").toLower();
  if (name == QLatin1String("utf-8") || name == QLatin1String("utf8")) return TextEncoding::Utf8;
  if (name == QLatin1String("windows-1252") || name == QLatin1String("cp1252"))
    return TextEncoding::Windows1252;
  throw Usage("--encoding takes utf-8 or windows-1252");
}

int Import(const QCommandLineParser& p, const QStringList& args) {
  if (args.size() < 2) throw Usage("import needs at least one word list");
  if (p.isSet("append") && p.isSet("replace"))
    throw Usage("--append and --replace exclude each other");
  const bool replace = p.isSet("replace"), dedupe = p.isSet("dedupe");
  const TextEncoding encoding = EncodingOption(p);
  std::string target;
  {
    bool exists = false;
    mode_t mode = 0;
    target = OutputTarget(p.isSet("output") ? p.value("output").toStdString() : PrepareWordFile(),
                          exists, mode);
  }
  const auto report = [](const std::string& line) { Print(stderr, line + "\n"); };
  for (;;) {
    // Held from before the read until the new list is in place: a record the
    // game writes meanwhile would otherwise be lost with the old file.
    HeldWordFile held(target, TFileLock::Exclusive, SayWaiting(target));
    RemoveStaleTemps(target);
    AtomicFile out(target, held.Missing() ? NewFileMode() : held.Mode());
    Importer importer(out.Out(), dedupe, report);
    if (!replace && !held.Missing()) {
      // Rewriting would silently lose the bytes after the last whole record.
      if (held.ByteSize() % static_cast<int64_t>(sizeof(WordRecord)) != 0)
        throw WordsError(target + ": not a whole number of records; see quorvel-words check");
      held.ReadBlocks([&](const char* data, size_t n) { importer.AddExisting(data, n); });
    }
    for (int i = 1; i < args.size(); ++i) {
      const std::string list = args[i].toStdString();
      ReadWordList(
          list, [&](const ListWord& word) { importer.Add(word, list); }, encoding);
    }
    if (importer.Added() == 0) {
      // Nothing to add: the list stays as it is, not even rewritten.
      Print(stderr, target + ": no words imported, " + std::to_string(importer.Skipped()) +
                        " skipped; the list was not changed\n");
      return importer.Skipped() > 0 ? kSkipped : kFailed;
    }
    // False only when the list was missing and another program made one meanwhile.
    if (held.Replace(out)) {
      Print(stderr, target + ": " + std::to_string(importer.Added()) + " words imported, " +
                        std::to_string(importer.Skipped()) + " skipped, " +
                        std::to_string(importer.Total()) + " in the list\n");
      return importer.Skipped() == 0 ? kDone : kSkipped;
    }
    Print(stderr, target + ": made by another program meanwhile; importing into it instead\n");
  }
}

int Check(const QCommandLineParser& p, const QStringList& args) {
  const std::string path = WordFileArgument(args, 1);
  const bool inPlace = p.isSet("in-place");
  const bool repair = inPlace || p.isSet("repair");
  // In place, held from the read until the repaired file is in place.
  HeldWordFile held(path, inPlace ? TFileLock::Exclusive : TFileLock::Shared, SayWaiting(path));
  if (held.Missing()) throw WordsError(path + ": cannot read: " + std::strerror(ENOENT));
  const QFileInfo info(QString::fromStdString(path));
  const std::string backup = path + ".bak";
  std::string fixed =
      inPlace ? path
              : (info.path() + "/" + info.completeBaseName() + ".repaired." + info.suffix())
                    .toStdString();
  std::unique_ptr<AtomicFile> fixedFile, backupFile;
  if (repair) {
    if (inPlace) {
      RemoveStaleTemps(path);
      fixedFile = std::make_unique<AtomicFile>(path, held.Mode());
      backupFile = NewOutput(backup);
    } else {
      fixedFile = NewOutput(fixed, &fixed);
    }
  }
  StdOut out;
  WordFileChecker checker(path, out.Out(), fixedFile ? &fixedFile->Out() : nullptr);
  held.ReadBlocks([&](const char* data, size_t n) {
    checker.Feed(data, n);
    if (backupFile) backupFile->Out().Put(data, n);
  });
  checker.End();
  if (checker.Problems() == 0) {
    out.Out().Buffer() += path + ": " + std::to_string(checker.Kept()) + " records, no problems\n";
    out.Close();
    return kDone;
  }
  if (repair) {
    // The original goes to the backup first, whole, before it is replaced.
    if (inPlace) {
      // Both written out first: a disk too full for either replaces neither.
      fixedFile->Finish();
      backupFile->Commit();
      held.Replace(*fixedFile);  // the file exists: never refused
    } else {
      fixedFile->Commit();
    }
    out.Out().Buffer() += "repaired copy: " + fixed + " (" + std::to_string(checker.Kept()) +
                          " records)" + (inPlace ? ", original kept as " + backup : "") + "\n";
  }
  out.Close();
  return kSkipped;
}

}  // namespace

int main(int argc, char** argv) {
  InstallQuorvelIdentity();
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
      "  import LIST... [-o FILE]         words from text (UTF-8, one a line,\n"
      "         [--append|--replace]      # comments) or .kvtml files; appends\n"
      "         [--dedupe]                unless --replace; phrases and words with\n"
      "         [--encoding windows-1252] an apostrophe or a hyphen are left out\n"
      "  check [FILE] [--repair]          reports damaged records; --repair writes a\n"
      "         [--in-place]              fixed copy beside FILE, --in-place replaces\n"
      "                                   FILE and keeps FILE.bak\n"
      "\n"
      "FILE is the word file the game uses unless given. While the game or another\n"
      "quorvel-words holds it, the command waits (2 seconds, or --wait) and then\n"
      "gives up without changing anything.\n"
      "Exit status: 0 done; 1 words skipped, records holding no word left out, or\n"
      "problems found; 2 nothing changed (bad arguments, a file that is no word\n"
      "list, or a file that could not be read or written)."));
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
      {"encoding",
       QStringLiteral("import: what text lists are written in, utf-8 (the default) or "
                      "windows-1252."),
       QStringLiteral("NAME")},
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
  if (!qEnvironmentVariableIsEmpty("QUORVEL_TEST_PAUSE_AFTER_LOCK"))
    SetAfterLock([](const std::string& path) {
      Print(stderr, "quorvel-words: paused after locking " + path + "\n");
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
