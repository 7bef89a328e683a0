#pragma once
// A scripted walk through the running program: actions and waits, run one
// after another from the event loop. The walk never blocks the loop, so it
// goes on inside modal windows' loops too (the letter pop-up's, a message
// box's) and a wait can see them open and close.
#include <QPointer>
#include <QString>
#include <QWebEnginePage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velora::platform::qt::driver {

class Walk {
 public:
  using Action = std::function<void()>;
  using Check = std::function<bool()>;
  // An action that can only be done once something is there to take it (a
  // button in a page that is still loading).
  struct Gesture {
    Check ready;
    Action action;
  };

  // Appends an action.
  Walk& then(std::string name, Action action);
  // Appends a wait for the gesture to be possible, then the gesture.
  Walk& then(std::string name, Gesture gesture);
  // Appends a wait until done() holds; the walk fails after boundMs.
  Walk& waitFor(std::string name, Check done, int boundMs = 30000);
  // Appends a pause of ms (to let an animation show in a picture), during
  // which the walk does not wake the program.
  Walk& pause(int ms);

  // Runs the steps; "" when all finished, else the name of the step that
  // did not (a wait that ran out, or the program ending first).
  std::string run();

 private:
  struct Step {
    std::string name;
    Action action;
    Check done;
    int boundMs = 0;
    int pauseMs = 0;  // a pause: nothing to check before it ends
  };
  std::vector<Step> steps_;
};

// A truth value computed by a script in a page, asked for again whenever the
// last answer has come back: as a Check it never waits on the page.
class PageCondition {
 public:
  PageCondition(QWebEnginePage* page, QString script);
  bool operator()();

 private:
  struct State {
    bool asked = false;
    bool value = false;
  };
  QPointer<QWebEnginePage> page_;
  QString script_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace velora::platform::qt::driver
