#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget w;
  w.setWindowTitle("Quorvel");
  w.resize(442, 381);
  w.show();
  return app.exec();
}
