/*
 * Holds the one program identity in a function-local static that SetProgramIdentity overwrites and
 * ProgramIdentity reads.
 */
#include "platform/core/identity.h"

namespace {
TProgramIdentity& Current() {
  static TProgramIdentity identity;
  return identity;
}
}  // namespace

void SetProgramIdentity(const TProgramIdentity& identity) {
  Current() = identity;
}

const TProgramIdentity& ProgramIdentity() {
  return Current();
}
