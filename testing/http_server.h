#pragma once
// For tests: the loopback HTTP server of the headless platform.
#include "platform/headless/loopback_http_server.h"

namespace velora::testing {

using TestHttpServer = platform::headless::LoopbackHttpServer;

}  // namespace velora::testing
