// TutorialSavable: the tutorial's record saved under "TutorialData" (area flags and done tasks).
#pragma once
#include <string>
#include <vector>

namespace game {

struct TutorialSavableArea {
  static constexpr const char* kClassName = "TutorialSavableArea";
  std::string areaId;
  bool isTutorialCompleted = false;
  bool canShowAreaTutorial = false;
  std::vector<std::string> taskIds;
  template <class V>
  void Describe(V& v) {
    v("areaId", areaId);
    v("isTutorialCompleted", isTutorialCompleted);
    v("canShowAreaTutorial", canShowAreaTutorial);
    v("taskIds", taskIds);
  }
};

struct TutorialSavable {
  static constexpr const char* kClassName = "TutorialSavable";
  static constexpr const char* kKey = "TutorialData";  // the key its file is saved under
  int tutorialBuildIndex = 2;
  std::vector<TutorialSavableArea> areas;
  template <class V>
  void Describe(V& v) {
    v("tutorialBuildIndex", tutorialBuildIndex);
    v("areas", areas);
  }
};

}  // namespace game
