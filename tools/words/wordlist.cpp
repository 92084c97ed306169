/*
 * Imports words into a file of fixed-size WordRecords, and checks or lists such files.
 * ReadWordList sniffs the first 64 KiB of a list: it refuses binary data, sends markup to the
 * kvtml reader (after a byte-level UTF-8 scan when the document is UTF-8), and otherwise streams
 * the text through an optional UTF-16/32 decoder and a line splitter, handing each word to a
 * WordSink as a ListWord. Importer turns those words into records and can drop case-folded
 * duplicates using an open-addressed table, which AddExisting fills with the target file's own
 * records first. HeldWordFile opens and locks the target, reads it back with pread in blocks and
 * replaces it through an AtomicFile, with settable hooks after the lock and before the rename.
 * WordFileChecker takes a file's bytes in any chunking, sorts each record into kept, dropped or a
 * run of empty or blank ones, and reports every problem by record index.
 */
#include "wordlist.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// These two strings serve as report text and as the identity of a run: WordFileChecker compares
// runKind_ to them by pointer, not by content.
constexpr char kEmptyRecord[] = "empty";
constexpr char kBlankRecord[] = "blank";
constexpr size_t kReadBlock = sizeof(WordRecord) * 65536;  // about 1 MiB, whole records

// Gives "file:line" for a positive line and the bare file name otherwise, so callers with no line
// pass 0.
std::string Where(const std::string& file, int64_t line) {
  return line > 0 ? file + ":" + std::to_string(line) : file;
}

// LF is left out on purpose: the splitter never puts one inside a line, and ReadWordList strips it
// separately where it matters.
bool IsAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsAsciiSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsAsciiSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Cuts lines out of a stream of bytes. A line ends at LF, CR LF or a lone
// CR (old Mac files); a line longer than kMaxLine is kept only up to there,
// the rest passed over unstored.
class LineSplitter {
 public:
  // The callback gets each line without its ending, plus true when the line was cut at kMaxLine.
  explicit LineSplitter(std::function<void(std::string_view, bool)> line)
      : line_(std::move(line)) {}
  // Example: Feed("ab\r\ncd") finds the LF at 3, then a CR at 2 inside those 3 bytes, so "ab" goes
  // out; afterCr_ makes the next pass eat the LF; "cd" has no ending yet, so it waits in pending_
  // until a later Feed or End.
  void Feed(const char* p, size_t n) {
    while (n > 0) {
      // afterCr_ outlives the call, so a CR at the end of one block and an LF at the start of the
      // next still make one line ending.
      if (afterCr_) {
        afterCr_ = false;
        if (*p == '\n') {
          ++p, --n;
          continue;
        }
      }
      const char* end = static_cast<const char*>(std::memchr(p, '\n', n));
      size_t len = end ? static_cast<size_t>(end - p) : n;
      // The CR search is limited to the bytes before the LF, so whichever ending comes first ends
      // the line.
      if (const void* cr = std::memchr(p, '\r', len)) {
        end = static_cast<const char*>(cr);
        len = static_cast<size_t>(end - p);
      }
      // The callback gets a view straight into the caller's bytes only when the whole line lies in
      // this block and nothing from earlier is waiting.
      if (pending_.empty() && !overflow_ && end && len <= kMaxLine) {
        line_(std::string_view(p, len), false);  // the usual case: no copy
      } else {
        // pending_ is never allowed past kMaxLine + 1 bytes; the one spare byte is what tells a
        // line of exactly kMaxLine from a longer one, whose bytes after that are dropped.
        const size_t room = kMaxLine + 1 - std::min(kMaxLine + 1, pending_.size());
        pending_.append(p, std::min(room, len));
        if (pending_.size() > kMaxLine) overflow_ = true;
        if (end) Emit();
      }
      if (!end) return;
      // Skips the ending byte itself; for a CR, an LF that follows is eaten at the top of the next
      // pass.
      afterCr_ = *end == '\r';
      p += len + 1;
      n -= len + 1;
    }
  }
  // Flushes a last line that had no ending; an empty remainder sends nothing, so a file ending in
  // a newline gets no extra blank line.
  void End() {
    if (!pending_.empty() || overflow_) Emit();
  }

 private:
  // An overflowed line holds kMaxLine + 1 bytes here and is cut back to exactly kMaxLine before it
  // is passed on with the flag set.
  void Emit() {
    if (overflow_) pending_.resize(kMaxLine);
    line_(pending_, overflow_);
    pending_.clear();
    overflow_ = false;
  }
  std::function<void(std::string_view, bool)> line_;
  std::string pending_;
  bool overflow_ = false;
  bool afterCr_ = false;  // a LF next ends no line of its own
};

