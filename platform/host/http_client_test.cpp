#include "platform/host/http_client.h"

#include <gtest/gtest.h>

#include "platform/headless/loopback_http_server.h"

namespace velora::platform {
namespace {

using namespace std::chrono_literals;
using headless::LoopbackHttpServer;

HttpOptions ShortTimeouts() {
  HttpOptions options;
  options.connectTimeout = 2s;
  options.totalTimeout = 5s;
  return options;
}

TEST(HttpClient, TwoHundredRepliesGiveTheirBody) {
  LoopbackHttpServer server;
  server.serve("/Images/a.jpg", std::string("\xFF\xD8\0x", 4));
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
  EXPECT_GT(pumped, 1);

  HttpOptions options = ShortTimeouts();
  options.totalTimeout = 200ms;
  EXPECT_FALSE(HttpClient(options).get(server.base() + "/stuck", [] {}));
}

TEST(HttpClient, AStalledReplyGivesUpAfterTheStallTimeNotTheTotalTime) {
  LoopbackHttpServer server;
  // Silent before the headers, or after the first bytes of the body.
  server.serve("/silent", LoopbackHttpServer::Reply{200, "late", "", 20s});
  server.serve("/half", LoopbackHttpServer::Reply{200, std::string(1000, 'h'), "", 20s},
               LoopbackHttpServer::Stream{500, false});
  server.serve("/to-silent", LoopbackHttpServer::Reply{302, "", "/silent", {}});
  HttpOptions options = ShortTimeouts();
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
  server.serve("/loop", LoopbackHttpServer::Reply{302, "", "/loop", {}});
  HttpClient http(ShortTimeouts());
  EXPECT_EQ(http.get(server.base() + "/relative", {}).value_or("-"), "picture");
  EXPECT_EQ(http.get(server.base() + "/absolute", {}).value_or("-"), "picture");
  for (const char* path : {"/away", "/by-name", "/loop"}) {
    std::string failure;
    EXPECT_FALSE(http.get(server.base() + path, {}, &failure)) << path;
    EXPECT_FALSE(failure.empty()) << path;
  }
  EXPECT_TRUE(other.requests().empty());
  EXPECT_EQ(OriginOf("HTTP://Host:8080/a/b?c"), "http://host:8080");
  EXPECT_EQ(OriginOf("http://h"), "http://h");
  EXPECT_EQ(OriginOf("no scheme"), "");
}

TEST(HttpClient, BodiesBeyondTheCapAreRefusedAnnouncedOrNot) {
  LoopbackHttpServer server;
  server.serve("/announced", std::string(8192, 'a'));
  server.serve("/chunked", LoopbackHttpServer::Reply{200, std::string(8192, 'c'), "", {}},
               LoopbackHttpServer::Stream{{}, true});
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

TEST(HttpClient, FailuresSayWhy) {
  LoopbackHttpServer server;
  HttpClient http(ShortTimeouts());
  std::string failure;
  EXPECT_FALSE(http.get(server.base() + "/missing", {}, &failure));
  EXPECT_EQ(failure, server.base() + "/missing: HTTP status 404");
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
    if (!inner) inner = http.get(server.base() + "/inner", {});
  });
  EXPECT_EQ(*outer, "outer");
  EXPECT_EQ(*inner, "inner");
}

}  // namespace
}  // namespace velora::platform
