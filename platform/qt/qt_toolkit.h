#pragma once
// The desktop window toolkit: windows are top-level widgets, controls are
// widgets inside them, timers are QTimers, browsers and movies are WebEngine
// views, the media player is Qt Multimedia. Needs a QApplication, made after
// PrepareWebEngine() (web_engine_setup.h).
//
// - doEvents() is one processEvents(); post() queues onto the event loop.
// - A modal window runs a nested event loop until it is hidden or destroyed.
// - quit() leaves every event loop; afterwards doEvents() and posted tasks do
//   nothing and no window shows again.
// - Windows are placed on the stage (stage.h). On the design's stage,
//   screen() is the display's own size until the first window shows
//   (start-up measures it there to choose the display mode), and the stage's
//   800 x 600 from then on; on an unscaled stage it is the display's size.
// - Timers keep the classic system timer's pace by default (ticks on a
//   15.625 ms clock, so a 20 ms timer ticks every 31.25 ms and a 1 ms timer
//   every 15.625 ms): the pen's stroke data was made for that pace.
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

#include "platform/qt/progress_line.h"
#include "platform/qt/stage.h"
#include "platform/toolkit.h"

class QEventLoop;
class QWebEngineView;

namespace velora::platform {
class FileSystem;
}

namespace velora::platform::qt {

class FormWidget;

enum class TimerPace { Classic, Exact };

class QtToolkit : public Toolkit {
 public:
  QtToolkit(FileSystem& files, TimerPace pace = TimerPace::Classic,
            Stage::Kind stage = Stage::Kind::Design);
  ~QtToolkit() override;

  // Toolkit
  std::unique_ptr<WindowPeer> createWindowPeer(Window& window) override;
  void attach(Control& control) override;
  void doEvents() override;
  void post(std::function<void()> task) override;
  void runModal(Window& window, const std::shared_ptr<bool>& alive) override;
  // Measured with the fonts themselves.
  TextSize labelTextSize(const std::string& text, const Font& font, int wrapWidthPx) const override;
  // Over the main form (the maximised window shown last), which is the one
  // that waits.
  void showProgress(const std::string& text) override;
  void writeDiagnostic(const std::string& line) override;
  void setMousePointer(int pointer) override;
  int mousePointer() const override { return mousePointer_; }
  Screen screen() const override;
  void quit() override;
  bool quitting() const override { return quitting_; }
  int messageBox(const std::string& text, int buttons, const std::string& title) override;
  bool inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText,
                std::string& answer) override;

  FileSystem& files() const { return files_; }
  TimerPace timerPace() const { return pace_; }
  const Stage& stage() const { return stage_; }

  // The maximised window shown last: the other windows are its pop-ups.
  FormWidget* mainForm() const;
  void setMainForm(FormWidget* form);
  // A window is about to show: from now on the screen is the stage.
  void windowShowing() { staged_ = true; }

  // Host file of a Windows path; empty when it names no drive.
  QString hostPath(const std::string& windowsPath) const;
  // What a media player opens for a location: a URL as it stands, a Windows
  // path as the file URL of its host file.
  QUrl urlOf(const std::string& location) const;
  // What a browser loads for a location: a URL as it stands, a Windows path
  // as the page-scheme URL of its host file.
  QUrl pageUrlOf(const std::string& location) const;
  // The location the logic sees for a URL: for a file (a file: or page-scheme
  // URL), its Windows path with the last component in the pages' ANSI code
  // page; otherwise the URL as written, its escapes undone alike.
  std::string locationOf(const QUrl& url) const;
  // The program folder (a Windows path): movies are served from its Data
  // only, and SWF movies play in the SWF player of its Data\Ruffle.
  void setProgramFolder(const std::string& programFolder);
  QPixmap loadPicture(const std::string& windowsPath) const;

  // The host folder of the SWF player and its host page (the program
  // folder's Data\Ruffle); empty while none is known, and then SWF movies do
  // not play.
  const QString& swfPlayerFolder() const { return swfPlayerFolder_; }
  void setSwfPlayerFolder(QString hostFolder);

  // The widget that shows a window or a control (null: none).
  static QWidget* widgetOf(const Window& window);
  static QWidget* widgetOf(const Control& control);
  // The web view of a browser or movie player; null until it has loaded
  // something.
  static QWebEngineView* webViewOf(const Control& control);

  // A page's print script: by default the print dialog, then printing.
  using PrintHandler = std::function<void(QWebEngineView& view)>;
  void setPrintHandler(PrintHandler handler) { printHandler_ = std::move(handler); }
  void print(QWebEngineView& view);

 private:
  FileSystem& files_;
  TimerPace pace_;
  bool quitting_ = false;
  bool staged_ = false;
  Stage stage_;
  QPointer<QWidget> mainForm_;
  int mousePointer_ = kPointerDefault;
  std::vector<QPointer<QEventLoop>> modalLoops_;
  PrintHandler printHandler_;
  QString swfPlayerFolder_;
  std::unique_ptr<QObject> toolTips_;
  ProgressLine progressLine_;
};

}  // namespace velora::platform::qt
