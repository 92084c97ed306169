/*
 * Loads the translations stored under :/translations and passes them the identity's command name.
 */
#include "app/languages.h"

#include "app/identity.h"
#include "platform/core/identity.h"
#include "platform/core/translate.h"

void InstallProgramTranslations() {
  InstallTranslations(":/translations", QuorvelIdentity().Command);
}
