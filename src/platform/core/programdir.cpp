#include "platform/core/programdir.h"

#include <unistd.h>

#include <QCoreApplication>

namespace {

std::string& Override() {
  static std::string dir;
  return dir;
}

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string ExecutableDir() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
  std::string buf(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
  if (n <= 0) return ".";
  buf.resize(static_cast<size_t>(n));
  const size_t slash = buf.rfind('/');
  return slash == std::string::npos ? "." : buf.substr(0, slash);
}

}  // namespace

std::string ProgramDir() {
  if (!Override().empty()) return WithSlash(Override());
  return WithSlash(ExecutableDir());
}

void SetProgramDirOverride(const std::string& dir) {
  Override() = dir;
}

const std::string& ProgramDirOverride() {
  return Override();
}
