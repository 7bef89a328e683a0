/*
 * Drives HttpClient through real transfers against loopback servers that each test creates and
 * fills with canned replies: statuses, redirects, delays, chunked bodies and slow streams. A test
 * registers its replies with serve, fetches through get, and then checks the body, the failure
 * text, the elapsed time or what a second server received. The time-out tests raise the limits
 * they are not about, so that elapsed time or failure text shows which limit ended the request.
 * The memory test also reads and resets the process's own peak through /proc.
 */
#include "platform/host/http_client.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/headless/loopback_http_server.h"

namespace velora::platform {
namespace {

using namespace std::chrono_literals;
using headless::LoopbackHttpServer;

// Only the connect and total limits shrink. The stall time-out and rate window keep their 15 s
// defaults, beyond the 5 s total, so a test about either must set its own values.
HttpOptions ShortTimeouts() {
  HttpOptions options;
  options.connectTimeout = 2s;
  options.totalTimeout = 5s;
  return options;
}

TEST(HttpClient, TwoHundredRepliesGiveTheirBody) {
  LoopbackHttpServer server;
  // The explicit length keeps the zero byte: the four bytes are FF, D8, 00 and 'x', and a string
  // built from the bare literal would stop after two.
  server.serve("/Images/a.jpg", std::string("\xFF\xD8\0x", 4));
  // An empty 2xx body must come back as an engaged optional holding "", distinct from the nullopt
  // of a failure.
  server.serve("/empty", "");
  server.serve("/created", LoopbackHttpServer::Reply{201, "made", "", {}});
  server.serve("/moved", LoopbackHttpServer::Reply{302, "", "/Images/a.jpg", {}});
  HttpClient http(ShortTimeouts());
  EXPECT_EQ(*http.get(server.base() + "/Images/a.jpg", {}), std::string("\xFF\xD8\0x", 4));
  EXPECT_EQ(*http.get(server.base() + "/empty", {}), "");
  EXPECT_EQ(*http.get(server.base() + "/created", {}), "made");
  EXPECT_EQ(*http.get(server.base() + "/moved", {}), std::string("\xFF\xD8\0x", 4));
}

TEST(HttpClient, OtherStatusesAndBrokenRequestsFail) {
  LoopbackHttpServer server;
  server.serve("/error", LoopbackHttpServer::Reply{500, "server error page", "", {}});
  server.serve("/gone", LoopbackHttpServer::Reply{410, "gone page", "", {}});
  HttpClient http(ShortTimeouts());
  for (const std::string& url :
       {server.base() + "/missing", server.base() + "/error", server.base() + "/gone",
        std::string("not a url"), std::string("http://127.0.0.1:1/nothing-listens")})
    EXPECT_FALSE(http.get(url, {})) << url;
}

TEST(HttpClient, OversizedBodiesFail) {
  LoopbackHttpServer server;
  server.serve("/big", std::string(4096, 'b'));
  HttpOptions options = ShortTimeouts();
  // One byte under the 4096-byte body, then exactly its size: the cap is inclusive.
  options.maxBodyBytes = 4095;
  EXPECT_FALSE(HttpClient(options).get(server.base() + "/big", {}));
  options.maxBodyBytes = 4096;
  EXPECT_EQ(HttpClient(options).get(server.base() + "/big", {})->size(), 4096u);
}

TEST(HttpClient, EventsRunWhileWaitingAndTheTotalTimeOutEndsTheWait) {
  LoopbackHttpServer server;
  server.serve("/slow", LoopbackHttpServer::Reply{200, "late", "", 300ms});
  server.serve("/stuck", LoopbackHttpServer::Reply{200, "never", "", 30s});
  int pumped = 0;
  HttpClient http(ShortTimeouts());
  EXPECT_EQ(*http.get(server.base() + "/slow", [&] { ++pumped; }), "late");
  // The reply is held back for 300 ms and the pump runs at least every 20 ms, so about 15 calls
  // are expected; asking for more than one keeps a loaded machine from failing the test.
  EXPECT_GT(pumped, 1);

  HttpOptions options = ShortTimeouts();
  options.totalTimeout = 200ms;
  EXPECT_FALSE(HttpClient(options).get(server.base() + "/stuck", [] {}));
}

TEST(HttpClient, AStalledReplyGivesUpAfterTheStallTimeNotTheTotalTime) {
  LoopbackHttpServer server;
  // Silent before the headers, or after the first bytes of the body.
  server.serve("/silent", LoopbackHttpServer::Reply{200, "late", "", 20s});
  // Half of the 1000-byte body arrives, so the stall clock has to restart at the last byte
  // received and still run out.
  server.serve("/half", LoopbackHttpServer::Reply{200, std::string(1000, 'h'), "", 20s},
               LoopbackHttpServer::Stream{500, false});
  // The redirect itself is answered at once; the silence comes on the second hop, which must be
  // timed as well.
  server.serve("/to-silent", LoopbackHttpServer::Reply{302, "", "/silent", {}});
  HttpOptions options = ShortTimeouts();
  // Far above the 5 s bound checked below, so a request that ends in time was ended by the 1 s
  // stall limit and not by the total.
  options.totalTimeout = 20s;
  options.stallTimeout = 1s;
  for (const char* path : {"/silent", "/half", "/to-silent"}) {
    const auto start = std::chrono::steady_clock::now();
    std::string failure;
    EXPECT_FALSE(HttpClient(options).get(server.base() + path, {}, &failure)) << path;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << path;
    EXPECT_NE(failure.find(": no data for 1 s"), std::string::npos) << failure;
  }
  EXPECT_EQ(HttpOptions{}.stallTimeout, 15s);
}

TEST(HttpClient, RedirectsAreFollowedOnlyToTheSameSchemeHostAndPort) {
  LoopbackHttpServer server, other;
  other.serve("/secret", "from another host");
  server.serve("/a.jpg", "picture");
  server.serve("/relative", LoopbackHttpServer::Reply{302, "", "/a.jpg", {}});
  server.serve("/absolute", LoopbackHttpServer::Reply{301, "", server.base() + "/a.jpg", {}});
  server.serve("/away", LoopbackHttpServer::Reply{302, "", other.base() + "/secret", {}});
  server.serve("/by-name",
               LoopbackHttpServer::Reply{
                   302, "", "http://localhost:" + server.base().substr(17) + "/a.jpg", {}});
  // Stays on the same origin throughout, so only the limit on the number of redirects can end it.
  server.serve("/loop", LoopbackHttpServer::Reply{302, "", "/loop", {}});
  HttpClient http(ShortTimeouts());
  EXPECT_EQ(http.get(server.base() + "/relative", {}).value_or("-"), "picture");
  EXPECT_EQ(http.get(server.base() + "/absolute", {}).value_or("-"), "picture");
  for (const char* path : {"/away", "/by-name", "/loop"}) {
    std::string failure;
    EXPECT_FALSE(http.get(server.base() + path, {}, &failure)) << path;
    EXPECT_FALSE(failure.empty()) << path;
  }
  // A refused redirect must not even be requested; checking the missing body alone would not show
  // that.
  EXPECT_TRUE(other.requests().empty());
}

// Redirect targets are read by libcurl's own parser, as it will connect:
// a name that only looks like the same host never reaches another one.
TEST(HttpClient, RedirectTargetsAreJudgedAsLibcurlConnects) {
  LoopbackHttpServer server, other;
  other.serve("/secret", "from another host");
  server.serve("/a.jpg", "picture");
  const std::string here = server.base().substr(7);  // "127.0.0.1:PORT"
  const std::string there = other.base().substr(7);
  const std::string port = here.substr(here.find(':') + 1);
  const struct {
    const char* name;
    std::string location;
    bool followed;
  } cases[] = {
      {"backslash before user info", "http://" + here + "\\@" + there + "/secret", false},
      {"user info naming this host", "http://" + here + "@" + there + "/secret", false},
      {"user info on this host", "http://user:word@" + here + "/a.jpg", true},
      {"@ after a fragment", "http://" + there + "#@" + here + "/a.jpg", false},
      {"@ after a query", "http://" + there + "?@" + here + "/a.jpg", false},
      {"@ in the path", "http://" + here + "/x@" + there + "/../../a.jpg", true},
      {"IPv6 loopback literal", "http://[::1]:" + port + "/a.jpg", false},
      {"IPv4-mapped IPv6 literal", "http://[::ffff:127.0.0.1]:" + port + "/a.jpg", false},
      {"percent-encoded other host",
       "http://%31%32%37.0.0.1:" + other.base().substr(17) + "/secret", false},
      {"percent-encoded same host", "http://%31%32%37.0.0.1:" + port + "/a.jpg", true},
      {"hexadecimal same host", "http://0x7f.1:" + port + "/a.jpg", true},
      {"space in the host", "http://127.0.0.1 :" + port + "/a.jpg", false},
      {"upper-case scheme and padding", "HTTP://" + here + "/a.jpg", true},
      {"the scheme's default port", "http://127.0.0.1/a.jpg", false},
      {"another scheme", "https://" + here + "/a.jpg", false},
      {"an unsupported scheme", "ftp://" + here + "/a.jpg", false},
      {"no host", "http:///a.jpg", false},
      {"scheme-relative other host", "//" + there + "/secret", false},
      {"relative with a backslash", "/\\" + there + "/secret", false},
  };
  HttpClient http(ShortTimeouts());
  for (const auto& c : cases) {
    // Serving the path again replaces the previous case's redirect, so one client runs through all
    // cases.
    server.serve("/go", LoopbackHttpServer::Reply{302, "", c.location, {}});
    std::string failure;
    const auto body = http.get(server.base() + "/go", {}, &failure);
    EXPECT_EQ(body.value_or("-"), c.followed ? "picture" : "-") << c.name << ": " << failure;
    // The failure text must stay empty on success, so a caller may test either the body or the
    // text.
    EXPECT_EQ(failure.empty(), c.followed) << c.name;
  }
  EXPECT_TRUE(other.requests().empty());

  // Expected origins after normalising: case folded, user info dropped, default port filled in.
  // Port 99999 exceeds 65535, so the parser refuses that URL and the origin is empty.
  const std::pair<const char*, const char*> origins[] = {
      {"HTTP://Host:8080/a/b?c", "http://host:8080"},
      {"http://h", "http://h:80"},
      {"https://h/x", "https://h:443"},
      {"http://u:p@h:81/", "http://h:81"},
      {"http://h\\@o:82/", "http://o:82"},
      {"http://[::1]:83/", "http://[::1]:83"},
      {"http://h:99999/", ""},
      {"no scheme", ""},
  };
  for (const auto& [url, origin] : origins) EXPECT_EQ(OriginOf(url), origin) << url;
}

TEST(HttpClient, BodiesBeyondTheCapAreRefusedAnnouncedOrNot) {
  LoopbackHttpServer server;
  server.serve("/announced", std::string(8192, 'a'));
  // Sent chunked, the reply announces no length, so the cap has to be enforced while bytes arrive.
  server.serve("/chunked", LoopbackHttpServer::Reply{200, std::string(8192, 'c'), "", {}},
               LoopbackHttpServer::Stream{{}, true});
  // Exactly at the cap, so it must pass, and the buffer's capacity can be checked at its largest
  // permitted size.
  server.serve("/small-chunked", LoopbackHttpServer::Reply{200, std::string(4096, 's'), "", {}},
               LoopbackHttpServer::Stream{{}, true});
  HttpOptions options = ShortTimeouts();
  options.maxBodyBytes = 4096;
  HttpClient http(options);
  for (const char* path : {"/announced", "/chunked"}) {
    std::string failure;
    EXPECT_FALSE(http.get(server.base() + path, {}, &failure)) << path;
    EXPECT_NE(failure.find("larger than 4096 bytes"), std::string::npos) << failure;
  }
  auto body = http.get(server.base() + "/small-chunked", {});
  ASSERT_TRUE(body);
  EXPECT_EQ(*body, std::string(4096, 's'));
  EXPECT_LE(body->capacity(),
            4096u + 15u);  // never grown past the cap (beyond the string's rounding)
}

TEST(HttpClient, ATrickleBelowTheMinimumRateFailsWithItsReason) {
  LoopbackHttpServer server;
  // 100 bytes every 100 ms: 1000 bytes/s, under a minimum of 4096; the
  // stall time-out never ends it, the total time-out would only after 20 s.
  server.serve("/trickle", LoopbackHttpServer::Reply{200, std::string(20'000, 't'), "", 100ms},
               LoopbackHttpServer::Stream{{}, false, 100});
  // Three pieces of 1000 bytes, 20 ms apart, are far above the minimum rate and finish well within
  // the 1 s window.
  server.serve("/steady", LoopbackHttpServer::Reply{200, std::string(3'000, 's'), "", 20ms},
               LoopbackHttpServer::Stream{{}, true, 1'000});
  HttpOptions options = ShortTimeouts();
  options.totalTimeout = 20s;
  options.minBytesPerSecond = 4096;
  options.rateWindow = 1s;
  HttpClient http(options);
  const auto start = std::chrono::steady_clock::now();
  std::string failure;
  EXPECT_FALSE(http.get(server.base() + "/trickle", {}, &failure));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  EXPECT_EQ(failure, server.base() + "/trickle: slower than 4096 bytes/s over 1 s");
  EXPECT_EQ(http.get(server.base() + "/steady", {}).value_or("-"), std::string(3'000, 's'));
  EXPECT_EQ(HttpOptions{}.minBytesPerSecond, 1024u);
  EXPECT_EQ(HttpOptions{}.rateWindow, 15s);
}

// The peak resident memory of the process, in bytes, since the last reset.
std::optional<std::size_t> PeakResident() {
  // The line reads like "VmHWM:    70000 kB". substr(6) drops the label, stoul skips the blanks
  // and stops at the unit, and 70000 times 1024 gives 71,680,000 bytes. Without the file or the
  // line the result is nullopt.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
  return std::nullopt;
}
// Writing 5 to clear_refs lowers the recorded peak to the current resident size. The temporary
// stream is destroyed before the function returns, which flushes the byte, so a peak read
// afterwards is already the new one.
bool ResetPeakResident() {
  return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5");
}

TEST(HttpClient, AReplyOfUnknownLengthHoldsLittleMoreThanItsBytes) {
  // Just past a doubling step: a doubling buffer would briefly hold 64 MiB.
  const std::size_t size = (32u << 20) + (1u << 20);
  LoopbackHttpServer server;
  // Sent in small pieces, so that the server holds no copy of its own.
  server.serve("/chunked", LoopbackHttpServer::Reply{200, std::string(size, 'c'), "", {}},
               LoopbackHttpServer::Stream{{}, true, 64u << 10});
  HttpOptions options = ShortTimeouts();
  options.maxBodyBytes = 64u << 20;
  HttpClient http(options);
  ASSERT_TRUE(http.get(server.base() + "/chunked", {}));  // the server's threads warmed up
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer's allocator commits memory its own way";
#endif
  // The reset must follow the warm-up request, or that request's own peak would hide the growth
  // measured next.
  if (!ResetPeakResident() || !PeakResident()) GTEST_SKIP() << "no peak memory to read";
  const std::size_t before = *PeakResident();
  const auto body = http.get(server.base() + "/chunked", {});
  ASSERT_TRUE(body);
  EXPECT_EQ(body->size(), size);
  // The bound is 41.25 MiB for a 33 MiB body, which leaves 8.25 MiB for all other buffers.
  EXPECT_LT(*PeakResident() - before, size + size / 4);
}

TEST(HttpClient, FailuresSayWhy) {
  LoopbackHttpServer server;
  HttpClient http(ShortTimeouts());
  std::string failure;
  EXPECT_FALSE(http.get(server.base() + "/missing", {}, &failure));
  EXPECT_EQ(failure, server.base() + "/missing: HTTP status 404");
  // The reason after the URL is libcurl's wording, so only the prefix and the presence of some
  // further text are checked.
  EXPECT_FALSE(http.get("http://127.0.0.1:1/x", {}, &failure));
  EXPECT_NE(failure.find("http://127.0.0.1:1/x: "), std::string::npos);
  EXPECT_GT(failure.size(), std::string("http://127.0.0.1:1/x: ").size());
}

TEST(HttpClient, ANestedRequestFromTheEventPumpWorks) {
  LoopbackHttpServer server;
  server.serve("/outer", LoopbackHttpServer::Reply{200, "outer", "", 200ms});
  server.serve("/inner", "inner");
  HttpClient http(ShortTimeouts());
  std::optional<std::string> inner;
  auto outer = http.get(server.base() + "/outer", [&] {
    // The pump runs many times during the 200 ms wait; the check on inner stops further requests
    // once one has succeeded. The nested call gets an empty pump, so it cannot nest again.
    if (!inner) inner = http.get(server.base() + "/inner", {});
  });
  EXPECT_EQ(*outer, "outer");
  EXPECT_EQ(*inner, "inner");
}

}  // namespace
}  // namespace velora::platform
