// quorvel-words against a plain program (words_plain, beside it) over the
// same input: import, import --dedupe, list, list --count, export and check
// at 100,000 and 1,000,000 words. Each pair of runs must give byte-identical
// output; the table gives the ratio of wall times (median of paired runs)
// and each program's peak memory, and the goal: a ratio of at most 3 and
// peak memory at most twice the plain program's plus 16 MB.
//
//   words_bench [--tool PATH] [--sizes 100000,1000000] [--runs N]
// Exit status 1 when an output differs, 3 when a goal is missed.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kBin = QUORVEL_BIN_DIR;

struct Run {
  double wall = 0, cpu = 0;  // seconds
  long peakKb = 0;
  int status = -1;
};

// Runs argv with standard output to outPath; wall time, CPU and peak memory
// of that child alone.
Run Spawn(const std::vector<std::string>& argv, const std::string& outPath) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = ::open("/dev/null", O_WRONLY);
    if (fd < 0 || null < 0) ::_exit(127);
    ::dup2(fd, 1);
    ::dup2(null, 2);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  Run r;
  int status = 0;
  struct rusage use {};
  if (pid < 0 || ::wait4(pid, &status, 0, &use) != pid) return r;
  r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.cpu = use.ru_utime.tv_sec + use.ru_stime.tv_sec +
          (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
  r.peakKb = use.ru_maxrss;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Words of 4 to 14 letters, some with letters of the code page's upper
// half, every tenth one again in capitals further on (for --dedupe).
void MakeList(const std::string& path, int words) {
  static const char* const kExtra[] = {u8"é", u8"ü", u8"ß", u8"Å", u8"œ", u8"€"};
  std::string text;
  uint64_t x = 88172645463325252ULL;
  std::vector<std::string> earlier;
  for (int i = 0; i < words; ++i) {
    if (i % 10 == 9 && !earlier.empty()) {
      std::string w = earlier[(x >> 7) % earlier.size()];
      for (char& c : w)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      text += w + "\n";
      continue;
    }
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    const int len = 4 + static_cast<int>(x % 11);
    std::string w;
    for (int k = 0; k < len; ++k) {
      const uint64_t r = (x >> (k * 5 % 59)) % 40;
      if (r < 34 || k + 1 >= len)
        w += static_cast<char>('a' + (r + k) % 26);
      else
        w += kExtra[r - 34], ++k;
    }
    if (earlier.size() < 4096) earlier.push_back(w);
    text += w + "\n";
  }
  std::ofstream(path, std::ios::binary) << text;
}

struct Op {
  const char* name;
  std::vector<std::string> tool;   // after the tool's path
  std::vector<std::string> plain;  // after the plain program's path
  std::string toolOut, plainOut;   // the file to compare; empty: standard output
  int toolStatus = 0;              // 1 where the tool reports words it skipped
};

}  // namespace

int main(int argc, char** argv) {
  std::string tool = kBin + "/quorvel-words";
  const std::string plain = kBin + "/../bench/words_plain";
  std::vector<int> sizes = {100000, 1000000};
  int runs = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--tool") tool = argv[i + 1];
    if (a == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
    if (a == "--sizes") {
      sizes.clear();
      std::stringstream s(argv[i + 1]);
      for (std::string n; std::getline(s, n, ',');) sizes.push_back(std::atoi(n.c_str()));
    }
  }
  char tmpl[] = "/tmp/words_bench.XXXXXX";
  if (!::mkdtemp(tmpl)) return 2;
  const std::string dir = tmpl;
  const std::string list = dir + "/words.txt", t = dir + "/tool.dat", pl = dir + "/plain.dat";
  bool differs = false, missed = false;
  std::printf("%-12s %9s %10s %10s %7s %10s %10s %6s\n", "operation", "words", "tool ms",
              "plain ms", "ratio", "tool MB", "plain MB", "goal");
  for (const int words : sizes) {
    MakeList(list, words);
    // The word files the reading operations read: made once by each program.
    Spawn({tool, "import", "--replace", list, "-o", t}, dir + "/o");
    Spawn({plain, "import", list, pl}, dir + "/o");
    const std::vector<Op> ops = {
        {"import",
         {"import", "--replace", list, "-o", dir + "/ti.dat"},
         {"import", list, dir + "/pi.dat"},
         dir + "/ti.dat",
         dir + "/pi.dat"},
        {"import-dedup",
         {"import", "--replace", "--dedupe", list, "-o", dir + "/td.dat"},
         {"dedupe", list, dir + "/pd.dat"},
         dir + "/td.dat",
         dir + "/pd.dat",
         1},
        {"list", {"list", t}, {"list", t}, "", ""},
        {"list-count", {"list", "--count", t}, {"count", t}, "", ""},
        {"export",
         {"export", t, "-o", dir + "/te.txt"},
         {"export", t, dir + "/pe.txt"},
         dir + "/te.txt",
         dir + "/pe.txt"},
        {"check", {"check", t}, {"check", t}, "", ""},
    };
    for (const Op& op : ops) {
      std::vector<double> toolWall, plainWall;
      long toolPeak = 0, plainPeak = 0;
      for (int r = 0; r < runs; ++r) {
        std::vector<std::string> a = {tool}, b = {plain};
        a.insert(a.end(), op.tool.begin(), op.tool.end());
        b.insert(b.end(), op.plain.begin(), op.plain.end());
        const Run x = Spawn(a, dir + "/tool.out");
        const Run y = Spawn(b, dir + "/plain.out");
        const std::string ox = Slurp(op.toolOut.empty() ? dir + "/tool.out" : op.toolOut);
        const std::string oy = Slurp(op.plainOut.empty() ? dir + "/plain.out" : op.plainOut);
        if (x.status != op.toolStatus || y.status != 0 || ox != oy || ox.empty()) {
          std::printf("%s at %d words: outputs differ (exit %d and %d, %zu and %zu bytes)\n",
                      op.name, words, x.status, y.status, ox.size(), oy.size());
          differs = true;
          break;
        }
        toolWall.push_back(x.wall), plainWall.push_back(y.wall);
        toolPeak = std::max(toolPeak, x.peakKb), plainPeak = std::max(plainPeak, y.peakKb);
      }
      if (toolWall.empty()) continue;
      std::sort(toolWall.begin(), toolWall.end());
      std::sort(plainWall.begin(), plainWall.end());
      const double tw = toolWall[toolWall.size() / 2], pw = plainWall[plainWall.size() / 2];
      const double ratio = tw / pw;
      const bool ok = ratio <= 3.0 && toolPeak <= 2 * plainPeak + 16 * 1024;
      missed |= !ok;
      std::printf("%-12s %9d %10.1f %10.1f %7.2f %10.1f %10.1f %6s\n", op.name, words, tw * 1000,
                  pw * 1000, ratio, toolPeak / 1024.0, plainPeak / 1024.0, ok ? "met" : "MISSED");
      std::fflush(stdout);
    }
  }
  std::string cleanup = "rm -rf '" + dir + "'";
  if (std::system(cleanup.c_str()) != 0) std::printf("could not remove %s\n", dir.c_str());
  return differs ? 1 : missed ? 3 : 0;
}
