/*
 * Carries the program's windows, controls, dialogs and paths over to Qt. attach() gives a control
 * its peer widget, its engine or both. quitting_ ties doEvents(), post(), runModal() and quit()
 * together: once it is set, no further posted task or modal loop starts. Locations cross between
 * Windows paths and URLs through hostPath() one way and locationOf() the other, both by way of
 * files_, which is held by reference and has to outlive the toolkit.
 */
#include "platform/qt/qt_toolkit.h"

#include "common/path_helpers.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStringDecoder>
#include <QTimer>
#include <QWebEngineView>
#include <iostream>

#include "platform/browser.h"
#include "platform/canvas.h"
#include "platform/host/file_system.h"
#include "platform/media_player.h"
#include "platform/movie_player.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/canvas/display_fonts.h"
#include "platform/qt/canvas/glyph_text.h"
#include "platform/qt/canvas/qt_canvas_surface.h"
#include "platform/qt/canvas_widget.h"
#include "platform/qt/control_peer.h"
#include "platform/qt/embedded_movies.h"
#include "platform/qt/qt_browser_engine.h"
#include "platform/qt/qt_media_engine.h"
#include "platform/qt/qt_movie_engine.h"
#include "platform/qt/qt_timer_engine.h"
#include "platform/qt/tool_tips.h"
#include "platform/qt/web_confinement.h"
#include "platform/qt/web_engine_setup.h"
#include "platform/qt/web_host.h"
#include "platform/qt/window_peer.h"
#include "platform/timer.h"

