/*
 * Keeps one slot per window, holding the registered factory and, while loaded, the window itself.
 * load fills a slot on demand and unload empties it, parking the old object in retired_ until a
 * posted task destroys it. Factories must be registered before Start, which otherwise finds no
 * title screen and shows nothing.
 */
#include "shell/velora_app.h"

#include "platform/toolkit.h"

namespace velora {

VeloraApp::VeloraApp(platform::Platform& host, std::string programFolder)
    : platform(host), programFolder_(std::move(programFolder)) {}

// Lowering *alive_ first makes a cleanup task that is still queued leave retired_ alone.
VeloraApp::~VeloraApp() {
  *alive_ = false;
  retired_.clear();
  // The title screen and the index refer to the main window: it goes last.
  for (int i = kWindowCount - 1; i >= 0; --i)
    if (i != static_cast<int>(WindowId::Form1)) slots_[i].window.reset();
  slots_[static_cast<int>(WindowId::Form1)].window.reset();
}

void VeloraApp::Start() {
  platform::Window* title = load(WindowId::Form4);
  if (!title || startCancelled_) return;
  title->setState(platform::WindowState::Maximized);
  title->show();
}

platform::Toolkit& VeloraApp::toolkit() const { return platform.toolkit; }

std::string VeloraApp::ProgramPath() const {
  const std::string& folder = state.AppFolder;
  if (!folder.empty() && folder.back() == '\\') return folder.substr(0, folder.size() - 1);
  return folder;
}

void VeloraApp::registerWindow(WindowId id, WindowFactory factory) {
  slots_[static_cast<int>(id)].factory = std::move(factory);
}

platform::Window* VeloraApp::load(WindowId id) {
  Slot& slot = slots_[static_cast<int>(id)];
  if (slot.window) return slot.window.get();
  if (!slot.factory) return nullptr;
  // The slot is filled before Load runs, so a load step that touches its own window finds it
  // instead of creating a second one.
  slot.window = slot.factory(*this);
  platform::Window* window = slot.window.get();
  window->Load();
  return window;
}

platform::Window* VeloraApp::loaded(WindowId id) const {
  return slots_[static_cast<int>(id)].window.get();
}

void VeloraApp::unload(WindowId id) {
  Slot& slot = slots_[static_cast<int>(id)];
  if (!slot.window) return;
  // The slot is emptied before Unload runs, so touching this window during its unload step loads a
  // new one.
  std::unique_ptr<platform::Window> window = std::move(slot.window);
  window->Unload();
  window->hide();
  retired_.push_back(std::move(window));
  std::weak_ptr<bool> alive = alive_;
  toolkit().post([this, alive] {
    if (!alive.expired() && *alive.lock()) retired_.clear();
  });
}

bool VeloraApp::windowIdOf(const std::string& name, WindowId& id) {
  for (int i = 0; i < kWindowCount; ++i) {
    if (name == kWindowNames[i]) {
      id = static_cast<WindowId>(i);
      return true;
    }
  }
  return false;
}

}  // namespace velora
