// The remote-configuration wrapper: defaults, fetch with one retry, activation and the network choice.
#include "services/remoteconfig.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/singleton.h"
#include "engine/sdk/remote_config_client.h"
#include "engine/sdk/sdk_host.h"
#include "services/ads_mediation_manager.h"

namespace game {

// Chooses the ad network through a chain of asynchronous steps: register a default, fetch,
// activate, read the key and pass its value to the ads manager. Each callback holds a reference to
// the component and goes on only if it still exists. A fetch that completes with a failed status
// is repeated once; after a second failure network 0 is chosen, the same value as the registered
// default.
REGISTER_COMPONENT(Remoteconfig);

Remoteconfig* Remoteconfig::instance = nullptr;

namespace {
constexpr const char* kMediationKey = "mediation";
engine::sdk::RemoteConfigClient& Client() { return engine::sdk::SdkHost::Get().remoteConfig(); }

void SelectAdNetwork(int mediation) {
  if (AdsMediationManager::instance) AdsMediationManager::instance->InitializeMediationAds(mediation);
}
}  // namespace

void Remoteconfig::Awake() {
  if (engine::KeepFirstInstance(instance, this)) engine::DontDestroyOnLoad(gameObject());
}

void Remoteconfig::OnDestroy() { engine::ReleaseInstance(instance, this); }

void Remoteconfig::InitializeRemoteConfig() {
  engine::log::Info("Calling to initialize Remote Configurations!");
  engine::Ref<Remoteconfig> self(this);
  // The fetch starts from this callback, so the key already has 0 to fall back on when values
  // arrive.
  Client().SetDefaultsAsync({{kMediationKey, 0}}, [self] {
    engine::log::Info("RemoteConfig configured and ready!");
    if (self) self->FetchDataAsync();
  });
}

void Remoteconfig::FetchDataAsync() {
  engine::Ref<Remoteconfig> self(this);
  Client().FetchAsync(0, [self](bool completed) {
    if (self) self->FetchComplete(completed);
  });
}

void Remoteconfig::FetchComplete(bool completed) {
  if (!completed) {
    engine::log::Error("Retrieval hasn't finished.");
    return;
  }
  const engine::sdk::ConfigInfo info = Client().Info();
  if (info.lastFetchStatus == engine::sdk::LastFetchStatus::Success) {
    engine::Ref<Remoteconfig> self(this);
    // Fetched values count only once activated, so the key is read in this callback and not
    // straight after the fetch.
    Client().ActivateAsync([self, info] {
      engine::log::Info("Remote data loaded and ready for use. Last fetch time {}.", info.fetchTimeMs);
      if (self) self->OnDataFetched();
    });
    return;
  }
  engine::log::Error("Remote configuration fetch ended with status {}", engine::sdk::ToString(info.lastFetchStatus));
  // fetchData is not cleared again here, so the retry is spent once: the first failure sets it and
  // fetches anew, the next falls through to the default network.
  if (!fetchData) {
    fetchData = true;
    FetchDataAsync();
    return;
  }
  engine::log::Info("Loading Default Ads!");
  SelectAdNetwork(0);
}

void Remoteconfig::OnDataFetched() {
  const int mediation = static_cast<int>(Client().GetLongValue(kMediationKey));
  engine::log::Info("mediation: {}", mediation);
  SelectAdNetwork(mediation);
}

}  // namespace game
