// The libcurl side of HttpRequest: a capped write callback and a progress callback that cancels.
#include "engine/platform/http_request.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {

namespace {

// Runs one download on a worker thread and publishes its outcome once. The constructor starts the
// thread, and Run performs the transfer with a Transfer on its own stack that both callbacks reach
// through their user pointer. The destructor signals through cancelled_, which OnProgress polls,
// and then joins.
struct Transfer {
  std::string body;
  size_t maxBytes;
  bool tooLarge = false;
  const std::atomic<bool>* cancelled;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // Checked before appending, so body never exceeds the cap: with maxBytes 1000 and 900 held, 100
  // more fit but 200 abort.
  if (t->body.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->body.append(data, n);
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A nonzero return makes libcurl abort the transfer.
  return static_cast<Transfer*>(user)->cancelled->load() ? 1 : 0;
}

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpRequest::HttpRequest(std::string url, long timeoutSeconds, size_t maxBytes) {
  // Global set-up finishes before the worker can touch libcurl.
  InitCurlOnce();
  worker_ = std::thread([this, u = std::move(url), timeoutSeconds, maxBytes]() mutable {
    Run(std::move(u), timeoutSeconds, maxBytes);
  });
}

HttpRequest::~HttpRequest() {
  cancelled_ = true;
  if (worker_.joinable()) worker_.join();
}

void HttpRequest::Run(std::string url, long timeoutSeconds, size_t maxBytes) {
  Transfer t{{}, maxBytes, false, &cancelled_};
  Result r;
  if (CURL* curl = curl_easy_init()) {
    char message[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    // Statuses of 400 and above become errors instead of bodies.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // Keeps libcurl from using signals for timeouts, which is unsuitable in a threaded program.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    // Without this libcurl never calls OnProgress.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    // Tested first because the abort from OnData also makes code an error, with a less useful
    // message.
    if (t.tooLarge) {
      r.error = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
      r.error = message[0] ? message : curl_easy_strerror(code);
    } else {
      r.ok = true;
      r.body = std::move(t.body);
    }
    curl_easy_cleanup(curl);
  } else {
    r.error = "libcurl could not start a request";
  }
  result_ = std::move(r);
  // The release store pairs with the acquire in done(), so a reader that sees true also sees the
  // finished result_.
  done_.store(true, std::memory_order_release);
}

}  // namespace engine
