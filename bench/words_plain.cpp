// The plain program quorvel-words is measured against (words_bench): the
// least code that reads and writes the same bytes, with no locking, no
// checks beyond the essential and no temporary files. Not installed.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>

// Code points for bytes 0x80 to 0x9F, by index; bytes below 0x80 and from 0xA0 to 0xFF stand for
// the code point of the same value, so this table only covers the middle range.
static const unsigned short kHigh[32] = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// Writes at most three bytes, which covers code points below 0x10000; e.g. 0xE9 gives 0xC3 0xA9.
static void PutUtf8(std::string& out, unsigned c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | c >> 6), out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xE0 | c >> 12), out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// A code point with no byte here is stored as '?', the same byte as a real question mark.
static unsigned char ToAnsi(unsigned c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return (unsigned char)c;
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return (unsigned char)(0x80 + i);
  return '?';
}

// Folds case for the dedupe key: ASCII capitals and 0xC0 to 0xDE except 0xD7 move up by 32, three
// bytes move up by 16, and 0x9F becomes 0xFF; e.g. 'A' (0x41) gives 0x61.
static unsigned char Fold(unsigned char b) {
  if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) return b + 32;
  if (b == 0x8A || b == 0x8C || b == 0x8E) return b + 16;
  return b == 0x9F ? 0xFF : b;
}

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string op = argv[1];
  // Static, so the two 1 MB stdio buffers are not on the stack.
  static char inBuf[1 << 20], outBuf[1 << 20];
  if (op == "count") {
    struct stat st;
    if (stat(argv[2], &st) != 0) return 2;
    // Opens no file: the size divided by the 15-byte record length, so a trailing partial record
    // is not counted.
    std::printf("%lld\n", (long long)st.st_size / 15);
    return 0;
  }
  long long bad = 0;
  FILE* in = std::fopen(argv[2], "rb");
  FILE* out = argc > 3 ? std::fopen(argv[3], "wb") : stdout;
  if (!in || !out) return 2;
  std::setvbuf(in, inBuf, _IOFBF, sizeof inBuf);
  std::setvbuf(out, outBuf, _IOFBF, sizeof outBuf);
  if (op == "import" || op == "dedupe") {
    std::unordered_set<std::string> seen;
    char* line = nullptr;
    size_t cap = 0;
    ssize_t n;
    while ((n = getline(&line, &cap, in)) > 0) {
      while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) --n;
      unsigned char rec[15] = {0};
      int len = 0;
      // len counts characters, not bytes, and stops at 14, the most a record holds, so the rest of
      // a longer line is dropped.
      for (ssize_t i = 0; i < n && len < 14; ++len) {
        unsigned c = (unsigned char)line[i++];
        if (c >= 0xE0)
          c = (c & 0x0F) << 12 | (line[i] & 0x3F) << 6 | (line[i + 1] & 0x3F), i += 2;
        else if (c >= 0xC0)
          c = (c & 0x1F) << 6 | (line[i++] & 0x3F);
        rec[1 + len] = ToAnsi(c);
      }
      // Byte 0 holds the length; unused bytes after the word stay zero.
      rec[0] = (unsigned char)len;
      if (op == "dedupe") {
        std::string key(len, '\0');
        for (int i = 0; i < len; ++i) key[i] = (char)Fold(rec[1 + i]);
        // Only the first spelling of each folded key is written; later ones are dropped without a
        // count.
        if (!seen.insert(key).second) continue;
      }
      std::fwrite(rec, 1, 15, out);
    }
  } else {
    unsigned char rec[15];
    long long i = 0;
    std::string text;
    while (std::fread(rec, 1, 15, in) == 15) {
      // A length byte above 14 is clamped, so the loop stays inside the record.
      const int len = rec[0] > 14 ? 14 : rec[0];
      // Empty records still print, but any one of them makes the exit status 2.
      bad += len == 0;
      const long long index = i++;
      if (op == "check") continue;
      text.clear();
      if (op == "list") text = std::to_string(index) + "\t";
      for (int k = 0; k < len; ++k)
        PutUtf8(text,
                rec[1 + k] >= 0x80 && rec[1 + k] < 0xA0 ? kHigh[rec[1 + k] - 0x80] : rec[1 + k]);
      text += '\n';
      std::fwrite(text.data(), 1, text.size(), out);
    }
    // i counts only whole 15-byte records.
    if (op == "check") std::fprintf(out, "%s: %lld records, no problems\n", argv[2], i);
  }
  return std::fclose(out) == 0 && !bad ? 0 : 2;
}
