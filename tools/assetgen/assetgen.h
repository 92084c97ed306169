// The asset tool's parts: each writes its files into the output directory and
// throws AssetError with a message fit for the build log when it cannot.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/wordrecord.h"

struct AssetError : std::runtime_error {
  explicit AssetError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Appends little-endian integers, as both bitmap and wave headers store them.
inline void AppendLE16(QByteArray& out, quint16 v) {
  out.append(static_cast<char>(v & 0xFF));
  out.append(static_cast<char>(v >> 8));
}
inline void AppendLE32(QByteArray& out, quint32 v) {
  AppendLE16(out, static_cast<quint16>(v & 0xFFFF));
  AppendLE16(out, static_cast<quint16>(v >> 16));
}

// Writes bytes to a file, replacing it; throws on any failure.
void WriteFileBytes(const QString& path, const QByteArray& bytes);

// Gallows pictures: stage 0 is the empty gallows, stage 10 the complete figure.
constexpr double kPi = 3.14159265358979323846;
constexpr int kGallowsStages = 11;
constexpr int kGallowsWidth = 267;
constexpr int kGallowsHeight = 225;
// Drawn at scale times the size, for screens with that device pixel ratio.
QImage DrawGallowsStage(int stage, int scale = 1);
QString GallowsFileName(int stage);
// A bottom-up, uncompressed 24-bit Windows bitmap.
QByteArray EncodeBmp24(const QImage& image);
void WriteGallowsPictures(const QString& outDir);

// Sounds: 16-bit mono PCM.
constexpr int kSampleRate = 22050;
std::vector<float> SynthWin();
std::vector<float> SynthUhOh();
std::vector<float> SynthLose();
QByteArray EncodeWav16(const std::vector<float>& samples, int sampleRate);
void WriteSounds(const QString& outDir);

// Word file: the game's records (game/wordrecord.h), one per word. The list is
// UTF-8 text, one word a line; each letter is stored as its Windows-1252 byte.
constexpr int kMinWordLength = 4;
constexpr int kMaxWordLength = WordMaxLength;
QByteArray BuildWordFile(const QByteArray& wordList, const QString& sourceName);
// Writes the default list, words.txt, to shippedPath (when not empty), and
// into outDir only when outDir holds no word file yet: that one is the
// player's. Each language's list, words.<language>.txt, goes beside both as
// Quorvel.<language>.dat, always rewritten.
void WriteWordFile(const QString& assetsDir, const QString& outDir, const QString& shippedPath);

void CopyHelpDocument(const QString& assetsDir, const QString& outDir);
