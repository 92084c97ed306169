/*
 * Keeps one identity record, built on the first call and shared after that, and installs it in the
 * toolkit.
 */
#include "app/identity.h"

#include "platform/core/identity.h"

const TProgramIdentity& QuorvelIdentity() {
  static const TProgramIdentity identity{"Quorvel", "quorvel", "quorvel", "Quorvel.dat",
                                         "quorvel0.bmp"};
  return identity;
}

void InstallQuorvelIdentity() {
  SetProgramIdentity(QuorvelIdentity());
}
