// TheifManager (thief manager; the name is kept as the game's interfaces spell it): times robberies
// while the bank is open, runs the robbery clock, creates the thieves and holds what they stole.
#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/template_ref.h"

namespace engine {
class GameObject;
class AudioSource;
}  // namespace engine

namespace game {

class GuardController;
class Theifcontroller;

enum class TheftLevel { TheftLevel1 = 0, TheftLevel2 = 1, TheftLevel3 = 2 };

class TheifManager : public engine::Behaviour {
 public:
  static TheifManager* instance;
  static constexpr const char* kIntroPref = "showtheifintro";
  static constexpr float kRecoverButtonSeconds = 15;
  static constexpr int kLowCash = 50;

  TheftLevel theftLevel = TheftLevel::TheftLevel1;
  std::vector<engine::Ref<Theifcontroller>> totalThiefsSpawned;
  std::vector<engine::TemplateRef> avlTheifs;
  std::vector<engine::Ref<engine::GameObject>> ThiefSpawnPoints;
  std::vector<engine::Ref<engine::GameObject>> RobPoints;
  std::vector<engine::Ref<engine::GameObject>> exitPoints;
  std::vector<engine::Ref<engine::GameObject>> freeRoomPoints;
  float robberyDuration = 120;
  float theifSpawnTimer = 300;  // authored
  int theifCount = 1;
  float theftPercentagePerTheif = 0;
  int totalRobberyAmount = 0;
  bool theifPaused = false;
  bool startRobberyTimer = false;
  float totalTheftAmount = 0;
  float initialSpawnTimer = 0;
  float initialRobberyTime = 0;
  std::vector<int> usedRobPointIndexes;
  bool isInitilized = false;
  engine::Ref<engine::AudioSource> alarm;  // the manager's own audio source

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void InitilizeTheifManager();
  void UpdatedTheftLevel();
  float GetSpawnTimer();
  void RobberyBtnPressed();
  void EndRobbery();
  float GetTheftPercentage();
  void SpawnThief(const engine::TemplateRef& theifToSpawn, engine::GameObject* spawnPoint);
  void UpdateGuardCount();
  void AssigntoGuard();
  void AssignTheifToGuard(GuardController* _gurad, float closestDistance);
  engine::GameObject* GetRandomRobPoint() const;
  bool CanSpawnThief(const std::vector<engine::Ref<engine::GameObject>>& points) const;
  const std::vector<engine::Ref<engine::GameObject>>& GetRobPoints() const { return RobPoints; }
  const std::vector<engine::Ref<engine::GameObject>>& GetExitPoints() const { return exitPoints; }
  const std::vector<engine::Ref<engine::GameObject>>& GetFreeRoamPoints() const { return freeRoomPoints; }
  void CheckThiefInstructionPanel();
  void HideThiefInstructionPanel();
  void ShowRecoverMoneyBtn();
  void HideRecoverMoneyBtn();
  void ShowBtnWithDelay() {}
  void TheftMoneyRecoverSuccess();

  // Live thieves (the list drops those already removed).
  int LiveThieves() const;
  // The spawn-timer rule: the authored countdown, shorter at the higher theft levels.
  float SpawnTimerFor(TheftLevel level) const;
  // The robbery clock as the HUD writes it: "{0:00} : {1:00}".
  static std::string ClockText(float remainingSeconds);

 private:
  engine::Routine StartRobbery();
  void CountDown();
  void RunClock();
  // The thief-free robbery's own bound: a thief that never reaches an exit is taken off the
  // premises after the clock plus this, so every robbery ends.
  static constexpr float kOverrunSeconds = 60;
  float overrun_ = 0;
  // What the thieves that got away took in this robbery, paid back at most once.
  bool recoverPaid_ = false;
};

}  // namespace game
