// webengine-floor PAGE [--stay], webengine-floor --animated [--stay]: the
// least a Qt WebEngine program does to show one local page (or, animated, a
// page of its own with one animation): a window with a view, the page loaded.
// Writes one line to standard output once it is shown and loaded, then ends
// (with --stay, goes on showing it until killed). The floor of the cold-start
// and idle benchmarks.
#include <QApplication>
#include <QWebEngineView>
#include <iostream>
#include <string>

namespace {

// One box turning, as a title movie's animation would.
constexpr char kAnimatedPage[] = R"(<!doctype html>
<style>
  @keyframes turn { to { transform: rotate(360deg); } }
  div { width: 120px; height: 120px; margin: 200px auto; background: #c03030;
        animation: turn 2s linear infinite; }
</style>
<div></div>)";

}  // namespace

int main(int argc, char** argv) {
  const bool stay = argc == 3 && std::string(argv[2]) == "--stay";
  if (argc != 2 && !stay) return 2;
  const bool animated = std::string(argv[1]) == "--animated";
  QApplication app(argc, argv);
  QWebEngineView view;
  view.resize(800, 600);
  QObject::connect(&view, &QWebEngineView::loadFinished, [stay](bool ok) {
    std::cout << "shown" << std::endl;
    if (!stay) std::_Exit(ok ? 0 : 1);
  });
  if (animated) view.setHtml(kAnimatedPage);
  else view.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
  view.show();
  return QApplication::exec();
}
