// The connectivity probe loop: one request at a time, its answer kept until the next one ends.
#include "services/internet_connectivity.h"

#include <cstdlib>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "engine/platform/http_request.h"

namespace game {

namespace {
// The probe only needs to know that an answer came; a page is never this large.
constexpr size_t kMaxProbeBytes = 1 << 20;
}  // namespace

InternetConnectivity* InternetConnectivity::instance = nullptr;
REGISTER_COMPONENT(InternetConnectivity);

InternetConnectivity::InternetConnectivity() = default;
InternetConnectivity::~InternetConnectivity() = default;

void InternetConnectivity::ReadFields(engine::FieldReader& f) { f("probeUrl", probeUrl)("overlay", overlay); }

void InternetConnectivity::Awake() {
  if (!engine::KeepFirstInstance(instance, this)) return;
  engine::DontDestroyOnLoad(gameObject());
  canCheckConnectivity = false;
  InterNetAvailable = false;
  ShowOverlay(false);
  StartProbing();
}

void InternetConnectivity::OnDestroy() {
  request_.reset();  // cancels a request in flight and joins its thread
  engine::ReleaseInstance(instance, this);
}

std::string InternetConnectivity::ProbeAddress() const {
  if (const char* address = std::getenv(kAddressVariable)) return address;
  return probeUrl;
}

void InternetConnectivity::UpateConnectivityCheckStatus(int val) {
  canCheckConnectivity = val == 1;
  if (!canCheckConnectivity) ShowOverlay(false);
  else if (!isRoutineRunning) StartProbing();
}

void InternetConnectivity::ShowOverlay(bool show) {
  if (overlay) overlay->SetActive(show);
}

void InternetConnectivity::StartProbing() {
  if (ProbeAddress().empty()) {
    // A build or test run without a probe address cannot tell; it plays as if connected.
    engine::log::Info("No connectivity probe address; the game counts itself online");
    InterNetAvailable = true;
    return;
  }
  isRoutineRunning = true;
  StartRoutine(CheckInternetConnection());
}

engine::Routine InternetConnectivity::CheckInternetConnection() {
  while (true) {
    const std::string address = ProbeAddress();
    request_ = std::make_unique<engine::HttpRequest>(address, kProbeTimeoutSeconds, kMaxProbeBytes);
    ++probesStarted_;
    co_await engine::WaitUntil{[this] { return !request_ || request_->done(); }};
    if (!request_) co_return;
    const bool result = request_->result().ok;
    if (!result && InterNetAvailable)
      engine::log::Info("Connectivity probe of {} failed: {}", address, request_->result().error);
    request_.reset();
    InterNetAvailable = result;
    ShowOverlay(canCheckConnectivity && !result);
    co_await engine::WaitRealtime{kProbeInterval};
  }
}

}  // namespace game
