// Bitmaps, icons and pictures.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/graphics/graphics.h"

namespace {

// Painting needs a 32-bit format; keep alpha only where the image has it.
QImage Paintable(const QImage& img) {
  if (img.isNull()) return img;
  switch (img.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
      return img;
    default:
      return img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32
                                                       : QImage::Format_RGB32);
  }
}

[[noreturn]] void RaiseOpenError(const std::string& path, int err) {
  throw EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(err));
}

// Reads from fd until count bytes are in or the file ends; the bytes read.
qsizetype ReadUpTo(int fd, char* to, qsizetype count, const std::string& path) {
  qsizetype got = 0;
  while (got < count) {
    const ssize_t n = ::read(fd, to + got, static_cast<size_t>(count - got));
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseOpenError(path, errno);
    }
    if (n == 0) break;
    got += n;
  }
  return got;
}

// The rest of the file after what is already in data.
void ReadRest(int fd, QByteArray& data, const std::string& path) {
  for (;;) {
    if (data.capacity() == data.size()) data.reserve(data.size() * 2 + 65536);
    const qsizetype used = data.size(), room = data.capacity() - used;
    data.resize(used + room);
    const qsizetype n = ReadUpTo(fd, data.data() + used, room, path);
    data.resize(used + n);
    if (n < room) return;
  }
}

class TFileCloser {
 public:
  explicit TFileCloser(int fd) : fd_(fd) {}
  ~TFileCloser() { ::close(fd_); }
  TFileCloser(const TFileCloser&) = delete;
  TFileCloser& operator=(const TFileCloser&) = delete;

 private:
  int fd_;
};

