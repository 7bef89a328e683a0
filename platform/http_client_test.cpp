/*
 * Runs HttpClient::get against a TestHttpServer made for each test and checks which replies yield
 * a body. Besides plain statuses and redirects, the tests cover the size limit at its exact edge,
 * the calls of pumpEvents during a wait, and a request made from inside another.
 */
#include "platform/http_client.h"

#include <gtest/gtest.h>

#include "testing/http_server.h"

namespace velora::platform {
namespace {

using namespace std::chrono_literals;
using testing::TestHttpServer;

// Far below the defaults of 10 and 120 seconds, so a hung request ends soon, yet well above the
// 300 ms of the slowest reply that must succeed.
HttpOptions ShortTimeouts() {
  HttpOptions options;
  options.connectTimeout = 2s;
  options.totalTimeout = 5s;
  return options;
}

TEST(HttpClient, TwoHundredRepliesGiveTheirBody) {
  TestHttpServer server;
  // The length is given because the body holds a zero byte, at which a plain C string would end
  // after two bytes.
  server.serve("/Images/a.jpg", std::string("\xFF\xD8\0x", 4));
  server.serve("/empty", "");
  server.serve("/created", TestHttpServer::Reply{201, "made", "", {}});
  server.serve("/moved", TestHttpServer::Reply{302, "", "/Images/a.jpg", {}});
  HttpClient http(ShortTimeouts());
  EXPECT_EQ(*http.get(server.base() + "/Images/a.jpg", {}), std::string("\xFF\xD8\0x", 4));
  // An empty body is still a success: the optional holds "" and is not nullopt.
  EXPECT_EQ(*http.get(server.base() + "/empty", {}), "");
  EXPECT_EQ(*http.get(server.base() + "/created", {}), "made");
  EXPECT_EQ(*http.get(server.base() + "/moved", {}), std::string("\xFF\xD8\0x", 4));
}

TEST(HttpClient, OtherStatusesAndBrokenRequestsFail) {
  TestHttpServer server;
  server.serve("/error", TestHttpServer::Reply{500, "server error page", "", {}});
  server.serve("/gone", TestHttpServer::Reply{410, "gone page", "", {}});
  HttpClient http(ShortTimeouts());
  // The 500 and 410 replies carry a body, which must not reach the caller as if it were the
  // content asked for.
  for (const std::string& url : {server.base() + "/missing", server.base() + "/error",
                          server.base() + "/gone", std::string("not a url"),
                          std::string("http://127.0.0.1:1/nothing-listens")})
    EXPECT_FALSE(http.get(url, {})) << url;
}

TEST(HttpClient, OversizedBodiesFail) {
  TestHttpServer server;
  server.serve("/big", std::string(4096, 'b'));
  HttpOptions options = ShortTimeouts();
  // One byte less than the 4096 served, so the request fails; with the limit at 4096 the same body
  // passes.
  options.maxBodyBytes = 4095;
  EXPECT_FALSE(HttpClient(options).get(server.base() + "/big", {}));
  options.maxBodyBytes = 4096;
  EXPECT_EQ(HttpClient(options).get(server.base() + "/big", {})->size(), 4096u);
}

TEST(HttpClient, EventsRunWhileWaitingAndTheTotalTimeOutEndsTheWait) {
  TestHttpServer server;
  server.serve("/slow", TestHttpServer::Reply{200, "late", "", 300ms});
  server.serve("/stuck", TestHttpServer::Reply{200, "never", "", 30s});
  int pumped = 0;
  HttpClient http(ShortTimeouts());
  EXPECT_EQ(*http.get(server.base() + "/slow", [&] { ++pumped; }), "late");
  // A 300 ms delay with waits of at most 20 ms leaves room for some 15 calls; asking for more than
  // one tolerates a slow machine.
  EXPECT_GT(pumped, 1);

  HttpOptions options = ShortTimeouts();
  // The reply is held back for 30 s, so it is this limit that ends the request.
  options.totalTimeout = 200ms;
  EXPECT_FALSE(HttpClient(options).get(server.base() + "/stuck", [] {}));
}

TEST(HttpClient, ANestedRequestFromTheEventPumpWorks) {
  TestHttpServer server;
  server.serve("/outer", TestHttpServer::Reply{200, "outer", "", 200ms});
  server.serve("/inner", "inner");
  HttpClient http(ShortTimeouts());
  std::optional<std::string> inner;
  auto outer = http.get(server.base() + "/outer", [&] {
    // The pump runs many times during the 200 ms wait; the test of inner stops the nested request
    // from being repeated once it has succeeded.
    if (!inner) inner = http.get(server.base() + "/inner", {});
  });
  EXPECT_EQ(*outer, "outer");
  EXPECT_EQ(*inner, "inner");
}

}  // namespace
}  // namespace velora::platform
