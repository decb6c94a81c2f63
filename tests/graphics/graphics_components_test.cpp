// Graphics components as scene data, particle bursts, quality levels and device facts.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/outline.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/quality_settings.h"
#include "engine/graphics/system_info.h"
#include "support/engine_test.h"

namespace {

using testing_support::EngineTest;

// Checks graphics components by loading them from scene JSON, or by adding them to a live engine
// and stepping it, and checks quality levels and device facts through static calls. The fixture's
// loader returns the error text, so an empty string means the scene was built. The last two tests
// need no engine, but they change static state that outlives them, so each ends by setting it
// again for whatever runs next in the same process.
class GraphicsComponentsTest : public EngineTest {
 protected:
  std::string Load(const std::string& json) {
    std::string error;
    engine::BuildSceneFromJson(engine(), "test.json", json, error);
    return error;
  }
};

TEST_F(GraphicsComponentsTest, MeshRendererAndOutlineReadTheirFields) {
  // The load has to succeed first, because the object and components looked up below are
  // dereferenced without a null check.
  ASSERT_EQ(Load(R"({"objects": [{"name": "Till", "scale": [2, 1, 1], "components": [
      {"type": "MeshRenderer", "shape": "cylinder", "size": [1, 0.5, 1], "offset": [0, 1, 0],
       "material": {"color": [1, 0, 0, 1], "texture": "textures/wood.png", "tiling": [2, 2]}},
      {"type": "Outline", "outlineColor": [0, 1, 0, 1], "outlineWidth": 0.05}]}]})"),
            "");
  auto* till = engine().Find("Till");
  auto* mesh = till->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(mesh->shape, engine::MeshShape::Cylinder);
  EXPECT_EQ(mesh->material.color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(mesh->material.texture, "textures/wood.png");
  EXPECT_EQ(mesh->material.tiling, engine::Vec2(2, 2));
  // The offset is in the object's space (scaled), the size stretches the shape.
  const engine::Vec3 top = mesh->ModelMatrix() * engine::Vec4(0, 1, 0, 1);
  // On y, the shape's top at 1 is stretched by size 0.5 to 0.5, the offset adds 1, and the
  // object's y scale of 1 leaves 1.5. The x scale of 2 has no effect since x is 0.
  EXPECT_NEAR(glm::distance(top, engine::Vec3(0, 1.5f, 0)), 0, 1e-5f);
  EXPECT_FLOAT_EQ(till->GetComponent<engine::Outline>()->outlineWidth, 0.05f);
}

TEST_F(GraphicsComponentsTest, UnknownShapeFailsTheLoadNamingTheField) {
  const std::string error = Load(R"({"objects": [{"name": "Pot", "components": [{"type": "MeshRenderer", "shape": "teapot"}]}]})");
  EXPECT_NE(error.find("shape: unknown shape 'teapot'"), std::string::npos) << error;
}

TEST_F(GraphicsComponentsTest, ParticleBurstsLiveTheirLifetimeAndFreezeWhenPaused) {
  auto* fx = engine().CreateObject("Sparks")->AddComponent<engine::ParticleSystem>();
  fx->burstCount = 12;
  fx->startLifetime = 0.5f;
  Step(1);
  EXPECT_FALSE(fx->isPlaying());
  fx->Play();
  // No frame passes between Play and this check, so the burst has to be emitted inside Play
  // itself.
  EXPECT_EQ(fx->particles().size(), 12u);
  EXPECT_TRUE(fx->isPlaying());
  const engine::Vec3 start = fx->particles()[0].position;
  engine().time().SetTimeScale(0);
  Step(10);
  // Exact equality is right here: at time scale 0 ten frames must not move a particle at all.
  EXPECT_EQ(fx->particles()[0].position, start);
  engine().time().SetTimeScale(1);
  Step(5);
  EXPECT_NE(fx->particles()[0].position, start);
  // With the 5 frames already run, this goes past the 0.5 s lifetime, so all 12 particles are
  // gone.
  StepSeconds(0.5);
  EXPECT_TRUE(fx->particles().empty());
  StepSeconds(0.6);
  EXPECT_FALSE(fx->isPlaying()) << "a single burst ends once its duration has passed";
}

TEST_F(GraphicsComponentsTest, LoopingParticlesBurstAgainUntilStopped) {
  auto* fx = engine().CreateObject("Fountain")->AddComponent<engine::ParticleSystem>();
  fx->looping = true;
  fx->duration = 0.25f;
  // The lifetime is shorter than the 0.25 s duration, so one burst has died before the next. That
  // is why no more than 5 particles may be alive after several loops.
  fx->startLifetime = 0.1f;
  fx->burstCount = 5;
  fx->Play();
  StepSeconds(1.2);
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_LE(fx->particles().size(), 5u);
  fx->Stop();
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_TRUE(fx->particles().empty());
}

TEST(QualitySettingsTest, ThreeLevelsAndOutOfRangeIsClampedWithAWarning) {
  EXPECT_EQ(engine::QualitySettings::names().size(), 3u);
  engine::QualitySettings::SetQualityLevel(engine::QualitySettings::kLow);
  const int lowSegments = engine::QualitySettings::CurveSegments();
  engine::LogCapture log;
  // A level above the top one is clamped to kHigh, not refused, so the segment count has to rise
  // above the one read at kLow.
  engine::QualitySettings::SetQualityLevel(7);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), engine::QualitySettings::kHigh);
  EXPECT_GT(engine::QualitySettings::CurveSegments(), lowSegments);
  EXPECT_TRUE(log.Contains("Quality level 7 does not exist"));
  engine::QualitySettings::SetQualityLevel(0);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), engine::QualitySettings::kLow);
  engine::QualitySettings::SetQualityLevel(engine::QualitySettings::kHigh);
}

TEST(SystemInfoTest, ReportsMemoryAndTheGraphicsDevice) {
  EXPECT_GT(engine::SystemInfo::systemMemorySize(), 0);
  engine::SystemInfo::SetSystemMemoryForTesting(3000);
  engine::SystemInfo::SetGraphicsDevice("Test GPU", engine::GraphicsDeviceType::OpenGLES3, 0);
  EXPECT_EQ(engine::SystemInfo::systemMemorySize(), 3000);
  // A device that reports 0 memory gets half the system's: 3000 / 2 = 1500. The 256 reported
  // further down is taken as it is.
  EXPECT_EQ(engine::SystemInfo::graphicsMemorySize(), 1500) << "shared memory: half the system's";
  engine::SystemInfo::SetGraphicsDevice("Old GPU", engine::GraphicsDeviceType::OpenGLES2, 256);
  EXPECT_EQ(engine::SystemInfo::graphicsMemorySize(), 256);
  EXPECT_EQ(engine::SystemInfo::graphicsDeviceName(), "Old GPU");
  engine::SystemInfo::SetSystemMemoryForTesting(0);
  engine::SystemInfo::SetGraphicsDevice("Null Device", engine::GraphicsDeviceType::Null, 0);
}

}  // namespace
