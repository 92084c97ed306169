#pragma once
// Helpers shared by the sizer's own sources.

#include "platform/controls/forms.h"

// The component belongs to a window (the controls a layout made), rather than
// to some other component.
inline bool OwnedByForm(const TComponent* component) {
  return component->Owner() && component->Owner()->Is<TForm>();
}
