#include "ui/classes.h"

#include "platform/controls/controls.h"

void RegisterProgramClasses() {
  RegisterControlClasses();
}
