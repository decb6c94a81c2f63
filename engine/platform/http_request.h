// HttpRequest: one HTTP GET run by libcurl on a worker thread; the main thread polls for its answer.
#pragma once
#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

namespace engine {

class HttpRequest {
 public:
  struct Result {
    bool ok = false;
    long status = 0;      // the HTTP status code, 0 when none was received
    std::string body;     // empty unless ok
    std::string error;    // why it failed, empty when ok
  };

  // Starts the request at once. An answer longer than maxBytes is cut off and counts as a failure.
  HttpRequest(std::string url, long timeoutSeconds, size_t maxBytes);
  // Cancels a request still running and waits for its thread.
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  bool done() const { return done_.load(std::memory_order_acquire); }
  // Valid once done().
  const Result& result() const { return result_; }

 private:
  void Run(std::string url, long timeoutSeconds, size_t maxBytes);

  Result result_;
  std::atomic<bool> done_{false};
  std::atomic<bool> cancelled_{false};
  std::thread worker_;
};

}  // namespace engine
