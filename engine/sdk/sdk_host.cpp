// The SDK host: creation on first use, timed deliveries, worker threads and the call record.
#include "engine/sdk/sdk_host.h"

#include <algorithm>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/sdk/analytics_client.h"
#include "engine/sdk/attribution_client.h"
#include "engine/sdk/desktop_ad_panel.h"
#include "engine/sdk/desktop_ad_panel_view.h"
#include "engine/sdk/mediation_sdk.h"
#include "engine/sdk/mobile_ads.h"
#include "engine/sdk/remote_config_client.h"

namespace engine::sdk {

namespace {
SdkMode gDefaultMode = SdkMode::Scripted;
}

SdkHost::SdkHost()
    : mode_(gDefaultMode),
      mobileAds_(std::make_unique<MobileAds>(*this)),
      mediation_(std::make_unique<MediationSdk>(*this)),
      analytics_(std::make_unique<AnalyticsClient>(*this)),
      remoteConfig_(std::make_unique<RemoteConfigClient>(*this)),
      attribution_(std::make_unique<AttributionClient>(*this)) {}

SdkHost::~SdkHost() = default;

SdkHost& SdkHost::Get() {
  Engine& engine = Engine::Get();
  if (auto* host = engine.GetSubsystem<SdkHost>()) return *host;
  InputSystem::Of(engine);  // first, so each frame's keys are known when the ad panel reads them
  return *static_cast<SdkHost*>(engine.AddSubsystem(std::make_unique<SdkHost>()));
}

void SdkHost::SetDefaultMode(SdkMode mode) { gDefaultMode = mode; }

void SdkHost::After(float seconds, std::function<void()> task) {
  if (!task) return;
  timed_.push_back({Engine::Get().time().unscaledTime() + seconds, std::move(task)});
}

void SdkHost::OnWorkerAfter(float seconds, std::function<void()> task) {
  After(seconds, [task = std::move(task)] {
    // The worker finishes before the frame goes on, so runs stay reproducible; its result
    // still reaches the game only through the main-thread queue.
    std::thread worker(task);
    worker.join();
  });
}

void SdkHost::Record(std::string sdk, std::string op, std::vector<std::string> args) {
  // Only the main thread reaches the engine's clock; a call from elsewhere is recorded without it.
  const bool onMain = std::this_thread::get_id() == mainThread_;
  const double time = onMain ? Engine::Get().time().unscaledTime() : -1;
  std::lock_guard lock(callsMutex_);
  calls_.push_back({std::move(sdk), std::move(op), std::move(args), time, onMain});
}

std::vector<SdkCall> SdkHost::Calls(const std::string& sdk, const std::string& op) const {
  std::vector<SdkCall> out;
  std::lock_guard lock(callsMutex_);
  std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
               [&](const SdkCall& c) { return c.sdk == sdk && c.op == op; });
  return out;
}

void SdkHost::OpenPanel(std::unique_ptr<DesktopAdPanel> panel) {
  panelView_.reset();
  panel_ = std::move(panel);
  panelView_ = std::make_unique<DesktopAdPanelView>(*panel_);
}

void SdkHost::BeginFrame() {
  const Time& time = Engine::Get().time();
  if (panel_) {
    // Escape (Android's back) closes the ad as its X does, and goes no further: the game must not
    // also pause behind it.
    if (InputSystem& input = InputSystem::Of(Engine::Get()); input.GetKeyDown(Key::Escape)) {
      input.ConsumeKeyDown(Key::Escape);
      panel_->Close();
    }
    panel_->Tick(time.unscaledDeltaTime());
    panelView_->Refresh();
    if (panel_->isClosed()) {
      panelView_.reset();
      panel_.reset();
    }
  }
  RunDueTasks(time.unscaledTime());
}

void SdkHost::RunDueTasks(double now) {
  // Tasks may schedule more; those wait for a later frame.
  std::vector<Timed> due;
  auto split = std::stable_partition(timed_.begin(), timed_.end(), [now](const Timed& t) { return t.due > now; });
  std::move(split, timed_.end(), std::back_inserter(due));
  timed_.erase(split, timed_.end());
  std::stable_sort(due.begin(), due.end(), [](const Timed& a, const Timed& b) { return a.due < b.due; });
  for (auto& t : due) {
    try {
      t.task();
    } catch (const std::exception& e) {
      log::Error("SDK delivery threw: {}", e.what());
    }
  }
}

}  // namespace engine::sdk
