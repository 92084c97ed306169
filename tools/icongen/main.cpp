// quorvel_icongen <hicolor dir> <icon name>
// Renders the program icon from its scalable drawing into an icon theme
// folder, one PNG per size; the SVG itself is installed beside them.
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
    const QImage icon = ProgramIconAtSize(sizes[i]);
    // The gallows post stands there; a blank picture means the drawing was
    // not found or not understood.
    if (icon.isNull() || icon.pixelColor(sizes[i] * 3 / 16, sizes[i] / 2).alpha() == 0) {
      std::fprintf(stderr, "quorvel_icongen: error: the icon drawing did not render\n");
      return 1;
    }
    if (!theme.mkpath(dir) || !icon.save(path, "PNG")) {
      std::fprintf(stderr, "quorvel_icongen: error: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
