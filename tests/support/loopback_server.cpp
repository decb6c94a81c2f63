// The loopback server's socket loop.
#include "support/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace testing_support {

LoopbackServer::LoopbackServer(std::string body, int delayMs) : body_(std::move(body)), delayMs_(delayMs) {
  fd_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  // The address was bound with port 0, which lets the system pick a free one; this reads back the
  // port chosen for `url()`.
  getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  listen(fd_, 4);
  // Started last, because `Serve` uses the listening socket set up above.
  thread_ = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
  {
    // Setting the flag under the mutex keeps `Serve` from missing the wake-up between testing the
    // flag and falling asleep.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  // Shutting the socket down wakes a thread blocked in `accept`, which then fails and ends
  // `Serve`, so the join can finish.
  shutdown(fd_, SHUT_RDWR);
  close(fd_);
  thread_.join();
}

void LoopbackServer::Serve() {
  while (!stop_) {
    const int client = accept(fd_, nullptr, nullptr);
    if (client < 0) return;
    char request[4096];
    (void)!recv(client, request, sizeof request, 0);
    ++served_;
    {
      std::unique_lock lock(mutex_);
      wake_.wait_for(lock, std::chrono::milliseconds(delayMs_), [this] { return stop_.load(); });
    }
    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                               std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
    // `send` may take only part of the answer, so the loop continues from `sent`. MSG_NOSIGNAL
    // turns a client that hung up into an error instead of a signal.
    for (size_t sent = 0; !stop_ && sent < answer.size();) {
      const ssize_t n = send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    close(client);
  }
}

}  // namespace testing_support
