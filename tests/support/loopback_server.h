// LoopbackServer: a small HTTP server on 127.0.0.1 that answers every connection with one fixed
// response from its own thread, optionally after a delay (a slow or hanging network).
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class LoopbackServer {
 public:
  explicit LoopbackServer(std::string body, int delayMs = 0);
  // Stops at once, also in the middle of a delay.
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Requests received so far.
  int served() const { return served_; }
  std::string url(const std::string& path = "/sheet.tsv") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void Serve();

  std::string body_;
  int delayMs_;
  std::atomic<int> served_{0};
  int fd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread thread_;
};

}  // namespace testing_support
