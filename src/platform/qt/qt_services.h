#pragma once
// Puts the real services (Qt's message boxes, our help viewer, libcanberra's
// sounds) behind the seams in platform/services. The application does it
// when it connects to Qt; tests of the real services do it themselves.
void InstallQtServices();
