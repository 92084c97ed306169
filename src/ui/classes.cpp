/*
 * Registers the platform's control classes, then the sizer's, for layout loading.
 */
#include "ui/classes.h"

#include "platform/controls/controls.h"
#include "sizer/sizer.h"

void RegisterProgramClasses() {
  RegisterControlClasses();
  RegisterSizerClasses();
}