enum class Bom { None, Utf8, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

// Sets len to the number of mark bytes to skip, 0 when there is none.
Bom BomOf(std::string_view s, size_t& len) {
  // Positions past the end read as -1, which matches no mark byte, so short input is never
  // mistaken for a longer mark.
  const auto at = [&](size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : -1; };
  len = 0;
  // The UTF-32LE mark starts with the same two bytes as the UTF-16LE one, so it has to be tested
  // first.
  if (at(0) == 0xFF && at(1) == 0xFE && at(2) == 0 && at(3) == 0) return len = 4, Bom::Utf32Le;
  if (at(0) == 0 && at(1) == 0 && at(2) == 0xFE && at(3) == 0xFF) return len = 4, Bom::Utf32Be;
  if (at(0) == 0xFF && at(1) == 0xFE) return len = 2, Bom::Utf16Le;
  if (at(0) == 0xFE && at(1) == 0xFF) return len = 2, Bom::Utf16Be;
  if (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) return len = 3, Bom::Utf8;
  return Bom::None;
}

// Standard UTF-8 encoding in one to four bytes; for example U+00E9 becomes 0xC3 0xA9. The decoder
// only passes values up to 0x10FFFF.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// UTF-16 or UTF-32 to UTF-8, a block at a time; what cannot be decoded
// becomes U+FFFD, which no word can hold.
class WideDecoder {
 public:
  explicit WideDecoder(Bom bom) : bom_(bom) {}
  void Decode(const char* p, size_t n, std::string& out) {
    // Bytes are collected in carry_ so that a code unit cut by the block boundary is finished when
    // the next block arrives.
    carry_.append(p, n);
    const size_t unit = bom_ == Bom::Utf32Le || bom_ == Bom::Utf32Be ? 4 : 2;
    const bool le = bom_ == Bom::Utf16Le || bom_ == Bom::Utf32Le;
    size_t i = 0;
    for (; i + unit <= carry_.size(); i += unit) {
      const auto* b = reinterpret_cast<const unsigned char*>(carry_.data() + i);
      char32_t u = 0;
      // Builds the code unit from its bytes, low byte first for little-endian and high byte first
      // for big-endian.
      for (size_t k = 0; k < unit; ++k) u |= char32_t(b[le ? k : unit - 1 - k]) << (8 * k);
      if (unit == 4) {
        Put(out, u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
      } else if (u >= 0xD800 && u <= 0xDBFF) {
        if (high_) Put(out, 0xFFFD);
        high_ = u;
      } else if (u >= 0xDC00 && u <= 0xDFFF) {
        // Example: D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A low surrogate
        // with no high one before it becomes U+FFFD.
        Put(out, high_ ? 0x10000 + ((high_ - 0xD800) << 10) + (u - 0xDC00) : 0xFFFD);
        high_ = 0;
      } else {
        if (high_) Put(out, 0xFFFD);
        high_ = 0;
        Put(out, u);
      }
    }
    // Only whole code units are consumed here; the 1 to 3 leftover bytes stay in carry_ for the
    // next call.
    carry_.erase(0, i);
  }
  // At the end of input, a dangling high surrogate or an incomplete code unit produces one U+FFFD.
  void End(std::string& out) {
    if (high_ || !carry_.empty()) Put(out, 0xFFFD);
    high_ = 0;
  }

 private:
  static void Put(std::string& out, char32_t c) { AppendUtf8(out, c); }
  Bom bom_;
  std::string carry_;
  char32_t high_ = 0;
};

// The words of an entry: the first <text> of translation 0 in kvtml 2, the
// <o> element in older files. One loop over the tokens, nesting bounded, so
// that no file can run it out of stack or memory.
class KvtmlReader {
 public:
  KvtmlReader(QIODevice* device, std::string name, const WordSink& sink)
      : xml_(device), name_(std::move(name)), sink_(sink) {}

  // Throws WordsError when the root element is not kvtml, when the XML is malformed, or when
  // nesting is too deep. Words already sent to the sink before the failure stay sent.
  void Read() {
    if (!xml_.readNextStartElement() || xml_.name() != QLatin1String("kvtml")) {
      if (xml_.hasError()) FailXml();
      Fail("not a kvtml vocabulary file");
    }
    // This entry stands for the root element, so that its direct children are matched as if they
    // were under Other.
    stack_.push_back(Kind::Other);
    while (!xml_.atEnd()) {
      switch (xml_.readNext()) {
        case QXmlStreamReader::StartElement:
          Start();
          break;
        case QXmlStreamReader::EndElement:
          End();
          break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
          if (capturing_ > 0) Capture(xml_.text());
          break;
        default:
          break;
      }
    }
    if (xml_.hasError()) FailXml();
  }

 private:
  // What an open element is to the reader.
  enum class Kind { Other, Skip, Entry, EntryDone, Translation, OldEntry, Text };

  // Takes the reader's message and drops its final full stop so it fits into the sentence that
  // Fail builds.
  [[noreturn]] void FailXml() {
    std::string why = xml_.errorString().toStdString();
    if (!why.empty() && why.back() == '.') why.pop_back();
    Fail("not well-formed XML: " + why);
  }

  [[noreturn]] void Fail(const std::string& what) {
    throw WordsError(Where(name_, xml_.lineNumber()) + ":" + std::to_string(xml_.columnNumber()) +
                     ": " + what + "; nothing was imported");
  }

