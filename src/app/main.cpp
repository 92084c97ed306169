#include <QApplication>
#include <QWidget>

#include "app/display_check.h"

int main(int argc, char** argv) {
  if (!CheckDisplay()) return 1;
  QApplication app(argc, argv);
  QWidget w;
  w.setWindowTitle("Quorvel");
  w.resize(442, 381);
  w.show();
  return app.exec();
}