uint32_t LE32(const uchar* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t LE16(const uchar* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// The gallows pictures are uncompressed 24-bit bitmaps and are read at every
// miss, so that one layout is decoded here directly, a row at a time; Qt's
// general reader spends several times as long on it. Anything else (other
// depths, compression, palettes, odd headers) goes to Qt.
struct TBgr24Layout {
  uint32_t pixelOffset;
  int width, rows;
  bool bottomUp;
  qsizetype stride;
};
constexpr qsizetype kFileHeader = 14, kInfoHeader = 40, kLargestHeader = kFileHeader + 124;

// The layout when the header (size bytes of it at p) describes such a
// picture whose pixels all lie within fileSize bytes.
std::optional<TBgr24Layout> Bgr24Layout(const uchar* p, qsizetype size, qint64 fileSize) {
  if (size < kFileHeader + kInfoHeader) return std::nullopt;
  const uint32_t pixelOffset = LE32(p + 10);
  const uint32_t headerSize = LE32(p + 14);
  const auto width = static_cast<int32_t>(LE32(p + 18));
  const auto height = static_cast<int32_t>(LE32(p + 22));
  if (headerSize < kInfoHeader || headerSize > 124 || LE16(p + 26) != 1 || LE16(p + 28) != 24 ||
      LE32(p + 30) != 0 /* BI_RGB */)
    return std::nullopt;
  // The limits keep every product below in range; larger pictures are Qt's.
  if (width <= 0 || width > 16384 || height == 0 || height < -16384 || height > 16384)
    return std::nullopt;
  const int rows = height < 0 ? -height : height;
  const qsizetype stride = (qsizetype(width) * 3 + 3) & ~qsizetype(3);
  if (pixelOffset < kFileHeader + headerSize || pixelOffset > fileSize ||
      fileSize - qint64(pixelOffset) < qint64(stride) * rows)
    return std::nullopt;
  return TBgr24Layout{pixelOffset, width, rows, height > 0, stride};
}

// Blue, green, red read as one little-endian word are the pixel already; the
// last pixel of a row is read bytewise so as not to read past the row.
void ConvertRow(const uchar* src, QRgb* dst, int width) {
  int x = 0;
  for (; x < width - 1; ++x, src += 3) {
    uint32_t word;
    std::memcpy(&word, src, 4);
    dst[x] = (qFromLittleEndian(word) & 0x00FFFFFFu) | 0xFF000000u;
  }
  dst[x] = qRgb(src[2], src[1], src[0]);
}

// Converts count stored rows, the first of them stored row first, from rows
// (one stride apart) into their lines of the image.
void PutRows(QImage& img, const TBgr24Layout& layout, const uchar* rows, int first, int count) {
  for (int i = 0; i < count; ++i) {
    // Rows are stored bottom-up unless the height is negative.
    const int y = layout.bottomUp ? layout.rows - 1 - (first + i) : first + i;
    ConvertRow(rows + layout.stride * i, reinterpret_cast<QRgb*>(img.scanLine(y)), layout.width);
  }
}

QImage DecodeBgr24(const QByteArray& data) {
  const auto* p = reinterpret_cast<const uchar*>(data.constData());
  const auto layout = Bgr24Layout(p, data.size(), data.size());
  if (!layout) return {};
  QImage img(layout->width, layout->rows, QImage::Format_RGB32);
  if (!img.isNull()) PutRows(img, *layout, p + layout->pixelOffset, 0, layout->rows);
  return img;
}

// Reads a picture file. A 24-bit one goes from the file straight into the
// image, a block of rows at a time, with no copy of the whole file on the
// heap; anything else is read whole for Qt's reader.
QImage ReadPictureFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) RaiseOpenError(path, errno);
  TFileCloser closer(fd);
  struct stat info {};
  const qint64 fileSize = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? info.st_size : -1;
  QByteArray data(kLargestHeader, Qt::Uninitialized);
  data.resize(ReadUpTo(fd, data.data(), kLargestHeader, path));
  const auto invalid = [&] { return EReadError("Bitmap image is not valid (" + path + ")"); };
  if (!data.startsWith("BM")) throw invalid();
  const auto* header = reinterpret_cast<const uchar*>(data.constData());
  const auto layout = fileSize > 0 ? Bgr24Layout(header, data.size(), fileSize) : std::nullopt;
  if (!layout) {
    ReadRest(fd, data, path);
    QImage img = DecodeBgr24(data);
    if (img.isNull() && (!img.loadFromData(data, "BMP") || img.isNull())) throw invalid();
    return img;
  }
  QImage img(layout->width, layout->rows, QImage::Format_RGB32);
  if (img.isNull()) throw invalid();
  // Whole rows go through a block on the stack (one row on the heap if a row
  // is wider), which starts with the pixels the header read took in already.
  char block[65536];
  std::vector<char> wide;
  char* buffer = block;
  qsizetype perBlock = qsizetype(sizeof block) / layout->stride;
  if (perBlock == 0) {
    wide.resize(static_cast<size_t>(layout->stride));
    buffer = wide.data();
    perBlock = 1;
  }
  qsizetype have = 0;
  if (layout->pixelOffset < data.size()) {
    have = data.size() - layout->pixelOffset;
    std::memcpy(buffer, data.constData() + layout->pixelOffset, static_cast<size_t>(have));
  } else {
    char skip[256];
    for (qsizetype left = layout->pixelOffset - data.size(); left > 0;) {
      const qsizetype n = ReadUpTo(fd, skip, std::min<qsizetype>(left, sizeof skip), path);
      if (n == 0) throw invalid();
      left -= n;
    }
  }
  for (int stored = 0; stored < layout->rows;) {
    const int count = static_cast<int>(std::min<qsizetype>(perBlock, layout->rows - stored));
    const qsizetype need = std::max<qsizetype>(layout->stride * count - have, 0);
    // A file cut short meanwhile is not a picture.
    if (ReadUpTo(fd, buffer + have, need, path) != need) throw invalid();
    have = 0;
    PutRows(img, *layout, reinterpret_cast<const uchar*>(buffer), stored, count);
    stored += count;
  }
  return img;
}

}  // namespace

