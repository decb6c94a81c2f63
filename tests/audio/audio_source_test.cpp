// Playback state of audio sources on OpenAL's null device: play, stop, loops, overlapping
// one-shots, a clip shorter than a frame and the linear fall-off.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "audio/wav_fixture.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene_loader.h"
#include "support/engine_test.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// Drives an AudioSource on a silent audio system, using a fixture with a listener, a speaker and a
// clip a tenth of a second long. The playback tests advance the engine by frames and compare two
// views: whether the source says it is playing, and how many voices are mirrored to the output.
// The fall-off test calls GainAt directly, and the scene test builds its sources from JSON with
// its own data folder.
class AudioSourceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The engine takes ownership of the system; audio_ only borrows it for the checks.
    audio_ = static_cast<engine::AudioSystem*>(
        engine().AddSubsystem(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Output::Silent)));
    // A tenth of a second of sound.
    clip_ = AudioClip::Decode(testing_support::MakeWav(1, 8000, 16, 800), "tenth.wav");
    auto* listenerObject = engine().CreateObject("Camera");
    listenerObject->AddComponent<engine::AudioListener>();
    source_ = engine().CreateObject("Speaker")->AddComponent<AudioSource>();
    source_->clip = clip_;
    Step(1);
  }

  engine::AudioSystem* audio_ = nullptr;
  std::shared_ptr<AudioClip> clip_;
  AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, PlaysOnTheNullDeviceUntilTheClipEnds) {
  ASSERT_TRUE(audio_->hasDevice()) << "OpenAL's null device should open without sound hardware";
  source_->Play();
  Step(1);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_EQ(audio_->mirroredVoices(), 1);
  // 0.12 s is just past the clip's 0.1 s, so the voice has to have ended by itself, with no call
  // to Stop.
  StepSeconds(0.12);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(audio_->mirroredVoices(), 0);
}

// A frame slower than a click (a loaded phone, software drawing) still hands the click to the
// output, from its start, before its time runs out.
TEST_F(AudioSourceTest, AClipShorterThanASlowFrameIsStillPlayed) {
  source_->PlayOneShot(clip_);
  // A 0.25 s frame is longer than the whole clip, so a voice timed out in its first frame would
  // never reach the output. The second frame is the one that ends it.
  engine().Frame(0.25);
  EXPECT_EQ(audio_->mirroredVoices(), 1) << "the click reached the output";
  engine().Frame(0.25);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(audio_->mirroredVoices(), 0);
}

// Play replaces the source's own voice, while each PlayOneShot adds another: two plays and two
// one-shots leave three voices, not four. The steps between must stay within the clip's tenth of a
// second, or the first one-shot would already have ended.
TEST_F(AudioSourceTest, PlayRestartsWhileOneShotsOverlap) {
  source_->Play();
  source_->PlayOneShot(clip_);
  Step(3);
  source_->PlayOneShot(clip_, 0.5f);
  source_->Play();
  Step(1);
  EXPECT_EQ(source_->voices().size(), 3u) << "the restarted clip and two one-shots";
  EXPECT_EQ(audio_->mirroredVoices(), 3);
  EXPECT_LT(source_->time(), 0.02f) << "Play starts the clip over";
  // Stop has to end the one-shots too, not just the clip begun by Play.
  source_->Stop();
  Step(1);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(audio_->mirroredVoices(), 0);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndTimeScaleDoesNotStopSound) {
  source_->loop = true;
  source_->Play();
  engine().time().SetTimeScale(0);
  // 0.35 s is three and a half lengths of the clip, so only a loop is still playing. With the time
  // scale at 0, the sound has to advance on unscaled time.
  StepSeconds(0.35);
  EXPECT_TRUE(source_->isPlaying());
  // The position wraps with each loop, so it stays below the clip's 0.1 s.
  EXPECT_LT(source_->time(), 0.1f);
  source_->gameObject()->SetActive(false);
  Step(1);
  EXPECT_FALSE(source_->isPlaying()) << "deactivating the object silences it";
  // Both ways of starting are tried, since neither may begin a voice while the object is inactive.
  source_->Play();
  source_->PlayOneShot(clip_);
  EXPECT_FALSE(source_->isPlaying()) << "an inactive source does not start";
}

TEST_F(AudioSourceTest, FallsOffLinearlyBetweenMinimumAndMaximumDistance) {
  source_->minDistance = 1;
  source_->maxDistance = 11;
  source_->volume = 0.8f;
  const AudioSource::Voice voice{1, clip_, 1, false, 0};
  struct Case {
    float blend, distance, gain;
  };
  // Between 1 and 11 the gain falls in a straight line: at 6 it is (11 - 6) / 10 = 0.5 of the
  // volume 0.8, so 0.4. Nearer than 1 it stays at 0.8, and from 11 on it is 0. Blend 0 ignores
  // distance, and blend 0.5 at 6 lies halfway between 0.8 and 0.4, at 0.6.
  for (const Case c : {Case{1, 0.5f, 0.8f}, Case{1, 1, 0.8f}, Case{1, 6, 0.4f}, Case{1, 11, 0}, Case{1, 40, 0},
                       Case{0, 40, 0.8f}, Case{0.5f, 6, 0.6f}}) {
    source_->spatialBlend = c.blend;
    EXPECT_NEAR(source_->GainAt(voice, {0, 0, c.distance}), c.gain, 1e-5f) << "blend " << c.blend << " at " << c.distance;
  }
  // Distance 0 would give the full volume, so a gain of 0 here can only come from mute.
  source_->mute = true;
  EXPECT_EQ(source_->GainAt(voice, {0, 0, 0}), 0);
}

TEST_F(AudioSourceTest, ReadsItsClipFromSceneData) {
  testing_support::TempDir assets;
  assets.Write("sounds/tenth.wav", testing_support::MakeWav(1, 8000, 16, 800));
  StartEngine(assets.path());
  // Emptied so that the clip is read from this test's folder and not served from an earlier load.
  AudioClip::ClearCache();
  std::string error;
  ASSERT_TRUE(engine::BuildSceneFromJson(engine(), "audio.json", R"({"objects": [
      {"name": "Radio", "components": [{"type": "AudioSource", "clip": "sounds/tenth.wav", "loop": true,
                                         "playOnAwake": true, "spatialBlend": 1, "minDistance": 2, "maxDistance": 9}]},
      {"name": "Broken", "components": [{"type": "AudioSource", "clip": "sounds/none.wav", "playOnAwake": true}]}]})",
                                         error))
      << error;
  auto* radio = engine().Find("Radio")->GetComponent<AudioSource>();
  ASSERT_TRUE(radio->clip);
  // No call to Play and no further frame comes before this, so playOnAwake must have started it
  // while the scene was built.
  EXPECT_TRUE(radio->isPlaying());
  EXPECT_EQ(radio->maxDistance, 9);
  auto* broken = engine().Find("Broken")->GetComponent<AudioSource>();
  // A missing sound file does not fail the scene: the component exists, but has no clip and stays
  // silent despite playOnAwake.
  EXPECT_FALSE(broken->clip);
  EXPECT_FALSE(broken->isPlaying());
  // Drops the clip loaded from the temporary folder, so later tests do not find it in the cache.
  AudioClip::ClearCache();
}

}  // namespace
