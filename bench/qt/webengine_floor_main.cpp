// webengine-floor PAGE: the least a Qt WebEngine program does to show one
// local page: a window with a view, the page loaded. Writes one line to
// standard output once it is shown and loaded, then ends. The floor of the
// cold-start benchmark.
#include <QApplication>
#include <QWebEngineView>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  QApplication app(argc, argv);
  QWebEngineView view;
  view.resize(800, 600);
  QObject::connect(&view, &QWebEngineView::loadFinished, [](bool ok) {
    std::cout << "shown" << std::endl;
    std::_Exit(ok ? 0 : 1);
  });
  view.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
  view.show();
  return QApplication::exec();
}