  // Decides what each new element is, based on its parent. Anything under a Skip element stays
  // Skip, so whole unrelated subtrees are ignored. Inside a word, every element counts as Other so
  // its text still counts.
  void Start() {
    if (stack_.size() >= static_cast<size_t>(kMaxKvtmlDepth))
      Fail("elements nested more than " + std::to_string(kMaxKvtmlDepth) + " deep");
    const Kind parent = stack_.back();
    const auto name = xml_.name();
    Kind kind = Kind::Skip;
    // Child elements inside a word only increase capturing_, and End decreases it again, so the
    // word finishes only at its own closing tag.
    if (capturing_ > 0) {
      kind = Kind::Other;  // its text belongs to the word
    } else if (parent == Kind::Other) {
      kind = name == QLatin1String("entry") ? Kind::Entry
             : name == QLatin1String("e")   ? Kind::OldEntry
                                            : Kind::Other;
    } else if (parent == Kind::Entry) {
      if (name == QLatin1String("translation") &&
          xml_.attributes().value(QLatin1String("id")) == QLatin1String("0"))
        kind = Kind::Translation;
    } else if (parent == Kind::Translation) {
      // entryDone_ lets only the first <text> of an entry's translation 0 become a word. In old
      // files every <o> directly inside an <e> becomes one.
      if (name == QLatin1String("text") && !entryDone_) kind = Kind::Text;
    } else if (parent == Kind::OldEntry) {
      if (name == QLatin1String("o")) kind = Kind::Text;
    }
    if (kind == Kind::Entry) entryDone_ = false;
    if (kind == Kind::Text) {
      capturing_ = 1;
      line_ = xml_.lineNumber();
      text_.clear();
      tooLong_ = false;
    } else if (capturing_ > 0) {
      ++capturing_;
    }
    stack_.push_back(kind);
  }

  // When the word's element closes, the text is trimmed and sent with the line where the element
  // opened.
  void End() {
    const Kind kind = stack_.back();
    stack_.pop_back();
    if (capturing_ > 0 && --capturing_ == 0 && kind == Kind::Text) {
      entryDone_ = true;
      const std::string text = text_.trimmed().toStdString();
      ListWord word;
      word.text = text;
      word.tooLong = tooLong_;
      word.line = line_;
      sink_(word);
    }
  }

  void Capture(QStringView text) {
    // text_ is capped at kMaxLine UTF-16 code units; anything beyond that is dropped and the word
    // is marked too long, so Importer refuses it.
    if (text_.size() + text.size() > static_cast<qsizetype>(kMaxLine)) {
      tooLong_ = true;
      text = text.left(std::max<qsizetype>(0, static_cast<qsizetype>(kMaxLine) - text_.size()));
    }
    text_ += text;
  }

