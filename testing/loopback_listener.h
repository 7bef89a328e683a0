#pragma once
// For tests that prove nothing leaves: a TCP and a UDP socket on 127.0.0.1,
// on ports the system picks, that count every connection and datagram that
// reaches them. Polled from the test's own loop (no thread); both sockets
// close with the object.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace velora::testing {

class LoopbackListener {
 public:
  LoopbackListener() : tcp_(Open(SOCK_STREAM, tcpPort_)), udp_(Open(SOCK_DGRAM, udpPort_)) {
    if (tcp_ >= 0) ::listen(tcp_, 16);
  }
  ~LoopbackListener() {
    for (int socket : {tcp_, udp_})
      if (socket >= 0) ::close(socket);
  }
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  bool ok() const { return tcp_ >= 0 && udp_ >= 0; }
  int tcpPort() const { return tcpPort_; }
  int udpPort() const { return udpPort_; }

  // Takes what has arrived: connections are accepted, read and closed.
  void poll() {
    for (int client; (client = ::accept4(tcp_, nullptr, nullptr, SOCK_NONBLOCK)) >= 0;) {
      ++contacts_;
      char buffer[4096];
      ::usleep(20000);  // what the client sends first
      for (ssize_t n; (n = ::recv(client, buffer, sizeof buffer, 0)) > 0;)
        received_.append(buffer, n);
      ::close(client);
    }
    char datagram[2048];
    for (ssize_t n; (n = ::recv(udp_, datagram, sizeof datagram, 0)) >= 0;) {
      ++contacts_;
      received_.append(datagram, static_cast<size_t>(n));
    }
  }

  // Connections and datagrams so far, and the bytes they brought.
  int contacts() const { return contacts_; }
  const std::string& received() const { return received_; }

 private:
  static int Open(int type, int& port) {
    const int socket = ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ::close(socket);
      return -1;
    }
    port = ntohs(address.sin_port);
    return socket;
  }

  int tcpPort_ = 0;
  int udpPort_ = 0;
  int tcp_;
  int udp_;
  int contacts_ = 0;
  std::string received_;
};

}  // namespace velora::testing
