// The analytics wrapper: client start-up with its dependency check, and event sending.
#include "services/firebase_manager.h"

#include <exception>

#include "core/game_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/singleton.h"
#include "engine/sdk/sdk_host.h"

namespace game {

// Starts the analytics client and forwards events to it. InitializeFirebase requests a dependency
// check whose answer arrives in OnDependencyCheck; that either sets isInitialized or goes to
// FailGracefully. The event methods test isInitialized themselves, so callers may send at any
// time.
REGISTER_COMPONENT(FirebaseManager);

FirebaseManager* FirebaseManager::instance = nullptr;

namespace {
engine::sdk::AnalyticsClient& Client() { return engine::sdk::SdkHost::Get().analytics(); }
}  // namespace

void FirebaseManager::Awake() {
  if (engine::KeepFirstInstance(instance, this)) engine::DontDestroyOnLoad(gameObject());
}

void FirebaseManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void FirebaseManager::InitializeFirebase() {
  // Only a successful start blocks a repeat; after a failed check another call sets the status
  // back to Loading and tries again.
  if (isInitialized) return;
  initializationStatus = PluginInitializationStatus::Loading;
  try {
    Client().SetLogLevel(engine::sdk::AnalyticsLogLevel::Assert);
    engine::Ref<FirebaseManager> self(this);
    Client().CheckAndFixDependenciesAsync([self](const engine::sdk::DependencyCheck& check) {
      if (self) self->OnDependencyCheck(check);
    });
  } catch (const std::exception& e) {
    engine::log::Error("Exception occured:{}", e.what());
  }
}

void FirebaseManager::OnDependencyCheck(const engine::sdk::DependencyCheck& check) {
  // Tested before the status is used, because a check that did not finish has no result to rely
  // on.
  if (check.faulted || check.cancelled) {
    engine::log::Error("Analytics dependency check did not finish: {}", check.exception);
    FailGracefully();
    return;
  }
  engine::log::Info("Analytics dependency status: {}", engine::sdk::ToString(check.status));
  if (check.status != engine::sdk::DependencyStatus::Available) {
    engine::log::Error("Could not resolve all analytics dependencies: {}", engine::sdk::ToString(check.status));
    FailGracefully();
    return;
  }
  isInitialized = true;
  initializationStatus = PluginInitializationStatus::Loaded;
}

void FirebaseManager::FailGracefully() {
  engine::log::Warning("Analytics is not available; events are dropped");
  initializationStatus = PluginInitializationStatus::Failed;
  // The failure path takes the loading screen down itself; the success path leaves it alone.
  if (GameManager::instance) GameManager::instance->EnableLoadingScreen(false, "");
}

void FirebaseManager::CallFirebasEvent(const std::string& eventName) {
  if (!isInitialized) return;
  // The one parameter is named after the event: "level_start" is sent with "level_start_prm" set
  // to 1.
  Client().LogEvent(eventName, {{eventName + "_prm", int64_t{1}}});
}

void FirebaseManager::CallAdImpressionEvent(const std::string& eventName,
                                            std::vector<engine::sdk::AnalyticsParameter> parameters) {
  if (!isInitialized) return;
  Client().LogEvent(eventName, std::move(parameters));
}

// True means that the check has ended, well or badly, not that events can be sent; isInitialized
// tells that. It is also false before InitializeFirebase is called, since Loading is the initial
// status.
bool FirebaseManager::GetFirebaseResponse() { return initializationStatus != PluginInitializationStatus::Loading; }

}  // namespace game
