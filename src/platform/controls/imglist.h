#pragma once
// A list of same-sized pictures that tool bars and menus draw from.

#include <QImage>
#include <functional>
#include <vector>

#include "platform/core/classes.h"
#include "platform/graphics/graphics.h"

class TImageList : public TComponent {
  QV_DECLARE_CLASS(TImageList)
  explicit TImageList(TOwner owner);
  ~TImageList() override;

  // Size of every image (16 x 16 by default). Changing it clears the list.
  int Width() const { return width_; }
  void SetWidth(int w);
  int Height() const { return height_; }
  void SetHeight(int h);
  int Count() const { return static_cast<int>(images_.size()); }

  // Adds a picture, scaled to the list's size when it differs. With a mask,
  // the mask's black pixels are shown and its white ones are transparent.
  // Returns the new index.
  int Add(const TBitmap* image, const TBitmap* mask);
  // Adds a picture; colour becomes transparent.
  int AddMasked(const TBitmap* image, TColor transparentColor);
  int AddImage(const QImage& image);
  void Delete(int index);
  void Clear();
  // Copies image index into bitmap (Width x Height, transparent pixels kept
  // in the alpha channel). False for an index out of range.
  bool GetBitmap(int index, TBitmap* bitmap) const;
  const QImage& Image(int index) const { return images_.at(index); }
  // Draws image index with its top-left corner at x, y.
  void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true) const;

  // Designer position of the component (stored by layouts, not used).
  int Left() const { return left_; }
  void SetLeft(int v) { left_ = v; }
  int Top() const { return top_; }
  void SetTop(int v) { top_ = v; }

  // Clients that draw from the list hear of every change.
  void RegisterChanges(const void* client, std::function<void()> changed);
  void UnRegisterChanges(const void* client);
  TNotifyEvent OnChange;

 private:
  void Changed();
  QImage Fit(const QImage& image) const;
  int width_ = 16, height_ = 16;
  int left_ = 0, top_ = 0;
  std::vector<QImage> images_;
  std::vector<std::pair<const void*, std::function<void()>>> clients_;
};
