// The menu scene's service objects, built from the menu scene file's own data.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/scene_loader.h"
#include "services/ads_fixture.h"
#include "services/remoteconfig.h"

using testing_support::AdsTest;
using namespace game;

namespace {

const std::string kMenuScene = std::string(LARKFIELD_SOURCE_DIR) + "/assets/scenes/menu.json";

// The service objects of the menu scene file itself, so that a change there is what the test sees.
std::string MenuServices() {
  // A file that cannot be read or parsed yields an empty scene instead of an exception, which
  // leaves the failure to the test's own assertions. The last argument of parse turns exceptions
  // off, hence the is_discarded check.
  const auto text = engine::files::ReadAll(kMenuScene);
  if (!text) return "{}";
  auto scene = nlohmann::json::parse(*text, nullptr, false);
  if (scene.is_discarded()) return "{}";
  nlohmann::json services = {{"objects", nlohmann::json::array()}};
  // Walks the scene's top-level objects, so the services keep the file's order; an object without
  // a name is passed over, and one nested in another would not be found.
  for (const auto& object : scene["objects"])
    for (const char* name : {"AdsMediationManager", "FirebaseManager", "Remoteconfig", "TenjinManager"})
      if (object.value("name", "") == name) services["objects"].push_back(object);
  return services.dump();
}

TEST_F(AdsTest, MenuSceneDataPlacesEveryServiceWithItsFields) {
  std::string error;
  const std::string services = MenuServices();
  ASSERT_TRUE(engine::BuildSceneFromJson(engine(), "services", services, error)) << error;
  // Pointers that are dereferenced below are asserted; those only checked for presence use EXPECT.
  ASSERT_NE(AdsMediationManager::instance, nullptr);
  EXPECT_FLOAT_EQ(AdsMediationManager::instance->interAdDelayTimer, 30);
  EXPECT_TRUE(AdsMediationManager::instance->displayAdmobBanner);
  EXPECT_EQ(AdsMediationManager::instance->mediationToUse, 1);
  ASSERT_TRUE(AdsMediationManager::instance->maxAds);
  EXPECT_EQ(AdsMediationManager::instance->maxAds->RewardedAdUnitId, "desktop-rewarded");
  EXPECT_NE(FirebaseManager::instance, nullptr);
  EXPECT_NE(Remoteconfig::instance, nullptr);
  ASSERT_NE(TenjinManager::instance, nullptr);
  EXPECT_EQ(TenjinManager::instance->tenjinKey, "") << "no attribution key is built into the game";
  // Lets the built services run, then checks that the ad client was initialized once and not again
  // on the second step.
  Step(2);
  EXPECT_EQ(CallCount("mobile_ads", "Initialize"), 1u);
}

}  // namespace
