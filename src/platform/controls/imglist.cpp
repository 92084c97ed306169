// Image lists.
#include "platform/controls/imglist.h"

#include <algorithm>

TClass TImageList::StaticClass() {
  // Height and Width are declared from 0 upwards, but their setters ignore values below 1.
  static const TClassInfo info = TClassBuilder<TImageList>("TImageList", TComponent::StaticClass())
                                     .Creatable()
                                     .Int("Height", &TImageList::Height, &TImageList::SetHeight, 16)
                                     .Range(0, MaxFontHeight)
                                     .Int("Width", &TImageList::Width, &TImageList::SetWidth, 16)
                                     .Range(0, MaxFontHeight)
                                     .Int("Left", &TImageList::Left, &TImageList::SetLeft)
                                     .Range(-MaxCoord, MaxCoord)
                                     .Int("Top", &TImageList::Top, &TImageList::SetTop)
                                     .Range(-MaxCoord, MaxCoord)
                                     .Build();
  return &info;
}

TImageList::TImageList(TOwner owner) : TComponent(owner) {}

TImageList::~TImageList() {
  clients_.clear();
}

void TImageList::SetWidth(int w) {
  // Sizes below 1 and the current size are ignored; a real change drops every image, since all
  // stored images have the old size.
  if (w <= 0 || w == width_) return;
  width_ = w;
  Clear();
}

void TImageList::SetHeight(int h) {
  if (h <= 0 || h == height_) return;
  height_ = h;
  Clear();
}

QImage TImageList::Fit(const QImage& image) const {
  // ARGB32 gives every image an alpha channel for transparency and lets scan lines be read as
  // QRgb; a different size is stretched without keeping the aspect, so 20 x 10 becomes 16 x 16.
  QImage img = image.convertToFormat(QImage::Format_ARGB32);
  if (img.width() != width_ || img.height() != height_)
    img = img.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return img;
}

int TImageList::AddImage(const QImage& image) {
  if (image.isNull()) throw EInvalidOperation("Cannot add an empty image to an image list");
  // A strip of images side by side adds each of them.
  if (image.height() == height_ && image.width() > width_ && image.width() % width_ == 0) {
    const int first = Count();
    for (int x = 0; x < image.width(); x += width_)
      images_.push_back(Fit(image.copy(x, 0, width_, height_)));
    // One change report for the whole strip.
    Changed();
    return first;
  }
  images_.push_back(Fit(image));
  Changed();
  return Count() - 1;
}

int TImageList::Add(const TBitmap* image, const TBitmap* mask) {
  if (!image || image->Empty())
    throw EInvalidOperation("Cannot add an empty bitmap to an image list");
  QImage img = image->Image().convertToFormat(QImage::Format_ARGB32);
  if (mask && !mask->Empty()) {
    // The mask is stretched to the picture's size so pixels line up by coordinate, and converted
    // so each pixel reads as one QRgb.
    const QImage m = mask->Image().scaled(img.size()).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
      const auto* mline = reinterpret_cast<const QRgb*>(m.constScanLine(y));
      for (int x = 0; x < img.width(); ++x)
        if (qGray(mline[x]) >= 128) line[x] = 0;
    }
  }
  return AddImage(img);
}

int TImageList::AddMasked(const TBitmap* image, TColor transparentColor) {
  if (!image || image->Empty())
    throw EInvalidOperation("Cannot add an empty bitmap to an image list");
  QImage img = image->Image().convertToFormat(QImage::Format_ARGB32);
  // Only the colour bits are compared, so the key matches a pixel whatever its alpha.
  const QRgb key = ColorToQColor(transparentColor).rgb() & 0xFFFFFFu;
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x)
      if ((line[x] & 0xFFFFFFu) == key) line[x] = 0;
  }
  return AddImage(img);
}

void TImageList::Delete(int index) {
  // An index out of range is ignored without a report.
  if (index < 0 || index >= Count()) return;
  images_.erase(images_.begin() + index);
  Changed();
}

void TImageList::Clear() {
  if (images_.empty()) return;
  images_.clear();
  Changed();
}

bool TImageList::GetBitmap(int index, TBitmap* bitmap) const {
  if (!bitmap || index < 0 || index >= Count()) return false;
  bitmap->SetImage(images_[index]);
  return true;
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) const {
  if (!canvas || index < 0 || index >= Count()) return;
  // Works on a copy: writing through scanLine detaches it, so the stored image keeps its colours.
  QImage img = images_[index];
  if (!enabled) {
    // Greyed out, keeping the transparent pixels.
    for (int yy = 0; yy < img.height(); ++yy) {
      auto* line = reinterpret_cast<QRgb*>(img.scanLine(yy));
      for (int xx = 0; xx < img.width(); ++xx) {
        // Maps grey 0 to 255 onto 128 to 255, lightening the picture: black becomes 128, white
        // stays 255.
        const int g = 128 + qGray(line[xx]) / 2;
        line[xx] = qRgba(g, g, g, qAlpha(line[xx]));
      }
    }
  }
  TBitmap b;
  b.SetImage(img);
  canvas->Draw(x, y, &b);
}

void TImageList::RegisterChanges(const void* client, std::function<void()> changed) {
  // Registering again replaces the earlier callback, so each client has one entry.
  UnRegisterChanges(client);
  clients_.emplace_back(client, std::move(changed));
}

void TImageList::UnRegisterChanges(const void* client) {
  clients_.erase(std::remove_if(clients_.begin(), clients_.end(),
                                [client](const auto& c) { return c.first == client; }),
                 clients_.end());
}

void TImageList::Changed() {
  const auto clients = clients_;  // a client may unregister while told
  for (const auto& c : clients)
    if (c.second) c.second();
  if (OnChange) OnChange(this);
}
