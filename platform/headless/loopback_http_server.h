#pragma once
// A real HTTP server on loopback (cpp-httplib) serving fixed replies by path,
// in a thread of its own for the life of the object: the server of download
// tests and of scripted runs. Any free port; only 127.0.0.1 listens. A reply
// may also be streamed: stalled part way, trickled, or chunked.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace velora::platform::headless {

class LoopbackHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    std::string redirectTo;              // with status 302
    std::chrono::milliseconds delay{0};  // before the reply, or after stallAfter bytes
  };
  // How a streamed reply's body is sent.
  struct Stream {
    // With a value: the headers and this many bytes of the body are sent at
    // once, the rest after the reply's delay.
    std::optional<std::size_t> stallAfter;
    bool chunked = false;  // without a Content-Length
    // Not 0: the body goes out this many bytes at a time, each after the
    // reply's delay (a trickle).
    std::size_t drip = 0;
  };

  LoopbackHttpServer() {
    // One request per connection ("Connection: close"): a client would keep
    // an idle one open, and the server's stop would wait for it until its
    // keep-alive time ends.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      std::shared_ptr<const Reply> reply;  // not copied: bodies may be large
      std::optional<Stream> stream;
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
        if (auto streamed = streams_.find(request.path); streamed != streams_.end())
          stream = streamed->second;
      }
      if (!stream || (!stream->stallAfter && !stream->drip)) wait(reply->delay);
      response.status = reply->status;
      if (!reply->redirectTo.empty()) response.set_header("Location", reply->redirectTo);
      if (!stream) {
        response.set_content(reply->body, "application/octet-stream");
        return;
      }
      auto provide = [this, reply, stream](size_t offset, httplib::DataSink& sink) {
        const size_t first =
            std::min(stream->stallAfter.value_or(reply->body.size()), reply->body.size());
        size_t end = offset < first ? first : reply->body.size();
        if (offset == first && stream->stallAfter) wait(reply->delay);
        if (stream->drip) {
          wait(reply->delay);
          end = std::min(offset + stream->drip, reply->body.size());
        }
        if (stopping_) return false;
        if (end > offset) sink.write(reply->body.data() + offset, end - offset);
        if (end == reply->body.size() && stream->chunked) sink.done();
        return true;
      };
      if (stream->chunked)
        response.set_chunked_content_provider(
            "application/octet-stream",
            [provide](size_t offset, httplib::DataSink& sink) { return provide(offset, sink); });
      else
        response.set_content_provider(reply->body.size(), "application/octet-stream",
                                      [provide](size_t offset, size_t, httplib::DataSink& sink) {
                                        return provide(offset, sink);
                                      });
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
    replies_[path] = std::make_shared<const Reply>(std::move(reply));
  }
  void serve(const std::string& path, Reply reply, Stream stream) {
    serve(path, std::move(reply));
    std::lock_guard lock(mutex_);
    streams_[path] = stream;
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
  void wait(std::chrono::milliseconds delay) const {
    auto until = std::chrono::steady_clock::now() + delay;
    while (!stopping_ && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const Reply>> replies_;
  std::map<std::string, Stream> streams_;
  std::vector<std::string> requests_;
};

}  // namespace velora::platform::headless