std::string HiDpiCompanionPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + "@2x";
  return path.substr(0, dot) + "@2x" + path.substr(dot);
}

QImage LoadHiDpiCompanion(const std::string& path, const QSize& logicalSize, qreal pixelRatio) {
  if (pixelRatio <= 1.0) return {};
  QFile file(QString::fromStdString(HiDpiCompanionPath(path)));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = file.readAll();
  QImage img;
  // Anything but a bitmap of exactly twice the size is not this picture's copy.
  if (!data.startsWith("BM") || !img.loadFromData(data, "BMP") || img.size() != logicalSize * 2)
    return {};
  img = Paintable(img);
  img.setDevicePixelRatio(2.0);
  return img;
}

// --- TBitmap ---

struct TBitmapMaster {
  // Drawn when first asked for, where it was given as a drawing to make.
  std::function<QImage()> draw;
  QImage image;
  const QImage& Image() {
    if (draw) {
      image = Paintable(draw());
      draw = nullptr;
    }
    return image;
  }
  // The master premultiplied, without its see-through colour, then halved
  // again and again: a drawing is smoothed from the smallest of them still
  // as large, so that it costs about as much as the box it fills. Each is
  // made when first needed.
  std::vector<QImage> levels;
  // The last few drawings made from it: a resize pass stretches each glyph
  // from the same captured copy, often to a size it had before, and the
  // screen wants it at its own ratio as well.
  struct Drawing {
    QSize box;
    int kind;  // kFitted, kWithAlpha or kOnColour
    QImage::Format format;
    QRgb seeThrough;
    QImage image;
  };
  static constexpr int kFitted = 0, kWithAlpha = 1, kOnColour = 2;
  std::vector<Drawing> recent;

