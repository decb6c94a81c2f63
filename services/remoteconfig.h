// Remoteconfig: the remote-configuration wrapper whose "mediation" key would choose the ad network.
#pragma once
#include "engine/core/behaviour.h"

namespace game {

class Remoteconfig : public engine::Behaviour {
 public:
  static Remoteconfig* instance;
  bool fetchData = false;  // the one retry after a failed fetch was made

  void Awake() override;
  void OnDestroy() override;

  void InitializeRemoteConfig();
  // A fetch that ignores cached values; it continues with FetchComplete on the main thread.
  void FetchDataAsync();
  void FetchComplete(bool completed);
  void OnDataFetched();
};

}  // namespace game
