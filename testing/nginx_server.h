#pragma once
// For tests: a real nginx on loopback, the test's own process with its own
// configuration and prefix in a temporary folder, on free ports of
// 127.0.0.1, stopped (and, when it does not stop, killed) when the object
// goes. It serves one folder over HTTP (gzip on; names holding "slow" at
// 8 KiB/s and uncompressed) and over HTTPS with HTTP/2: with a certificate
// for 127.0.0.1 from an authority the test makes (caFile), one for another
// host name from the same authority, and a self-signed one. Every reply is
// logged (log()).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/temp_folder.h"

extern char** environ;

namespace velora::testing {

class NginxServer {
 public:
  // One reply of the access log.
  struct Reply {
    std::string uri;
    int status = 0;
    std::string connection;  // nginx's serial number of the connection
    std::string protocol;    // "HTTP/1.1", "HTTP/2.0"
    std::string encoding;    // Content-Encoding sent, "-" for none
    long bodyBytes = 0;      // bytes of the body sent
    int port = 0;
  };

  static constexpr const char* kBinary = "/usr/sbin/nginx";

  explicit NginxServer(const std::filesystem::path& documentRoot) : root_(documentRoot) {
    makeCertificates();
    for (int attempt = 0; attempt < 3 && pid_ <= 0; ++attempt) start();
  }
  ~NginxServer() { stop(); }
  NginxServer(const NginxServer&) = delete;
  NginxServer& operator=(const NginxServer&) = delete;

  bool running() const { return pid_ > 0; }
  std::string http() const { return Base("http", ports_[0]); }
  std::string https() const { return Base("https", ports_[1]); }
  std::string wrongName() const { return Base("https", ports_[2]); }
  std::string selfSigned() const { return Base("https", ports_[3]); }
  std::string caFile() const { return (prefix_.path() / "ca.pem").string(); }
  // What happened at start-up when it did not start.
  std::string errors() const { return Slurp(prefix_.path() / "error.log"); }

  std::vector<Reply> log() const {
    std::vector<Reply> replies;
    std::istringstream lines(Slurp(prefix_.path() / "access.log"));
    for (std::string line; std::getline(lines, line);) {
      std::istringstream fields(line);
      Reply reply;
      if (fields >> reply.uri >> reply.status >> reply.connection >> reply.protocol >>
          reply.encoding >> reply.bodyBytes >> reply.port)
        replies.push_back(reply);
    }
    return replies;
  }
  // The replies for one path, in order. nginx logs a reply once it has sent
  // it, so the client may have it a moment before its line: with atLeast,
  // waits (up to 5 s) for that many lines.
  std::vector<Reply> log(const std::string& uri, size_t atLeast = 0) const {
    std::vector<Reply> replies;
    for (int waited = 0;; waited += 20) {
      replies.clear();
      for (const Reply& reply : log())
        if (reply.uri == uri) replies.push_back(reply);
      if (replies.size() >= atLeast || waited >= 5000) return replies;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

 private:
  static std::string Base(const char* scheme, int port) {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port);
  }
  static std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // An authority, a certificate for 127.0.0.1 and one for another name from
  // it, and a self-signed one (EC keys: quick to make).
  void makeCertificates() {
    const std::filesystem::path script = prefix_.path() / "certificates.sh";
    std::ofstream(script) << R"sh(set -e
cd "$(dirname "$0")"
key="-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes"
openssl req -x509 $key -keyout ca.key -out ca.pem -days 2 -subj "/CN=Velora Test School CA" \
  -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign
issue() {  # NAME SUBJECT-ALT-NAME
  openssl req $key -keyout "$1.key" -out "$1.csr" -subj "/CN=$1"
  printf 'subjectAltName=%s\n' "$2" > "$1.ext"
  openssl x509 -req -in "$1.csr" -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 \
    -extfile "$1.ext" -out "$1.pem"
}
issue good IP:127.0.0.1
issue other DNS:other.school.example
openssl req -x509 $key -keyout self.key -out self.pem -days 2 -subj "/CN=127.0.0.1" \
  -addext subjectAltName=IP:127.0.0.1
)sh";
    const std::string command = "bash '" + script.string() + "' >'" +
                                (prefix_.path() / "certificates.log").string() + "' 2>&1";
    certificatesMade_ = std::system(command.c_str()) == 0;
  }

