#pragma once
// The courseware program: its SessionState, its platform and its windows.
//
// Windows load on first use, as in the classic toolkit: touching a window
// that is not loaded creates it (its constructor builds the design's
// controls) and runs its load step. Unloading runs the window's unload step,
// hides it and empties its slot, so the next touch loads a fresh window; the
// old object is destroyed on the next turn of the event loop, never while one
// of its own handlers or its modal loop may still be on the stack.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "common/session_state.h"
#include "platform/platform.h"
#include "platform/window.h"

namespace velora {

enum class WindowId { Form1, Form2, Form3, Form4, Form5, Form6, frmNew, frmTrace, frmProgress };
inline constexpr int kWindowCount = 9;
inline constexpr std::array<const char*, kWindowCount> kWindowNames{
    "Form1", "Form2", "Form3", "Form4", "Form5", "Form6", "frmNew", "frmTrace", "frmProgress"};

class VeloraApp;
using WindowFactory = std::function<std::unique_ptr<platform::Window>(VeloraApp&)>;

class VeloraApp {
 public:
  // programFolder: the program's folder as a Windows path (with or without
  // the closing "\"); ResolveAppFolder turns it into AppFolder.
  VeloraApp(platform::Platform& platform, std::string programFolder);
  ~VeloraApp();
  VeloraApp(const VeloraApp&) = delete;
  VeloraApp& operator=(const VeloraApp&) = delete;

  // The program starts by loading its title screen; it is then shown
  // maximised unless its load step already asked for the exit.
  void Start();
  // The title screen's load step took the exit path: Start shows nothing.
  void cancelStart() { startCancelled_ = true; }

  SessionState state;
  platform::Platform& platform;
  platform::Toolkit& toolkit() const;
  const std::string& programFolder() const { return programFolder_; }

  // AppFolder without its closing "\" (the classic App.Path).
  std::string ProgramPath() const;

  // Typed access; loads the window when it is not loaded.
  template <class T>
  T& window() {
    return static_cast<T&>(*load(T::kId));
  }

  // Loads the window when needed; null when this build has no such window.
  platform::Window* load(WindowId id);
  // The loaded window, or null (never loads).
  platform::Window* loaded(WindowId id) const;
  bool isLoaded(WindowId id) const { return loaded(id) != nullptr; }
  // Runs its unload step, hides it and frees the slot; nothing when not loaded.
  void unload(WindowId id);
  // By name ("Form1", "frmNew"): for scripted runs.
  static bool windowIdOf(const std::string& name, WindowId& id);

  // How each window is made (registration/ registers them all).
  void registerWindow(WindowId id, WindowFactory factory);

 private:
  struct Slot {
    std::unique_ptr<platform::Window> window;
    WindowFactory factory;
  };
  std::string programFolder_;
  std::array<Slot, kWindowCount> slots_;
  std::vector<std::unique_ptr<platform::Window>> retired_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool startCancelled_ = false;
};

}  // namespace velora
