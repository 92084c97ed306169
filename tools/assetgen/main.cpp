// quorvel_assetgen <assets dir> <output dir>
// Builds everything the game expects beside its executable.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "assetgen.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: quorvel_assetgen <assets dir> <output dir>\n");
    return 2;
  }
  // QPainter text and font handling want an application object.
  QGuiApplication app(argc, argv);
  const QString assetsDir = QString::fromLocal8Bit(argv[1]);
  const QString outDir = QString::fromLocal8Bit(argv[2]);
  try {
    if (!QDir().mkpath(outDir)) throw AssetError("cannot create " + outDir);
    WriteWordFile(assetsDir, outDir);
    WriteGallowsPictures(outDir);
    WriteSounds(outDir);
    CopyHelpDocument(assetsDir, outDir);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvel_assetgen: error: %s\n", e.what());
    return 1;
  }
  return 0;
}
