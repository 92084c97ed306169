// quorvel_assetgen <assets dir> <output dir> [--shipped-words FILE]
// Builds everything the game expects beside its executable. The word file in
// the output directory is written only when missing, since the game's editor
// keeps the player's words in it; --shipped-words always writes the default
// list to FILE, the copy that is installed and that resets the player's.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>

#include "assetgen.h"

int main(int argc, char** argv) {
  const bool shipped = argc == 5 && std::strcmp(argv[3], "--shipped-words") == 0;
  if (argc != 3 && !shipped) {
    std::fprintf(stderr,
                 "usage: quorvel_assetgen <assets dir> <output dir> [--shipped-words FILE]\n");
    return 2;
  }
  // QPainter text and font handling want an application object.
  QGuiApplication app(argc, argv);
  const QString assetsDir = QString::fromLocal8Bit(argv[1]);
  const QString outDir = QString::fromLocal8Bit(argv[2]);
  const QString shippedPath = shipped ? QString::fromLocal8Bit(argv[4]) : QString();
  try {
    if (!QDir().mkpath(outDir)) throw AssetError("cannot create " + outDir);
    WriteWordFile(assetsDir, outDir, shippedPath);
    WriteGallowsPictures(outDir);
    WriteSounds(outDir);
    CopyHelpDocument(assetsDir, outDir);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvel_assetgen: error: %s\n", e.what());
    return 1;
  }
  return 0;
}
