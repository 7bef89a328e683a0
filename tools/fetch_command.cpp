// velora-tool fetch APPFOLDER NAME...
//   With the host folder APPFOLDER as the program folder: ReadSettings from
//   its Data\Vek.ini, PrepareContentPaths, then FetchContentFile(NAME) for
//   each name in turn, as one run of the courseware does it (one connection
//   to a server), with the user's drive map. Prints each returned path, then
//   "present HOSTPATH" when a file is there, or "absent". A failed retrieval
//   says why on stderr.
#include <iostream>

#include "content/content_store.h"
#include "platform/host/drive_map.h"
#include "platform/host/file_system.h"
#include "platform/host/http_client.h"
#include "shell/read_settings.h"
#include "tools/tool_command.h"

namespace velora::tools {
namespace {

constexpr char kUsage[] = "APPFOLDER NAME...";

// The command has no windows: the label and the captions have nowhere to go,
// and there are no events to run while a download waits.
class WindowlessHost : public shell::SettingsDisplay, public content::ContentHost {
 public:
  void setShowLinkLabel(bool) override {}
  void applyLanguageCaptions() override {}
  void setStatus(const std::string&) override {}
  void pumpEvents() override {}
  void stopSoundPlayer() override {}
  void retrievalFailed(const content::RetrievalFailure& failure) override {
    std::cerr << "velora-tool fetch: " << failure.line << "\n";
  }
};

int RunFetch(const std::vector<std::string>& args) {
  if (args.size() < 2) {
    return UsageError("fetch");
  }
  platform::FileSystem files(platform::DriveMap::ForUser());
  auto appFolder = files.fromHost(args[0]);
  if (!appFolder) {
    std::cerr << "velora-tool: no drive holds " << args[0] << "\n";
    return 1;
  }
  SessionState state;
  state.AppFolder = appFolder->ends_with('\\') ? *appFolder : *appFolder + "\\";
  WindowlessHost host;
  shell::ReadSettings(state, files, host);
  content::PrepareContentPaths(state, files);
  platform::HttpClient http;
  content::ContentSession session;
  content::ContentStore store{state, files, http, host, session};
  for (size_t name = 1; name < args.size(); ++name) {
    const std::string path = content::FetchContentFile(store, args[name]);
    std::cout << path << '\n';
    auto hostPath = files.toHost(path);
    if (!path.empty() && hostPath && files.exists(path, platform::Visibility::IncludingHidden))
      std::cout << "present " << hostPath->string() << '\n';
    else std::cout << "absent\n";
  }
  return 0;
}

ToolCommandRegistration reg("fetch", kUsage, RunFetch);

}  // namespace
}  // namespace velora::tools
