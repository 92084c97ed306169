// quorvel_icongen <hicolor dir> <icon name>
// Renders the program icon into an icon theme folder, one PNG per size.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "ui/artwork.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: quorvel_icongen <hicolor dir> <icon name>\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  const QDir theme(QString::fromLocal8Bit(argv[1]));
  const QString name = QString::fromLocal8Bit(argv[2]) + QStringLiteral(".png");
  int count = 0;
  const int* sizes = ProgramIconSizes(&count);
  for (int i = 0; i < count; ++i) {
    const QString dir = QStringLiteral("%1x%1/apps").arg(sizes[i]);
    const QString path = theme.filePath(dir + QLatin1Char('/') + name);
    if (!theme.mkpath(dir) || !ProgramIconAtSize(sizes[i]).save(path, "PNG")) {
      std::fprintf(stderr, "quorvel_icongen: error: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
