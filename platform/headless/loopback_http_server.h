#pragma once
// A real HTTP server on loopback (cpp-httplib) serving fixed replies by path,
// in a thread of its own for the life of the object: the server of download
// tests and of scripted runs. Any free port; only 127.0.0.1 listens.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velora::platform::headless {

class LoopbackHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    std::string redirectTo;  // with status 302
    std::chrono::milliseconds delay{0};
  };

  LoopbackHttpServer() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      Reply reply;
      {
        std::lock_guard lock(mutex_);
        requests_.push_back(request.path);
        auto found = replies_.find(request.path);
        if (found == replies_.end()) {
          response.status = 404;
          response.set_content("not found", "text/plain");
          return;
        }
        reply = found->second;
      }
      auto until = std::chrono::steady_clock::now() + reply.delay;
      while (!stopping_ && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      response.status = reply.status;
      if (!reply.redirectTo.empty()) response.set_header("Location", reply.redirectTo);
      response.set_content(reply.body, "application/octet-stream");
    });
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~LoopbackHttpServer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
  }

  void serve(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
  }
  void serve(const std::string& path, const std::string& body) {
    serve(path, Reply{200, body, "", {}});
  }

  // "http://127.0.0.1:PORT"
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

  std::vector<std::string> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  std::vector<std::string> requests_;
};

}  // namespace velora::platform::headless
