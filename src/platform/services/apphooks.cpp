/*
 * Returns the one shared hook set, built on first call.
 */
#include "platform/services/apphooks.h"

AppHooks& GetAppHooks() {
  static AppHooks hooks;
  return hooks;
}
