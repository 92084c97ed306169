// Synthesized sounds. Every note has its own attack and release so that no
// sample jumps, and every sound starts and ends at silence.
#include <QDir>
#include <algorithm>
#include <cmath>

#include "assetgen.h"

namespace {

struct Note {
  double startSec;
  double lengthSec;
  double freqHz;
  double gain;
  double glide = 0.0;    // relative pitch change over the note (-0.05 = 5 % down)
  double vibrato = 0.0;  // relative depth of a 5.5 Hz vibrato
  int harmonics = 1;     // 1 = pure tone, more = brassier
  double attackSec = 0.012;
  double releaseSec = 0.06;
};

std::vector<float> Render(const std::vector<Note>& notes, double tailSec) {
  double end = 0;
  for (const Note& n : notes) end = std::max(end, n.startSec + n.lengthSec);
  std::vector<float> out(static_cast<size_t>((end + tailSec) * kSampleRate) + 1, 0.0f);
  for (const Note& n : notes) {
    const size_t first = static_cast<size_t>(n.startSec * kSampleRate);
    const size_t count = static_cast<size_t>(n.lengthSec * kSampleRate);
    double phase = 0;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      const double progress = t / n.lengthSec;
      const double freq =
          n.freqHz * (1.0 + n.glide * progress) * (1.0 + n.vibrato * std::sin(2 * kPi * 5.5 * t));
      phase += 2 * kPi * freq / kSampleRate;
      double v = 0, norm = 0;
      for (int h = 1; h <= n.harmonics; ++h) {
        if (freq * h > kSampleRate * 0.45) break;  // keep below Nyquist
        const double a = 1.0 / h;
        v += a * std::sin(phase * h);
        norm += a;
      }
      v /= norm;
      double env = 1.0;
      if (t < n.attackSec) env = t / n.attackSec;
      const double left = n.lengthSec - t;
      if (left < n.releaseSec) env = std::min(env, left / n.releaseSec);
      // Raised-cosine shaping turns the linear ramps into smooth ones.
      env = 0.5 - 0.5 * std::cos(kPi * std::clamp(env, 0.0, 1.0));
      out[first + i] += static_cast<float>(v * env * n.gain);
    }
  }
  return out;
}

}  // namespace

std::vector<float> SynthWin() {
  // C5 E5 G5 then a held C6 with a soft octave below: a bright rising arpeggio.
  const double c5 = 523.25, e5 = 659.25, g5 = 783.99, c6 = 1046.5;
  std::vector<Note> notes;
  const double step = 0.11;
  notes.push_back({0 * step, 0.16, c5, 0.45, 0, 0, 3});
  notes.push_back({1 * step, 0.16, e5, 0.45, 0, 0, 3});
  notes.push_back({2 * step, 0.16, g5, 0.45, 0, 0, 3});
  notes.push_back({3 * step, 0.45, c6, 0.45, 0, 0.004, 3, 0.012, 0.25});
  notes.push_back({3 * step, 0.45, c5, 0.2, 0, 0, 2, 0.012, 0.25});
  return Render(notes, 0.03);
}

std::vector<float> SynthUhOh() {
  // "Uh" a little high, "oh" a minor third lower and sagging: the classic two notes.
  std::vector<Note> notes;
  notes.push_back({0.0, 0.20, 440.0, 0.55, -0.02, 0, 5, 0.02, 0.05});
  notes.push_back({0.24, 0.38, 370.0, 0.55, -0.06, 0.006, 5, 0.02, 0.16});
  return Render(notes, 0.03);
}

std::vector<float> SynthLose() {
  // A sad trombone: three falling steps, then a long wobbling last note.
  std::vector<Note> notes;
  const double len = 0.27;
  notes.push_back({0 * len, len, 196.00, 0.5, -0.01, 0, 8, 0.02, 0.05});
  notes.push_back({1 * len, len, 185.00, 0.5, -0.01, 0, 8, 0.02, 0.05});
  notes.push_back({2 * len, len, 174.61, 0.5, -0.01, 0, 8, 0.02, 0.05});
  notes.push_back({3 * len, 0.6, 164.81, 0.5, -0.04, 0.03, 8, 0.02, 0.25});
  return Render(notes, 0.03);
}

QByteArray EncodeWav16(const std::vector<float>& samples, int sampleRate) {
  const quint32 dataBytes = static_cast<quint32>(samples.size() * 2);
  QByteArray out;
  out.reserve(44 + static_cast<int>(dataBytes));
  auto u32 = [&out](quint32 v) { AppendLE32(out, v); };
  auto u16 = [&out](quint16 v) { AppendLE16(out, v); };
  out.append("RIFF", 4);
  u32(36 + dataBytes);
  out.append("WAVEfmt ", 8);
  u32(16);  // PCM format chunk size
  u16(1);   // PCM
  u16(1);   // mono
  u32(static_cast<quint32>(sampleRate));
  u32(static_cast<quint32>(sampleRate) * 2);  // bytes per second
  u16(2);                                     // block align
  u16(16);                                    // bits per sample
  out.append("data", 4);
  u32(dataBytes);
  for (float s : samples) {
    const float clamped = std::clamp(s, -1.0f, 1.0f);
    u16(static_cast<quint16>(static_cast<qint16>(std::lround(clamped * 32767.0f))));
  }
  return out;
}

void WriteSounds(const QString& outDir) {
  const QDir dir(outDir);
  WriteFileBytes(dir.filePath("WIN.WAV"), EncodeWav16(SynthWin(), kSampleRate));
  WriteFileBytes(dir.filePath("UHOH.WAV"), EncodeWav16(SynthUhOh(), kSampleRate));
  WriteFileBytes(dir.filePath("LOSE.WAV"), EncodeWav16(SynthLose(), kSampleRate));
}
