// The yardstick for runetab's start-up: a bare Qt Widgets window of the same size and kind, frameless,
// with a menu bar and a list of 255 rows, and nothing else; started with the environment runetab gives Qt.
#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QString>

#include "platform/qt/qt_start_environment.h"

int main(int argc, char** argv) {
  SetQtStartEnvironment();
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Bare Qt window");
  window.setWindowFlag(Qt::FramelessWindowHint);
  window.menuBar()->addMenu("File")->addAction("Quit", &application, &QApplication::quit);
  window.menuBar()->addMenu("Options")->addAction("Item");
  window.menuBar()->addAction("Info...");
  auto* list = new QListWidget(&window);
  for (int code = 1; code <= 255; ++code) list->addItem(QString("%1  Alt %2").arg(QChar(code < 32 ? 0x263A : code)).arg(code));
  window.setCentralWidget(list);
  window.resize(155, 218);
  window.move(QGuiApplication::primaryScreen()->geometry().width() - 155, 0);
  window.show();
  return application.exec();
}
