// webengine-floor PAGE [--stay]: the least a Qt WebEngine program does to show
// one local page: a window with a view, the page loaded. Writes one line to
// standard output once it is shown and loaded, then ends (with --stay, goes on
// showing it until killed). The floor of the cold-start and idle benchmarks.
#include <QApplication>
#include <QWebEngineView>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  const bool stay = argc == 3 && std::string(argv[2]) == "--stay";
  if (argc != 2 && !stay) return 2;
  QApplication app(argc, argv);
  QWebEngineView view;
  view.resize(800, 600);
  QObject::connect(&view, &QWebEngineView::loadFinished, [stay](bool ok) {
    std::cout << "shown" << std::endl;
    if (!stay) std::_Exit(ok ? 0 : 1);
  });
  view.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
  view.show();
  return QApplication::exec();
}