  const QImage* Recent(const QSize& box, int kind, QImage::Format format, QRgb seeThrough) {
    for (size_t i = 0; i < recent.size(); ++i) {
      const Drawing& d = recent[i];
      if (d.box == box && d.kind == kind && d.format == format && d.seeThrough == seeThrough) {
        std::rotate(recent.begin(), recent.begin() + static_cast<std::ptrdiff_t>(i),
                    recent.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        return &recent.front().image;
      }
    }
    return nullptr;
  }
  const QImage& Remember(Drawing d) {
    if (recent.size() >= 6) recent.pop_back();
    recent.insert(recent.begin(), std::move(d));
    return recent.front().image;
  }
  QImage Fitted(const QSize& box);
};

namespace {

// A colour this close to a glyph's see-through colour in every channel would
// show as a speck of it.
constexpr int kNearSeeThrough = 24;

// Each pixel of a smooth drawing (premultiplied) on the see-through colour:
// mostly see-through pixels become that colour exactly, the others their own
// colour, opaque, moved clear of it where they come close.
QImage OnSeeThroughColour(const QImage& drawn, QRgb key, QImage::Format format) {
  QImage out(drawn.size(), format);
  const QRgb keyPixel = key | 0xFF000000u;
  const int k[3] = {qRed(key), qGreen(key), qBlue(key)};
  const int width = drawn.width(), height = drawn.height();
  for (int y = 0; y < height; ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
    auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < width; ++x) {
      if (qAlpha(from[x]) < 128) {
        to[x] = keyPixel;
        continue;
      }
      const QRgb own = qUnpremultiply(from[x]);
      int c[3] = {qRed(own), qGreen(own), qBlue(own)};
      int far = 0;
      for (int i = 1; i < 3; ++i)
        if (std::abs(c[i] - k[i]) > std::abs(c[far] - k[far])) far = i;
      if (std::abs(c[far] - k[far]) <= kNearSeeThrough) {
        // Away from the key along the channel that differs most, or the
        // other way where that runs out of range.
        const int up = k[far] + kNearSeeThrough + 1, down = k[far] - kNearSeeThrough - 1;
        c[far] = (c[far] >= k[far] && up <= 255) || down < 0 ? up : down;
      }
      to[x] = qRgb(c[0], c[1], c[2]);
    }
  }
  return out;
}

// Premultiplied, a see-through pixel adds nothing to the ones smoothed from
// it: no colour of it bleeds into the edges.
QImage SeeThroughPremultiplied(const QImage& picture) {
  return (HasSeeThroughPixels(picture) ? picture : WithTransparentCorner(picture))
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// source (premultiplied, see-through around) is a drawing of a picture of
// the proportions of shape; it is smoothed into box as FitSmoothly says.
QImage FitPrepared(const QImage& source, const QSize& shape, const QSize& box) {
  QImage out(box, QImage::Format_ARGB32_Premultiplied);
  if (out.isNull()) return out;
  out.fill(Qt::transparent);
  if (source.isNull() || shape.isEmpty()) return out;
  const QSize fitted = shape.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  const QImage scaled = source.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int left = (box.width() - fitted.width()) / 2, top = (box.height() - fitted.height()) / 2;
  for (int y = 0; y < scaled.height(); ++y)
    std::memcpy(out.scanLine(top + y) + left * 4, scaled.constScanLine(y),
                static_cast<size_t>(scaled.width()) * 4);
  return out;
}

}  // namespace

QImage TBitmapMaster::Fitted(const QSize& box) {
  const QImage& master = Image();
  if (levels.empty()) levels.push_back(SeeThroughPremultiplied(master));
  const QSize fitted = master.size().scaled(box, Qt::KeepAspectRatio);
  size_t level = 0;
  for (;; ++level) {
    const QSize half = levels[level].size() / 2;
    if (half.width() < fitted.width() || half.height() < fitted.height() || half.isEmpty()) break;
    if (level + 1 == levels.size())
      levels.push_back(levels[level].scaled(half, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }
  return FitPrepared(levels[level], master.size(), box);
}

bool HasSeeThroughPixels(const QImage& image) {
  if (!image.hasAlphaChannel()) return false;
  // Both 32-bit formats with alpha keep it in the same place.
  const bool direct = image.format() == QImage::Format_ARGB32 ||
                      image.format() == QImage::Format_ARGB32_Premultiplied;
  const QImage img = direct ? image : image.convertToFormat(QImage::Format_ARGB32);
  const int width = img.width(), height = img.height();
  for (int y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < width; ++x)
      if (qAlpha(line[x]) != 255) return true;
  }
  return false;
}

QImage FitSmoothly(const QImage& picture, const QSize& box) {
  return FitPrepared(SeeThroughPremultiplied(picture), picture.size(), box);
}

TClass TBitmap::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TBitmap>("TBitmap", TPersistent::StaticClass()).Build();
  return &info;
}

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

void TBitmap::Changed() {
  if (OnChange) OnChange(this);
}

void TBitmap::SetWidth(int w) {
  SetSize(w, Height());
}
void TBitmap::SetHeight(int h) {
  SetSize(Width(), h);
}

void TBitmap::SetSize(int w, int h) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (w == Width() && h == Height()) return;
  hiDpi_ = QImage();
  master_.reset();
  if (w == 0 || h == 0) {
    resizePending_ = false;
    image_ = QImage();
    emptyWidth_ = w;
    emptyHeight_ = h;
  } else {
    if (!resizePending_) {
      keepWidth_ = image_.isNull() ? 0 : image_.width();
      keepHeight_ = image_.isNull() ? 0 : image_.height();
      resizePending_ = true;
    }
    // What one step crops stays cropped, whatever the next one grows.
    keepWidth_ = std::min(keepWidth_, w);
    keepHeight_ = std::min(keepHeight_, h);
    pendingWidth_ = w;
    pendingHeight_ = h;
    emptyWidth_ = emptyHeight_ = 0;
  }
  Changed();
}

