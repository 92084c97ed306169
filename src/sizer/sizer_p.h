#pragma once
// Helpers shared by the sizer's own sources.

#include <vector>

#include "platform/controls/forms.h"

// The component belongs to a window (the controls a layout made), rather than
// to some other component.
inline bool OwnedByForm(const TComponent* component) {
  return component->Owner() && component->Owner()->Is<TForm>();
}

// A class's published properties declared exactly as TFont and as TBitmap,
// in type-information order. Built once per class: walking the type
// information for every control of every pass would cost more than the pass.
struct TFontAndBitmapProps {
  std::vector<const TPropInfo*> Fonts, Bitmaps;
};
const TFontAndBitmapProps& FontAndBitmapProps(TClass cls);