namespace velora::platform::qt {
namespace {

constexpr char kDefaultBoxTitle[] = "Velora";

// The page's own bytes of an escaped text: characters the engine wrote as
// UTF-8 escapes go to the ANSI code page, escapes of other bytes stand as bytes.
std::string PageBytes(const QByteArray& escaped) {
  const QByteArray bytes = QByteArray::fromPercentEncoding(escaped);
  // Stateless makes a sequence cut short at the end count as an error instead of waiting for more
  // bytes.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // decode() works lazily, so the text has to be made before hasError() is asked. %C3%A9 gives the
  // bytes C3 A9, valid UTF-8, and goes through AnsiBytes(); a lone %E9 is an error and stays the
  // byte E9.
  const QString text = utf8.decode(bytes);
  return utf8.hasError() ? bytes.toStdString() : AnsiBytes(text);
}

}  // namespace

QtToolkit::QtToolkit(FileSystem& files, TimerPace pace, Stage::Kind stage)
    : files_(files), pace_(pace), stage_(stage), toolTips_(std::make_unique<ThroughToolTips>()) {
  // Windows close and hide while the program runs on; the event loop ends through quit().
  QApplication::setQuitOnLastWindowClosed(false);
  qApp->installEventFilter(toolTips_.get());
  InstallAccessibility();
  ConfigureWebEngine();
  WebConfinement::instance().setFileLayer(&files_);
}

QtToolkit::~QtToolkit() {
  // The application may already be gone here. The file layer below is cleared only while it is
  // still this toolkit's, so one set later by another stays.
  if (qApp) qApp->removeEventFilter(toolTips_.get());
  if (WebConfinement::instance().fileLayer() == &files_)
    WebConfinement::instance().setFileLayer(nullptr);
}

void QtToolkit::setProgramFolder(const std::string& programFolder) {
  std::string folder = programFolder;
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  WebConfinement::instance().setMovieFolder(hostPath(folder + "Data"));
  setSwfPlayerFolder(hostPath(folder + "Data\\Ruffle"));
}

void QtToolkit::setSwfPlayerFolder(QString hostFolder) {
  SetEmbeddingPlayerFolder(hostFolder);
  swfPlayerFolder_ = std::move(hostFolder);
}

std::unique_ptr<WindowPeer> QtToolkit::createWindowPeer(Window& window) {
  return std::make_unique<QtWindowPeer>(*this, window);
}

void QtToolkit::attach(Control& control) {
  // Timers and media players show no widget of their own here, so they get an engine and no peer.
  switch (control.kind()) {
    case ControlKind::Timer: {
      auto& timer = static_cast<Timer&>(control);
      timer.setEngine(std::make_unique<QtTimerEngine>(timer, pace_));
      return;
    }
    case ControlKind::MediaPlayer:
      static_cast<MediaPlayer&>(control).setEngine(std::make_unique<QtMediaEngine>(*this));
      return;
    default:
      break;
  }
  auto peer = std::make_unique<QtControlPeer>(*this, control);
  // Taken before the peer moves into the control. The casts below are unchecked: they rely on the
  // peer having made a WebHost for browsers and movie players and a CanvasWidget for picture
  // boxes.
  QWidget* widget = peer->widget();
  control.setPeer(std::move(peer));
  switch (control.kind()) {
    case ControlKind::Browser: {
      auto& browser = static_cast<Browser&>(control);
      browser.setEngine(
          std::make_unique<QtBrowserEngine>(*this, browser, *static_cast<WebHost*>(widget)));
      break;
    }
    case ControlKind::MoviePlayer: {
      auto& player = static_cast<MoviePlayer&>(control);
      player.setEngine(
          std::make_unique<QtMovieEngine>(*this, player, *static_cast<WebHost*>(widget)));
      break;
    }
    case ControlKind::PictureBox: {
      auto& box = static_cast<PictureBox&>(control);
      auto surface = std::make_unique<QtCanvasSurface>();
      // The widget gets a bare pointer; ownership goes to the box on the next line.
      static_cast<CanvasWidget*>(widget)->setSurface(surface.get());
      box.setSurface(std::move(surface));
      break;
    }
    default:
      break;
  }
}

FormWidget* QtToolkit::mainForm() const { return qobject_cast<FormWidget*>(mainForm_.data()); }

void QtToolkit::setMainForm(FormWidget* form) { mainForm_ = form; }

void QtToolkit::doEvents() {
  if (!quitting_) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtToolkit::post(std::function<void()> task) {
  QMetaObject::invokeMethod(
      qApp,
      [this, task = std::move(task)] {
        // Asked when the task runs, not when it is queued, so tasks still waiting at quit() are
        // dropped.
        if (!quitting_) task();
      },
      Qt::QueuedConnection);
}

void QtToolkit::runModal(Window& window, const std::shared_ptr<bool>& alive) {
  auto* peer = dynamic_cast<QtWindowPeer*>(window.peer());
  if (!peer || quitting_) return;
  QEventLoop loop;
  QObject::connect(peer->form(), &FormWidget::formHidden, &loop, &QEventLoop::quit);
  QObject::connect(peer->form(), &QObject::destroyed, &loop, &QEventLoop::quit);
  // quit() reaches nested loops through this stack; they unwind innermost first, which is why
  // pop_back() removes the right one. If the window is visible again by the time the loop returns,
  // exec() just starts anew, and *alive is tested before the window is touched, as it may have
  // been destroyed.
  modalLoops_.push_back(&loop);
  while (!quitting_ && *alive && window.visible()) loop.exec();
  modalLoops_.pop_back();
}

TextSize QtToolkit::labelTextSize(const std::string& text, const Font& font,
                                  int wrapWidthPx) const {
  const QSize size = LabelTextSize(text, ToQFont(font), wrapWidthPx);
  return TextSize{size.width(), size.height()};
}

void QtToolkit::showProgress(const std::string& text) {
  progressLine_.show(mainForm(), AnsiText(text));
}

void QtToolkit::writeDiagnostic(const std::string& line) {
  std::cerr << "velora: " << line << std::endl;
}

void QtToolkit::setMousePointer(int pointer) {
  if (pointer == mousePointer_) return;
  // This class keeps at most one override cursor on Qt's stack: the old one goes before a new one
  // is pushed, and a return to the default only pops.
  if (mousePointer_ != kPointerDefault) QApplication::restoreOverrideCursor();
  mousePointer_ = pointer;
  if (pointer == kPointerHourglass) QApplication::setOverrideCursor(Qt::WaitCursor);
  else if (pointer != kPointerDefault) QApplication::setOverrideCursor(Qt::ArrowCursor);
}

Screen QtToolkit::screen() const {
  Screen screen;
  QSize pixels(Stage::kWidthPx, Stage::kHeightPx);
  // An unscaled stage places windows in the screen's logical pixels, so that is
  // its size; before the design's stage shows, the display's size in dots.
  if (QScreen* primary = QGuiApplication::primaryScreen()) {
    // A display of 1280 x 720 logical pixels at ratio 1.5 counts as 1920 x 1080 before the first
    // window shows. Without a primary screen the stage's size stands.
    if (stage_.kind() == Stage::Kind::Unscaled) pixels = primary->geometry().size();
    else if (!staged_)
      pixels = (QSizeF(primary->geometry().size()) * primary->devicePixelRatio()).toSize();
  }
  screen.widthTwips = pixels.width() * screen.twipsPerPixelX;
  screen.heightTwips = pixels.height() * screen.twipsPerPixelY;
  return screen;
}

void QtToolkit::quit() {
  if (quitting_) return;
  // Set before the loops are told to leave, or the condition in runModal() would send them back
  // into exec() while their window is still visible.
  quitting_ = true;
  for (const QPointer<QEventLoop>& loop : modalLoops_)
    if (loop) loop->quit();
  for (QWidget* top : QApplication::topLevelWidgets()) top->hide();
  QCoreApplication::exit(0);
}

int QtToolkit::messageBox(const std::string& text, int, const std::string& title) {
  // Box texts are UTF-8 (message_box.h).
  QMessageBox box(QMessageBox::NoIcon,
                  title.empty() ? kDefaultBoxTitle : QString::fromStdString(title),
                  QString::fromStdString(text), QMessageBox::Ok);
  // Above the topmost pop-ups, which would hide it otherwise.
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  // At the stage's scale, as the windows around it.
  QFont font = box.font();
  font.setPointSizeF(font.pointSizeF() * stage().scale());
  box.setFont(font);
  box.exec();
  // OK is the single button, so closing the box by other means gives the same result.
  return kMsgOk;
}

bool QtToolkit::inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText, std::string& answer) {
  QInputDialog dialog;
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
  dialog.setWindowTitle(title.empty() ? kDefaultBoxTitle : QString::fromStdString(title));
  dialog.setLabelText(QString::fromStdString(prompt));
  dialog.setTextValue(QString::fromStdString(defaultText));
  // On cancel the caller's answer stays as it was; an accepted empty text returns true.
  if (dialog.exec() != QDialog::Accepted) return false;
  answer = dialog.textValue().toStdString();
  return true;
}

QString QtToolkit::hostPath(const std::string& windowsPath) const {
  const auto host = files_.toHost(windowsPath);
  return host ? QString::fromStdString(host->string()) : QString();
}

QUrl QtToolkit::urlOf(const std::string& location) const {
  if (IsUrl(location)) return QUrl(QString::fromStdString(location));
  const QString host = hostPath(location);
  return host.isEmpty() ? QUrl("about:blank") : QUrl::fromLocalFile(host);
}

QUrl QtToolkit::pageUrlOf(const std::string& location) const {
  if (IsUrl(location)) return QUrl(QString::fromStdString(location));
  const QString host = hostPath(location);
  return host.isEmpty() ? QUrl("about:blank") : PageUrl(host);
}

std::string QtToolkit::locationOf(const QUrl& url) const {
  const QString file = url.isLocalFile() ? url.toLocalFile() : HostFileOf(url);
  if (file.isEmpty()) return PageBytes(url.toEncoded());
  const QFileInfo info(file);
  const auto folder = files_.fromHost(info.absolutePath().toStdString());
  // With no Windows path for its folder, the file is given as its host path.
  if (!folder) return AnsiBytes(file);
  std::string location = *folder;
  if (location.empty() || location.back() != '\\') location += '\\';
  // The name is taken still encoded, since a byte such as %E9 alone is no valid UTF-8 and would be
  // lost in a QString; the encoded form is plain ASCII, so toLatin1() keeps it whole. With the
  // folder C:\Data, a%20b.htm gives C:\Data\a b.htm.
  return location + PageBytes(url.fileName(QUrl::FullyEncoded).toLatin1());
}

QPixmap QtToolkit::loadPicture(const std::string& windowsPath) const {
  const QString host = hostPath(windowsPath);
  return host.isEmpty() ? QPixmap() : QPixmap(host);
}

QWidget* QtToolkit::widgetOf(const Window& window) {
  auto* peer = dynamic_cast<QtWindowPeer*>(window.peer());
  return peer ? peer->form() : nullptr;
}

QWidget* QtToolkit::widgetOf(const Control& control) {
  auto* peer = dynamic_cast<QtControlPeer*>(control.peer());
  return peer ? peer->widget() : nullptr;
}

QWebEngineView* QtToolkit::webViewOf(const Control& control) {
  auto* host = qobject_cast<WebHost*>(widgetOf(control));
  return host ? host->view() : nullptr;
}

void QtToolkit::print(QWebEngineView& view) {
  if (printHandler_) {
    printHandler_(view);
    return;
  }
  // Printing goes on after print() returns, so the printer lives on the heap until printFinished.
  auto* printer = new QPrinter(QPrinter::HighResolution);
  QPrintDialog dialog(printer, view.window());
  if (dialog.exec() != QDialog::Accepted) {
    delete printer;
    return;
  }
  // Single shot, as a second firing for a later print would delete this printer again.
  QObject::connect(
      &view, &QWebEngineView::printFinished, &view, [printer] { delete printer; },
      Qt::SingleShotConnection);
  view.print(printer);
}

}  // namespace velora::platform::qt