void TBitmap::ApplyResize() const {
  resizePending_ = false;
  const int w = pendingWidth_, h = pendingHeight_;
  QImage resized(w, h, PixelFormat());
  const int rows = std::min(keepHeight_, image_.isNull() ? 0 : image_.height());
  const int columns = std::min(keepWidth_, image_.isNull() ? 0 : image_.width());
  if (image_.isNull() || image_.depth() == 32) {
    // Same format: the kept corner is a plain copy of rows, no painter, and
    // only what lies outside it is whitened.
    const size_t bytes = static_cast<size_t>(columns) * 4;
    const quint32 white = 0xFFFFFFFFu;  // every bit set is opaque white in each 32-bit format
    uchar* to = resized.bits();
    const uchar* from = image_.constBits();
    for (int y = 0; y < h; ++y) {
      auto* line = reinterpret_cast<quint32*>(to + y * resized.bytesPerLine());
      const int keep = y < rows ? columns : 0;
      if (keep) std::memcpy(line, from + y * image_.bytesPerLine(), bytes);
      std::fill(line + keep, line + w, white);
    }
  } else {
    resized.fill(Qt::white);
    QPainter p(&resized);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), image_, QRect(0, 0, columns, rows));
  }
  image_ = resized;
}

QImage& TBitmap::PixelsToOverwrite() {
  if (resizePending_) {
    resizePending_ = false;
    image_ = QImage(pendingWidth_, pendingHeight_, PixelFormat());
  }
  hiDpi_ = QImage();
  master_.reset();
  return image_;
}

void TBitmap::ReplacePixels(const QImage& img) {
  resizePending_ = false;
  image_ = img;
  hiDpi_ = QImage();
  master_.reset();
  emptyWidth_ = emptyHeight_ = 0;
}

const QImage& TBitmap::Master() const {
  static const QImage none;
  return master_ ? master_->Image() : none;
}

QImage TBitmap::FromMaster(const QSize& size) const {
  const QImage& own = Image();
  // At its own size the picture is as it was drawn for that size.
  if (own.size() == size) return own;
  const bool alpha = HasSeeThroughPixels(own);
  const QRgb key = alpha ? 0 : own.pixel(0, own.height() - 1) & 0xFFFFFFu;
  const int kind = alpha ? TBitmapMaster::kWithAlpha : TBitmapMaster::kOnColour;
  TBitmapMaster& m = *master_;
  if (const QImage* known = m.Recent(size, kind, own.format(), key)) return *known;
  const QImage fitted = m.Fitted(size);
  return m.Remember({size, kind, own.format(), key,
                     alpha ? fitted.convertToFormat(QImage::Format_ARGB32)
                           : OnSeeThroughColour(fitted, key, own.format())});
}

QImage TBitmap::MasterFitted(const QSize& box) const {
  if (!master_) return QImage();
  TBitmapMaster& m = *master_;
  const QImage::Format format = QImage::Format_ARGB32_Premultiplied;
  if (const QImage* known = m.Recent(box, TBitmapMaster::kFitted, format, 0)) return *known;
  return m.Remember({box, TBitmapMaster::kFitted, format, 0, m.Fitted(box)});
}

TCanvas* TBitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TCanvas>(this);
  return canvas_.get();
}

void TBitmap::SetImage(const QImage& img) {
  ReplacePixels(Paintable(img));
  Changed();
}

void TBitmap::SetImage(const QImage& img, const QImage& master) {
  ReplacePixels(Paintable(img));
  if (!image_.isNull() && !master.isNull()) {
    master_ = std::make_shared<TBitmapMaster>();
    master_->image = Paintable(master);
  }
  Changed();
}

void TBitmap::SetImage(const QImage& img, std::function<QImage()> drawMaster) {
  ReplacePixels(Paintable(img));
  if (!image_.isNull() && drawMaster) {
    master_ = std::make_shared<TBitmapMaster>();
    master_->draw = std::move(drawMaster);
  }
  Changed();
}