  QXmlStreamReader xml_;
  std::string name_;
  const WordSink& sink_;
  std::vector<Kind> stack_;
  // Counts the word's own element as 1 and each open element inside it as one more.
  int capturing_ = 0;  // depth inside the word's element, 0 outside
  bool entryDone_ = false;
  bool tooLong_ = false;
  int64_t line_ = 0;
  QString text_;
};

// Function-local statics, empty until SetBeforeRename or SetAfterLock sets them; an empty hook is
// never called.
std::function<void(const std::string&)>& BeforeRenameHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

std::function<void(const std::string&)>& AfterLockHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

// TooLong and None have no text here: Importer::Add writes its own message for TooLong and never
// asks about None.
const char* FaultText(WordFault fault) {
  switch (fault) {
    case WordFault::Empty:
      return "is empty";
    case WordFault::Blank:
      return "is blank";
    case WordFault::Control:
      return "holds a control character";
    case WordFault::Unholdable:
      return "has characters the word file cannot hold";
    case WordFault::Space:
      return "holds a space (the game plays words, not phrases)";
    case WordFault::Apostrophe:
      return "holds an apostrophe (the game would make it a letter to guess)";
    case WordFault::Hyphen:
      return "holds a hyphen (the game would make it a letter to guess)";
    default:
      return "";
  }
}

// A word file's words need more than one record's worth of checks only
// here: one fixed-size key a word, folded for case.
struct FoldedKey {
  uint64_t a, b;
};

// Packs 16 bytes: byte 0 is the length, then each character folded for case. Two words that differ
// only in case get the same key.
FoldedKey KeyOf(const WordRecord& rec) {
  unsigned char bytes[16] = {};
  const size_t n = std::min<size_t>(rec.length, WordMaxLength);
  // The length is clamped, so a damaged length byte cannot index past the record's characters.
  bytes[0] = static_cast<unsigned char>(n);
  for (size_t i = 0; i < n; ++i) bytes[1 + i] = FoldAnsi(static_cast<unsigned char>(rec.chars[i]));
  bytes[15] = 1;  // never the empty slot's all-zero
  FoldedKey k;
  std::memcpy(&k.a, bytes, 8);
  std::memcpy(&k.b, bytes + 8, 8);
  return k;
}

// Scrambles the bits so that keys that differ in only a few bits end up far apart in the table.
uint64_t Mix(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  return x ^ (x >> 33);
}

}  // namespace

// start holds the bytes ReadWordList has already read and fd is positioned after them. Every line
// in start, and then in the rest of the file, goes through one splitter, so line numbers count
// from the top of the file.
void ReadTextList(int fd, const std::string& name, const WordSink& sink, TextEncoding encoding,
                  std::string_view start) {
  int64_t line = 0;
  const bool ansi = encoding == TextEncoding::Windows1252;
  LineSplitter lines([&](std::string_view raw, bool tooLong) {
    // The line number goes up before blank and comment lines are skipped, so reports point at the
    // real line in the file.
    ++line;
    const std::string_view text = Trimmed(raw);
    // After trimming, empty lines and lines that begin with '#' are skipped.
    if (text.empty() || text.front() == '#') return;
    ListWord word;
    word.text = text;
    word.line = line;
    word.tooLong = tooLong;
    word.ansi = ansi;
    // Guessing would turn a damaged line into a wrong word: the list is
    // refused whole, and the user says what it is.
    if (!ansi && !IsValidUtf8(tooLong ? text.substr(0, kMaxLine - 4) : text))
      throw WordsError(Where(name, line) + ": " + Quote(text, false) +
                       " is not valid UTF-8; nothing was imported (a list in Windows-1252 "
                       "needs --encoding windows-1252)");
    // Text from UTF-16 or UTF-32 files has already become UTF-8, and anything undecodable is
    // U+FFFD, so it passes the check above.
    sink(word);
  });
  std::unique_ptr<char[]> block(new char[kReadBlock]);
  size_t bomLen = 0;
  // The byte-order mark is found in start, and its bytes are skipped at the first feed below.
  const Bom bom = BomOf(start, bomLen);
  std::unique_ptr<WideDecoder> wide;
  if (bom != Bom::None && bom != Bom::Utf8) wide = std::make_unique<WideDecoder>(bom);
  std::string decoded;
  const auto feed = [&](const char* p, size_t n) {
    if (!wide) return lines.Feed(p, n);
    decoded.clear();
    wide->Decode(p, n, decoded);
    lines.Feed(decoded.data(), decoded.size());
  };
  // The first bytes go through the same path as the rest of the file, decoded or not, so a line
  // that crosses the boundary of start stays one line.
  feed(start.data() + bomLen, start.size() - bomLen);
  for (;;) {
    const size_t n = ReadSome(fd, block.get(), kReadBlock, name);
    if (n == 0) break;
    feed(block.get(), n);
  }
  // The decoder is flushed before the splitter so that a U+FFFD for a broken tail ends up in the
  // last line.
  if (wide) {
    decoded.clear();
    wide->End(decoded);
    lines.Feed(decoded.data(), decoded.size());
  }
  lines.End();
}

namespace {

// The encoding an XML declaration names, lower-cased; empty when none.
std::string DeclaredEncoding(std::string_view start) {
  // Example: <?xml version="1.0" encoding='UTF-8'?> gives "utf-8". The value is read between the
  // first quote after "encoding" and the next quote of the same kind.
  if (start.substr(0, 5) != "<?xml") return {};
  const std::string_view decl = start.substr(0, start.find("?>"));
  size_t at = decl.find("encoding");
  if (at == std::string_view::npos) return {};
  at = decl.find_first_of("\"'", at);
  if (at == std::string_view::npos) return {};
  const size_t end = decl.find(decl[at], at + 1);
  std::string name(decl.substr(at + 1, end == std::string_view::npos ? 0 : end - at - 1));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// The XML reader finds bytes that are not UTF-8 only blocks after they came,
// so they are looked for first, with the line and column they are at.
void RequireUtf8Document(int fd, const std::string& name) {
  // Four extra bytes hold an unfinished sequence carried over from the previous block, so a full
  // block always fits behind it.
  std::unique_ptr<char[]> block(new char[kReadBlock + 4]);
  size_t carried = 0;
  // The column counts characters, not bytes, so a multibyte character moves it by one.
  int64_t line = 1, column = 1;
  // Scans from the start of the file, whatever has already been read from fd.
  if (::lseek(fd, 0, SEEK_SET) != 0)
    throw WordsError(name + ": cannot read: " + std::strerror(errno));
  for (;;) {
    const size_t n = ReadSome(fd, block.get() + carried, kReadBlock, name);
    const size_t have = carried + n;
    const auto* p = reinterpret_cast<const unsigned char*>(block.get());
    size_t i = 0;
    while (i < have) {
      size_t len = 1;
      char32_t c = p[i];
      // Bytes below 0x80 are taken as they are; any other byte must begin a valid UTF-8 sequence.
      if (p[i] >= 0x80 && !DecodeUtf8(p + i, have - i, c, len)) {
        // A sequence cut by the block's end is finished by the next one.
        if (n > 0 && have - i < 4) break;
        throw WordsError(name + ":" + std::to_string(line) + ":" + std::to_string(column) +
                         ": not well-formed XML: a byte that is not UTF-8 in a UTF-8 "
                         "document; nothing was imported");
      }
      if (c == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
      i += len;
    }
    // At the end of the file nothing is deferred: an unfinished sequence in the last bytes fails
    // in the loop above before this point is reached.
    if (n == 0) return;
    // Fewer than 4 bytes are carried over, which is what the extra room in the buffer allows for.
    carried = have - i;
    std::memmove(block.get(), block.get() + i, carried);
  }
}

}  // namespace

void ReadKvtml(int fd, const std::string& name, const WordSink& sink) {
  // Rewinds fd and wraps it without taking ownership of it; ReadWordList's Closer closes the
  // descriptor.
  QFile file;
  if (::lseek(fd, 0, SEEK_SET) != 0 ||
      !file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
    throw WordsError(name + ": cannot read: " + std::strerror(errno));
  KvtmlReader(&file, name, sink).Read();
}

namespace {

// Text has next to no control characters but its line ends; a program, a
// picture or a sound has NUL bytes or many of them.
const char* BinaryReason(std::string_view start) {
  // Any NUL byte makes the data binary. Otherwise, with 1000 bytes, 101 control bytes gives 1010 >
  // 1000 and counts as binary, while exactly 100 does not.
  if (start.empty()) return nullptr;
  if (std::memchr(start.data(), '\0', start.size())) return "it holds NUL bytes";
  size_t controls = 0;
  for (const char c : start) {
    const auto b = static_cast<unsigned char>(c);
    if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != '\v') || b == 0x7F)
      ++controls;
  }
  return controls * 10 > start.size() ? "more than a tenth of its first bytes are control codes"
                                      : nullptr;
}

}  // namespace

// Every path, including throws, closes fd through Closer. Only the first 64 KiB decide between the
// text and kvtml paths.
void ReadWordList(const std::string& path, const WordSink& sink, TextEncoding encoding) {
  const int fd = OpenRegularFile(path);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  // The first block decides what the list is; sniffed, not trusted to its name.
  std::string start(64 * 1024, '\0');
  // ReadSome may return less than asked, so the loop keeps reading until the buffer is full or the
  // file ends.
  size_t got = 0;
  while (got < start.size()) {
    const size_t n = ReadSome(fd, start.data() + got, start.size() - got, path);
    if (n == 0) break;
    got += n;
  }
  start.resize(got);
  size_t bomLen = 0;
  const Bom bom = BomOf(start, bomLen);
  // Wide text is judged by its characters, not by its bytes.
  std::string text;
  // Without decoding, UTF-16 text would be full of NUL bytes and would be taken for binary data.
  if (bom != Bom::None && bom != Bom::Utf8) {
    WideDecoder decoder(bom);
    decoder.Decode(start.data() + bomLen, start.size() - bomLen, text);
  } else {
    text = start.substr(bomLen);
  }
  if (const char* why = BinaryReason(text))
    throw WordsError(path + ": not a word list but binary data (" + why +
                     "); nothing was imported");
  std::string_view body = text;
  // Leading spaces and blank lines are skipped, so a '<' after them still marks the file as
  // markup.
  while (!body.empty() && (IsAsciiSpace(body.front()) || body.front() == '\n'))
    body.remove_prefix(1);
  // No word starts with '<': such a file is markup, and read as a whole
  // document or not at all.
  if (!body.empty() && body.front() == '<') {
    // The byte-level scan runs only when the bytes themselves claim to be UTF-8; for other
    // declared encodings and wide marks, checking is left to the XML reader.
    if (bom == Bom::None || bom == Bom::Utf8) {
      const std::string declared = DeclaredEncoding(body);
      if (declared.empty() || declared == "utf-8" || declared == "utf8")
        RequireUtf8Document(fd, path);
    }
    return ReadKvtml(fd, path, sink);
  }
  // Gets the raw first bytes, not the decoded text, so ReadTextList finds the same mark and
  // decodes everything in one pass.
  ReadTextList(fd, path, sink, encoding, start);
}

// Shows at most 40 characters between double quotes and adds "..." after the closing quote when
// the text was cut. Quotes and backslashes get a backslash; C0 and C1 control codes and DEL are
// written as \x and two hex digits.
std::string Quote(std::string_view text, bool ansi) {
  constexpr size_t kMostShown = 40;
  std::string out = "\"";
  size_t shown = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size();
  while (n > 0 && shown < kMostShown) {
    char32_t c;
    size_t len = 1;
    // Each Windows-1252 byte is turned into UTF-8 and decoded back into one character; len is
    // reset to 1 because it consumed one source byte.
    if (ansi) {
      std::string one;
      AppendAnsiAsUtf8(one, reinterpret_cast<const char*>(p), 1);
      DecodeUtf8(reinterpret_cast<const unsigned char*>(one.data()), one.size(), c, len);
      // A byte that does not start valid UTF-8 is shown as U+FFFD and passed over alone, so the
      // loop always moves forward.
      len = 1;
    } else if (!DecodeUtf8(p, n, c, len)) {
      c = 0xFFFD, len = 1;
    }
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == '"' || c == '\\') {
      static const char kHex[] = "0123456789abcdef";
      if (c == '"' || c == '\\') {
        out += '\\';
        out += static_cast<char>(c);
      } else {
        out += "\\x";
        out += kHex[(c >> 4) & 0xF];
        out += kHex[c & 0xF];
      }
    } else {
      AppendUtf8(out, c);
    }
    ++shown;
    p += len, n -= len;
  }
  out += n > 0 ? "\"..." : "\"";
  return out;
}

Importer::Importer(OutBuffer& out, bool dedupe, Report report)
    : out_(out), dedupe_(dedupe), report_(std::move(report)) {
  // 2048 words make 1024 slots of two words each; the slot count stays a power of two, so the
  // masks below can select a slot.
  if (dedupe_) slots_.assign(2 * 1024, 0);
}

// Returns true when the word is new (and records it) or when deduplication is off, and false for a
// word already seen in any case. Uses linear probing; an all-zero slot is empty, which no key can
// be because its last byte is 1.
bool Importer::Remember(const WordRecord& rec) {
  if (!dedupe_) return true;
  // With S slots (slots_.size() / 2), the table doubles before used_ + 1 passes S / 2: the first
  // time is at 512 of 1024 slots.
  if ((used_ + 1) * 2 > slots_.size() / 2) {
    // Grown at half full, so that probes stay short.
    std::vector<uint64_t> old(slots_.size() * 2, 0);
    // After the swap, old holds the previous table and slots_ the empty doubled one; each key is
    // placed again under the new mask.
    old.swap(slots_);
    const size_t mask = slots_.size() / 2 - 1;
    for (size_t i = 0; i < old.size(); i += 2) {
      if (old[i] == 0 && old[i + 1] == 0) continue;
      size_t at = Mix(old[i] ^ Mix(old[i + 1])) & mask;
      while (slots_[2 * at] != 0 || slots_[2 * at + 1] != 0) at = (at + 1) & mask;
      slots_[2 * at] = old[i];
      slots_[2 * at + 1] = old[i + 1];
    }
  }
  const FoldedKey k = KeyOf(rec);
  const size_t mask = slots_.size() / 2 - 1;
  size_t at = Mix(k.a ^ Mix(k.b)) & mask;
  for (;;) {
    uint64_t* slot = &slots_[2 * at];
    if (slot[0] == 0 && slot[1] == 0) {
      slot[0] = k.a;
      slot[1] = k.b;
      ++used_;
      return true;
    }
    if (slot[0] == k.a && slot[1] == k.b) return false;
    at = (at + 1) & mask;
  }
}

// The target file's records are copied to the output as they are, and each one is registered for
// deduplication, so an imported word that is already there is refused.
void Importer::AddExisting(const char* records, size_t n) {
  out_.Put(records, n);
  const size_t count = n / sizeof(WordRecord);
  total_ += static_cast<int64_t>(count);
  if (!dedupe_) return;
  for (size_t i = 0; i < count; ++i) {
    WordRecord rec;
    std::memcpy(&rec, records + i * sizeof(WordRecord), sizeof rec);
    Remember(rec);
  }
}

// The checks run in a fixed order: line too long, then encoding faults, then duplicates. Only a
// word that encodes cleanly reaches Remember, so refused words never take a slot in the table.
void Importer::Add(const ListWord& word, const std::string& file) {
  WordRecord rec{};
  size_t chars = 0;
  std::string why;
  if (word.tooLong) {
    why = "is on a line longer than " + std::to_string(kMaxLine) + " bytes";
  } else {
    const WordFault fault = EncodeWord(word.text, word.ansi, rec, chars);
    if (fault == WordFault::TooLong)
      why = "is " + std::to_string(chars) + " characters long; the most is 14";
    else if (fault != WordFault::None)
      why = FaultText(fault);
    else if (!Remember(rec))
      why = "is already in the list";
  }
  // A refused word is counted in skipped_, reported with its file, line and quoted text, and left
  // out of the output.
  if (!why.empty()) {
    ++skipped_;
    report_(Where(file, word.line) + ": " + Quote(word.text, word.ansi) + " " + why +
            ", not imported");
    return;
  }
  out_.Put(&rec, sizeof rec);
  ++added_;
  ++total_;
}

// When the file does not exist and an exclusive lock is asked for, the object is marked missing
// and holds no lock; reading it gives nothing and Replace creates the file.
HeldWordFile::HeldWordFile(const std::string& path, TFileLock kind,
                           const std::function<void()>& waiting)
    : path_(path) {
  AssignFile(file_, path, sizeof(WordRecord));
  try {
    file_.ResetReadOnly();  // only ever read: a new file replaces it
  } catch (const EInOutError& e) {
    if (e.ErrorCode == ENOENT && kind == TFileLock::Exclusive) {
      missing_ = true;
      return;
    }
    throw WordsError(path + ": cannot read: " + std::strerror(e.ErrorCode));
  }
  RequireRegular(file_.Handle(), path);
  try {
    file_.Lock(kind, waiting);
  } catch (const EInOutError& e) {
    // Only lock contention gets the message about another program; any other error passes its own
    // message on.
    if (e.ErrorCode != ioFileLocked) throw WordsError(e.Message());
    throw WordsError(path +
                     ": in use by another program, nothing was changed; try again when it has "
                     "finished, or wait longer with --wait");
  }
  // The lock may have followed a file renamed into place: that one counts.
  struct stat st;
  // Size and mode are taken from the locked handle itself, so they describe the file that was
  // actually locked.
  if (::fstat(file_.Handle(), &st) != 0)
    throw WordsError(path + ": cannot read: " + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) RequireRegular(file_.Handle(), path);
  size_ = static_cast<int64_t>(st.st_size);
  // Keeps the permission bits together with the setuid, setgid and sticky bits.
  mode_ = st.st_mode & 07777;
  if (AfterLockHook()) AfterLockHook()(path_);
}

// Reads exactly the size measured when the lock was taken; bytes added later are not read.
void HeldWordFile::ReadBlocks(const std::function<void(const char*, size_t)>& block) {
  if (missing_) return;
  std::unique_ptr<char[]> buf(new char[kReadBlock]);
  off_t at = 0;
  while (at < size_) {
    // Whole blocks where the system gives them, so records rarely straddle.
    const size_t want = static_cast<size_t>(std::min<int64_t>(kReadBlock, size_ - at));
    size_t got = 0;
    while (got < want) {
      const ssize_t n = ::pread(file_.Handle(), buf.get() + got, want - got, at);
      // An interrupted read is retried; any other error, or end of file before the expected size,
      // stops the import.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw WordsError(path_ + ": cannot read: " + std::strerror(errno));
      if (n == 0) break;
      got += static_cast<size_t>(n);
      at += n;
    }
    // Words that are not there are not passed off as the whole list.
    if (got < want)
      throw WordsError(path_ + ": ended after " + std::to_string(at) + " of its " +
                       std::to_string(size_) +
                       " bytes while it was read: another program cut it short without the "
                       "lock; nothing was changed");
    block(buf.get(), got);
  }
}

// Finish comes before the hook and Commit, so the hook sees the new file complete but not yet in
// place.
bool HeldWordFile::Replace(AtomicFile& file) {
  file.Finish();
  if (BeforeRenameHook()) BeforeRenameHook()(path_);
  return file.Commit(missing_);
}

void SetBeforeRename(std::function<void(const std::string& path)> hook) {
  BeforeRenameHook() = std::move(hook);
}

void SetAfterLock(std::function<void(const std::string& path)> hook) {
  AfterLockHook() = std::move(hook);
}

// Refuses the file when more than half of its whole records are damaged: with 10 records, 6
// damaged gives 12 > 10 and fails, 5 does not. Bytes after the last whole record are not checked,
// and with no records nothing is refused.
void RequireWordFile(const char* records, size_t n, const std::string& path) {
  const size_t count = n / sizeof(WordRecord);
  size_t damaged = 0;
  for (size_t i = 0; i < count; ++i) {
    WordRecord rec;
    std::memcpy(&rec, records + i * sizeof(WordRecord), sizeof rec);
    if (RecordDamage(rec)) ++damaged;
  }
  if (damaged * 2 > count)
    throw WordsError(path + ": not a word file: " + std::to_string(damaged) + " of its first " +
                     std::to_string(count) +
                     " records hold no word; nothing was written (see quorvel-words check)");
}

// index carries on across calls, so the numbering continues from block to block; a damaged record
// is reported to damaged and still uses up its number.
void FormatRecords(const char* records, size_t n, bool numbered, int64_t& index, OutBuffer& out,
                   const DamageSink& damaged) {
  std::string& buf = out.Buffer();
  const size_t count = n / sizeof(WordRecord);
  for (size_t i = 0; i < count; ++i, ++index) {
    WordRecord rec;
    std::memcpy(&rec, records + i * sizeof(WordRecord), sizeof rec);
    if (const char* why = RecordDamage(rec)) {
      damaged(index, why);
      continue;
    }
    if (numbered) {
      char digits[24];
      char* end = digits + sizeof digits;
      char* p = end;
      uint64_t v = static_cast<uint64_t>(index);
      // Writes the digits from the right end of the buffer; 24 bytes are more than the 20 digits
      // of the largest uint64_t.
      do *--p = static_cast<char>('0' + v % 10);
      while ((v /= 10) != 0);
      buf.append(p, static_cast<size_t>(end - p));
      buf += '\t';
    }
    AppendRecordWord(buf, rec);
    buf += '\n';
    // The buffer is flushed once it reaches a block, so it never grows much past kBlock.
    if (buf.size() >= OutBuffer::kBlock) out.Flush();
  }
}

// Each problem becomes one line, is counted in count_, and is handed to Spill straight away.
void WordFileChecker::Problem(const std::string& what) {
  ++count_;
  std::string& buf = problems_.Buffer();
  buf += name_ + ": " + what + "\n";
  problems_.Spill();
}

// Called whenever a run ends; it relies on index_ being one past the run's last record, which
// holds because Record calls it before index_ goes up.
void WordFileChecker::EndRun() {
  if (!runKind_) return;
  Problem(runStart_ == index_ - 1
              ? "record " + std::to_string(runStart_) + ": " + runKind_ + " (dropped)"
              : "records " + std::to_string(runStart_) + " to " + std::to_string(index_ - 1) +
                    ": " + runKind_ + " (dropped)");
  runKind_ = nullptr;
}

// rec is a copy, so clamping its length does not change the caller's data. A record above the
// maximum length is reported and then judged, and possibly kept, as a 14-character word.
void WordFileChecker::Record(WordRecord rec, int64_t index) {
  if (rec.length > WordMaxLength) {
    EndRun();
    Problem("record " + std::to_string(index) + ": length byte " + std::to_string(rec.length) +
            " is above 14 (read as 14)");
    rec.length = WordMaxLength;
  }
  const char* kind = nullptr;
  // Length 0 makes the record empty, and only spaces and tabs make it blank; both go into runs, so
  // a file full of zeros gives one line instead of one per record.
  if (rec.length == 0) {
    kind = kEmptyRecord;
  } else {
    kind = kBlankRecord;
    for (int i = 0; i < rec.length; ++i)
      if (rec.chars[i] != ' ' && rec.chars[i] != '\t') kind = nullptr;
  }
  // Other damage is reported on its own line: the open run is closed first, so reports stay in
  // record order.
  if (!kind && RecordDamage(rec)) {
    EndRun();
    Problem("record " + std::to_string(index) + ": holds a control character (dropped)");
    return;
  }
  if (kind) {
    // A long run of the same damage (a file full of zeros) is one line.
    if (runKind_ != kind) {
      EndRun();
      runKind_ = kind;
      runStart_ = index;
    }
    return;
  }
  // A good record ends any open run, is counted in kept_, and is written to the repaired output
  // when there is one.
  EndRun();
  ++kept_;
  if (repaired_) repaired_->Put(&rec, sizeof rec);
}

// Accepts any chunking: bytes of a record cut by the chunk boundary wait in carry_ until the rest
// arrives.
void WordFileChecker::Feed(const char* data, size_t n) {
  bytes_ += static_cast<int64_t>(n);
  if (carried_ > 0) {
    const size_t take = std::min(n, sizeof(WordRecord) - carried_);
    std::memcpy(carry_ + carried_, data, take);
    carried_ += take;
    data += take;
    n -= take;
    if (carried_ < sizeof(WordRecord)) return;
    WordRecord rec;
    std::memcpy(&rec, carry_, sizeof rec);
    carried_ = 0;
    Record(rec, index_);
    ++index_;
  }
  for (; n >= sizeof(WordRecord); data += sizeof(WordRecord), n -= sizeof(WordRecord)) {
    // A run of empty records (a file of zeros) goes on without a copy.
    if (runKind_ == kEmptyRecord && data[0] == 0) {
      // The skip still advances index_, so the run's final range and later indexes stay correct.
      ++index_;
      continue;
    }
    WordRecord rec;
    std::memcpy(&rec, data, sizeof rec);
    Record(rec, index_);
    ++index_;
  }
  // Fewer than one record's bytes remain; they are kept for the next Feed or for End.
  std::memcpy(carry_, data, n);
  carried_ = n;
}

void WordFileChecker::End() {
  if (carried_ == 0) {
    EndRun();
    return;
  }
  // A file cut short: the last word may still be whole.
  WordRecord rec{};
  // rec starts zeroed, so the bytes that never arrived read as 0.
  std::memcpy(&rec, carry_, carried_);
  const size_t left = carried_;
  // The word is whole when the length byte and that many characters arrived: with 5 bytes left, a
  // length of 4 fits (4 < 5) and a length of 5 does not.
  const bool complete = rec.length >= 1 && rec.length < left;
  // The open run is closed before the cut-record line is written, so the report stays in record
  // order.
  EndRun();
  std::string word;
  if (complete) AppendRecordWord(word, rec);
  ++count_;
  problems_.Buffer() +=
      name_ + ": " + std::to_string(bytes_) + " bytes is not a whole number of " +
      std::to_string(sizeof(WordRecord)) + "-byte records; the last " + std::to_string(left) +
      " bytes are part of record " + std::to_string(index_) +
      (complete ? " (its word \"" + word + "\" is whole and is kept)" : " (dropped)") + "\n";
  if (!complete) return;
  // Clears the bytes after the word so the kept record carries no leftover bytes from the cut
  // tail.
  std::memset(rec.chars + rec.length, 0, sizeof rec.chars - rec.length);
  Record(rec, index_);
  ++index_;
  // Record may have started a run of blank records with this last one; this closes it.
  EndRun();
}
