// The Qt application behind TApplication: made by Initialize when the
// program has none (tests bring their own), ended when Run returns.
#include <QApplication>
#include <memory>

#include "platform/controls/forms.h"

namespace {

std::unique_ptr<QApplication>& OwnApp() {
  static std::unique_ptr<QApplication> app;
  return app;
}

}  // namespace

void TApplication::StartQt(int& argc, char** argv) {
  if (QCoreApplication::instance()) return;
  OwnApp() = std::make_unique<QApplication>(argc, argv);
  // The screen may have been asked before there was one to ask.
  if (Screen) Screen->RealScreenChanged();
}

void TApplication::EndQt() {
  OwnApp().reset();
}