void TBitmap::Assign(const TPersistent* source) {
  if (source == this) {
    Changed();
    return;
  }
  if (!source) {
    ReplacePixels(QImage());
    Changed();
    return;
  }
  if (const auto* b = dynamic_cast<const TBitmap*>(source)) {
    // Shared until either side draws: every write goes through a detaching
    // call, so the copy is made only if it is needed.
    ReplacePixels(b->Image());
    hiDpi_ = b->hiDpi_;
    master_ = b->master_;
    emptyWidth_ = b->emptyWidth_;
    emptyHeight_ = b->emptyHeight_;
    transparent_ = b->transparent_;
    Changed();
    return;
  }
  if (const auto* pic = dynamic_cast<const TPicture*>(source)) {
    Assign(pic->Bitmap());
    return;
  }
  if (const auto* icon = dynamic_cast<const TIcon*>(source)) {
    SetImage(icon->Image().copy());
    return;
  }
  TPersistent::Assign(source);
}

void TBitmap::LoadFromFile(const std::string& path) {
  // Whatever the screens are now: a double-density one may come later (a
  // second monitor, or a window moved to one), and the picture loaded now is
  // the one it is drawn on.
  LoadFromFile(path, 2.0);
}

void TBitmap::LoadFromFile(const std::string& path, qreal screenPixelRatio) {
  ReplacePixels(Paintable(ReadPictureFile(path)));  // a file that fails leaves all as it was
  hiDpi_ = LoadHiDpiCompanion(path, image_.size(), screenPixelRatio);
  Changed();
}

void TBitmap::SaveToFile(const std::string& path) const {
  const QImage& image = Image();
  if (image.isNull()) throw EInvalidOperation("Cannot save an empty bitmap");
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "BMP")) throw EInvalidOperation("Cannot encode bitmap");
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw EFOpenError("Cannot create file \"" + path + "\". " + std::strerror(errno));
  const char* p = data.constData();
  qsizetype left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      throw EInOutError("Cannot write file \"" + path + "\". " + std::strerror(err), err);
    }
    p += n;
    left -= n;
  }
  if (::close(fd) != 0)
    throw EInOutError("Cannot write file \"" + path + "\". " + std::strerror(errno), errno);
}

// --- TIcon ---

TClass TIcon::StaticClass() {
  static const TClassInfo info = TClassBuilder<TIcon>("TIcon", TPersistent::StaticClass()).Build();
  return &info;
}

void TIcon::SetImage(const QImage& img) {
  image_ = img;
  if (OnChange) OnChange(this);
}

void TIcon::Assign(const TPersistent* source) {
  if (!source) {
    SetImage(QImage());
  } else if (const auto* i = dynamic_cast<const TIcon*>(source)) {
    SetImage(i->image_.copy());
  } else if (const auto* b = dynamic_cast<const TBitmap*>(source)) {
    SetImage(b->Image().copy());
  } else {
    TPersistent::Assign(source);
  }
}

// --- TPicture ---

TClass TPicture::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TPicture>("TPicture", TPersistent::StaticClass()).Build();
  return &info;
}

TPicture::TPicture() : bitmap_(std::make_unique<TBitmap>()) {
  bitmap_->OnChange = [this](TObject*) {
    if (OnChange) OnChange(this);
  };
}

TPicture::~TPicture() = default;

void TPicture::LoadFromFile(const std::string& path) {
  // Load aside first so that a bad file leaves the current picture alone.
  TBitmap loaded;
  loaded.LoadFromFile(path);
  bitmap_->Assign(&loaded);
}

void TPicture::Assign(const TPersistent* source) {
  if (const auto* pic = dynamic_cast<const TPicture*>(source)) {
    bitmap_->Assign(pic->bitmap_.get());
  } else if (!source || dynamic_cast<const TBitmap*>(source) ||
             dynamic_cast<const TIcon*>(source)) {
    bitmap_->Assign(source);
  } else {
    TPersistent::Assign(source);
  }
}