  // Four ports nobody listens on now (held together so that they differ).
  static std::array<int, 4> FreePorts() {
    std::array<int, 4> sockets{}, ports{};
    for (size_t i = 0; i < sockets.size(); ++i) {
      sockets[i] = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      socklen_t length = sizeof address;
      ::bind(sockets[i], reinterpret_cast<sockaddr*>(&address), sizeof address);
      ::getsockname(sockets[i], reinterpret_cast<sockaddr*>(&address), &length);
      ports[i] = ntohs(address.sin_port);
    }
    for (int socket : sockets) ::close(socket);
    return ports;
  }

  static bool Answers(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return ok;
  }

  void writeConfiguration() const {
    constexpr char kSlow[] = "    location ~ slow { limit_rate 8k; gzip off; }";
    const std::string prefix = prefix_.path().string() + "/";
    std::ofstream conf(prefix_.path() / "nginx.conf");
    conf << "daemon off;\nmaster_process off;\npid " << prefix << "nginx.pid;\n"
         << "error_log " << prefix << "error.log warn;\n"
         << "events { worker_connections 1024; }\n"
         << "http {\n"
         << "  types { text/html htm html; image/jpeg jpg; audio/wav wav; }\n"
         << "  default_type application/octet-stream;\n"
         << "  log_format velora '$uri $status $connection $server_protocol "
            "$sent_http_content_encoding $body_bytes_sent $server_port';\n"
         << "  access_log " << prefix << "access.log velora;\n";
    for (const char* temp : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
      conf << "  " << temp << "_temp_path " << prefix << temp << ";\n";
    conf << "  gzip on;\n  gzip_types *;\n  gzip_min_length 64;\n"
         << "  root " << root_.string() << ";\n"
         << "  server { listen 127.0.0.1:" << ports_[0] << ";\n"
         << kSlow << " }\n";
    const char* certificates[] = {"good", "good", "other", "self"};
    for (size_t i = 1; i < ports_.size(); ++i) {
      conf << "  server { listen 127.0.0.1:" << ports_[i] << " ssl http2;\n"
           << "    ssl_certificate " << prefix << certificates[i] << ".pem;\n"
           << "    ssl_certificate_key " << prefix << certificates[i] << ".key;\n"
           << kSlow << " }\n";
    }
    conf << "}\n";
  }

  void start() {
    if (!certificatesMade_) return;
    ports_ = FreePorts();
    writeConfiguration();
    const std::string prefix = prefix_.path().string() + "/";
    const std::string conf = prefix + "nginx.conf";
    const std::string errors = prefix + "error.log";
    std::vector<std::string> args = {kBinary, "-p", prefix, "-c", conf, "-e", errors};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, kBinary, nullptr, nullptr, argv.data(), environ) != 0) return;
    using Clock = std::chrono::steady_clock;
    for (const auto until = Clock::now() + std::chrono::seconds(10); Clock::now() < until;) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) return;  // it ended: another port, again
      bool all = true;
      for (int port : ports_) all = all && Answers(port);
      if (all) {
        pid_ = pid;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }

  void stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    using Clock = std::chrono::steady_clock;
    for (const auto until = Clock::now() + std::chrono::seconds(5); Clock::now() < until;) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = 0;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

  TempFolder prefix_;
  std::filesystem::path root_;
  bool certificatesMade_ = false;
  std::array<int, 4> ports_{};
  pid_t pid_ = 0;
};

}  // namespace velora::testing
