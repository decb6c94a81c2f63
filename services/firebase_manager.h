// FirebaseManager: the analytics client wrapper behind every game event and the ad revenue events.
#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/sdk/analytics_client.h"

namespace game {

enum class PluginInitializationStatus { Loading = 0, Loaded = 1, Failed = 2 };

class FirebaseManager : public engine::Behaviour {
 public:
  static FirebaseManager* instance;
  bool isInitialized = false;
  PluginInitializationStatus initializationStatus = PluginInitializationStatus::Loading;

  void Awake() override;
  void OnDestroy() override;

  void InitializeFirebase();
  // Sent only once the client is ready; earlier events are dropped, not queued.
  void CallFirebasEvent(const std::string& eventName);
  void CallAdImpressionEvent(const std::string& eventName, std::vector<engine::sdk::AnalyticsParameter> parameters);
  bool GetFirebaseResponse();

 private:
  void OnDependencyCheck(const engine::sdk::DependencyCheck& check);
  void FailGracefully();
};

}  // namespace game
