// InternetConnectivity: whether the game can reach the internet, asked before an offer that needs it.
// One persistent object probes an address with an HTTP GET every few seconds of real time; the
// request runs on a worker thread, so a slow or hanging network never holds up a frame.
#pragma once
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
class HttpRequest;
}  // namespace engine

namespace game {

class InternetConnectivity : public engine::Behaviour {
 public:
  static InternetConnectivity* instance;
  // Overrides the shipped probe address; set to an empty value it turns the probe off.
  static constexpr const char* kAddressVariable = "LARKFIELD_PROBE_URL";
  static constexpr float kProbeInterval = 5;      // seconds of real time between probes
  static constexpr long kProbeTimeoutSeconds = 60;

  InternetConnectivity();
  ~InternetConnectivity() override;

  std::string probeUrl;                      // authored: the page the probe fetches
  engine::Ref<engine::GameObject> overlay;   // the offline overlay, may be unbound
  bool canCheckConnectivity = false;         // the overlay may show while offline
  bool isRoutineRunning = false;             // the probe loop was started
  bool InterNetAvailable = false;            // the last probe's answer; false until the first ends

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;

  void UpateConnectivityCheckStatus(int val);
  bool isInterNetAvailable() const { return InterNetAvailable; }
  // The environment's address when set, else the authored one.
  std::string ProbeAddress() const;
  // A request is on its way (tests: a hanging server keeps it in flight).
  bool ProbeInFlight() const { return request_ != nullptr; }
  int probesStarted() const { return probesStarted_; }

  // No probe object (a bare test scene) counts as connected.
  static bool Available() { return !instance || instance->InterNetAvailable; }

 private:
  void StartProbing();
  void ShowOverlay(bool show);
  engine::Routine CheckInternetConnection();

  std::unique_ptr<engine::HttpRequest> request_;
  int probesStarted_ = 0;
};

}  // namespace game
