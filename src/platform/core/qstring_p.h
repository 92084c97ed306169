#pragma once
// The platform's own strings are UTF-8 std::string; this is the one place
// its Qt-based core code turns them into QString.

#include <QString>
#include <string>

inline QString Q(const std::string& s) {
  return QString::fromStdString(s);
}
