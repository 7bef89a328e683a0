/*
 * Asks the sound server for its default source in two steps, first for the source's name and then
 * for its details. The callbacks run within the loop of PulseDefaultSource and fill a Query on its
 * stack, so no lock is needed. The loop ends on an answer, a failure, a lost connection or the
 * deadline, and only an answer gives a result.
 */
#include "platform/qt/pulse_default_source.h"

#include <pulse/pulseaudio.h>

#include <chrono>
#include <memory>

namespace velora::platform::qt {
namespace {

constexpr auto kAnswerTime = std::chrono::milliseconds(500);

struct Query {
  bool answered = false;
  bool failed = false;
  std::optional<std::string> defaultName;
  PulseSource source;
};

void OnServerInfo(pa_context*, const pa_server_info* info, void* data) {
  auto* query = static_cast<Query*>(data);
  // An empty name means that the reply came without a source, while nullopt means that there is no
  // name to ask about.
  query->defaultName = info && info->default_source_name ? info->default_source_name : "";
}

void OnSourceInfo(pa_context*, const pa_source_info* info, int last, void* data) {
  auto* query = static_cast<Query*>(data);
  // The source comes first, then a closing call without info, whose last is positive at the end of
  // the list and negative on an error.
  if (info) query->source = {info->name, info->monitor_of_sink != PA_INVALID_INDEX};
  else if (last > 0) query->answered = true;  // an unknown name leaves no source
  else if (last < 0) query->failed = true;
}

}  // namespace

std::optional<PulseSource> PulseDefaultSource() {
  std::unique_ptr<pa_mainloop, decltype(&pa_mainloop_free)> loop(pa_mainloop_new(),
                                                                 pa_mainloop_free);
  if (!loop) return std::nullopt;
  // Declared after the loop, so it is released before the loop whose API it uses.
  std::unique_ptr<pa_context, decltype(&pa_context_unref)> context(
      pa_context_new(pa_mainloop_get_api(loop.get()), "Velora"), pa_context_unref);
  // No autospawn: a server that is not running is no server of ours.
  if (!context || pa_context_connect(context.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
    return std::nullopt;
  Query query;
  bool asked = false;
  const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
  while (!query.answered && !query.failed && std::chrono::steady_clock::now() < deadline) {
    const pa_context_state_t state = pa_context_get_state(context.get());
    if (!PA_CONTEXT_IS_GOOD(state)) break;
    // Requests need a ready context, and asked keeps later turns from repeating this one. Dropping
    // the operation's reference does not cancel the request.
    if (state == PA_CONTEXT_READY && !asked) {
      asked = true;
      pa_operation_unref(pa_context_get_server_info(context.get(), OnServerInfo, &query));
    }
    if (query.defaultName) {
      if (query.defaultName->empty()) {
        query.answered = true;  // no source at all
        break;
      }
      pa_operation_unref(pa_context_get_source_info_by_name(
          context.get(), query.defaultName->c_str(), OnSourceInfo, &query));
      // Cleared so that the next turn does not ask for the same source again.
      query.defaultName = std::nullopt;
    }
    // Waits a little for the server, so the deadline is kept.
    pa_mainloop_prepare(loop.get(), 20'000);
    // The timeout above is in microseconds, so a turn waits about 20 ms at most before the
    // deadline is looked at again.
    pa_mainloop_poll(loop.get());
    pa_mainloop_dispatch(loop.get());
  }
  pa_context_disconnect(context.get());
  if (!query.answered) return std::nullopt;
  return query.source;
}

}  // namespace velora::platform::qt
