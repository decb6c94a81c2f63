// SdkHost: the per-engine home of the service SDK stand-ins, their mode, timed deliveries and call record.
#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/subsystem.h"

namespace engine::sdk {

// Scripted: tests decide every outcome and read the record. Desktop: a player can use the services
// on a computer (ads are a panel, analytics go to a JSON-lines file).
enum class SdkMode { Scripted, Desktop };

struct SdkCall {
  std::string sdk;
  std::string op;
  std::vector<std::string> args;
  double time = 0;  // real seconds since start-up
  bool onMainThread = true;  // false: the caller ran on an SDK thread
};

class MobileAds;
class MediationSdk;
class AnalyticsClient;
class RemoteConfigClient;
class AttributionClient;
class DesktopAdPanel;
class DesktopAdPanelView;

class SdkHost : public Subsystem {
 public:
  SdkHost();
  ~SdkHost() override;

  // The running engine's host, created on first use in the mode set by SetDefaultMode.
  static SdkHost& Get();
  // The mode later hosts start in (Scripted unless the app chooses Desktop).
  static void SetDefaultMode(SdkMode mode);

  SdkMode mode() const { return mode_; }
  void SetMode(SdkMode mode) { mode_ = mode; }

  // Runs `task` on the main thread once `seconds` of real time have passed (0: next frame).
  void After(float seconds, std::function<void()> task);
  // Runs `task` on a worker thread after `seconds`; it must hand its result back via MainThread::Post.
  void OnWorkerAfter(float seconds, std::function<void()> task);

  void Record(std::string sdk, std::string op, std::vector<std::string> args = {});
  const std::vector<SdkCall>& calls() const { return calls_; }
  std::vector<SdkCall> Calls(const std::string& sdk, const std::string& op) const;

  MobileAds& mobileAds() { return *mobileAds_; }
  MediationSdk& mediation() { return *mediation_; }
  AnalyticsClient& analytics() { return *analytics_; }
  RemoteConfigClient& remoteConfig() { return *remoteConfig_; }
  AttributionClient& attribution() { return *attribution_; }

  // The full-screen ad panel of the desktop mode while one is open, and its canvas.
  DesktopAdPanel* activePanel() const { return panel_.get(); }
  DesktopAdPanelView* activePanelView() const { return panelView_.get(); }
  void OpenPanel(std::unique_ptr<DesktopAdPanel> panel);

  void BeginFrame() override;

 private:
  struct Timed {
    double due;
    std::function<void()> task;
  };
  void RunDueTasks(double now);

  SdkMode mode_;
  std::thread::id mainThread_ = std::this_thread::get_id();  // hosts are made on the main thread
  std::vector<Timed> timed_;
  mutable std::mutex callsMutex_;  // a call may be recorded from an SDK thread
  std::vector<SdkCall> calls_;
  std::unique_ptr<DesktopAdPanel> panel_;
  std::unique_ptr<DesktopAdPanelView> panelView_;  // destroyed before its panel
  std::unique_ptr<MobileAds> mobileAds_;
  std::unique_ptr<MediationSdk> mediation_;
  std::unique_ptr<AnalyticsClient> analytics_;
  std::unique_ptr<RemoteConfigClient> remoteConfig_;
  std::unique_ptr<AttributionClient> attribution_;
};

}  // namespace engine::sdk
