// Decoding of WAV and Ogg clips, and loading them from the data folder.
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include "audio/wav_fixture.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "support/engine_test.h"

namespace {

using engine::AudioClip;
using testing_support::MakeWav;

// Checks that WAV bytes decode to the expected format, length and samples, that damaged or foreign
// bytes are refused with a log line, and that loading by path shares one clip. The decoding tests
// work on bytes in memory, while the loading test writes to a temporary folder set as the data
// path.
TEST(AudioClipTest, DecodesPcmWav) {
  struct Case {
    int channels, rate, bits, frames;
    int16_t firstSample;
  };
  // The 8-bit case expects 768 because widening a byte to 16 bits keeps only multiples of 256:
  // 1000 falls to 3 × 256. Its 1103 frames also give an odd number of data bytes.
  for (const Case c : {Case{1, 8000, 16, 800, 1000}, Case{2, 22050, 16, 2205, 1000}, Case{1, 11025, 8, 1103, 768}}) {
    auto clip = AudioClip::Decode(MakeWav(c.channels, c.rate, c.bits, c.frames), "test.wav");
    ASSERT_TRUE(clip) << c.bits << "-bit, " << c.channels << " channels";
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_EQ(clip->frequency, c.rate);
    EXPECT_EQ(clip->sampleFrames(), c.frames);
    EXPECT_NEAR(clip->length(), static_cast<float>(c.frames) / static_cast<float>(c.rate), 1e-4f);
    EXPECT_EQ(clip->samples.front(), c.firstSample);
    // One mono sample per frame, so the stereo case yields 2205 values and not 4410.
    EXPECT_EQ(clip->MonoSamples().size(), static_cast<size_t>(c.frames));
  }
}

TEST(AudioClipTest, RefusesDamagedOrForeignFilesWithALogLine) {
  std::string truncated = MakeWav(1, 8000, 16, 100);
  truncated.resize(truncated.size() - 50);  // the data chunk now claims more than the file holds
  // In a plain PCM WAV the RIFF header and format chunk take 12 + 24 = 36 bytes, so this keeps the
  // format and drops the data chunk.
  std::string noData = MakeWav(1, 8000, 16, 0).substr(0, 36);
  const std::string cases[] = {truncated, noData, "OggS this is no vorbis stream", "ID3 not a wav", ""};
  for (const std::string& bytes : cases) {
    // A fresh capture per case keeps one case's log line from satisfying the next.
    engine::LogCapture log;
    EXPECT_FALSE(AudioClip::Decode(bytes, "broken.snd"));
    EXPECT_TRUE(log.Contains("Sound 'broken.snd' cannot be played"));
  }
}

TEST(AudioClipTest, LoadsFromTheDataFolderOnceAndReportsMissingFiles) {
  testing_support::TempDir assets;
  assets.Write("sounds/beep.wav", MakeWav(1, 8000, 16, 80));
  const std::string previous = engine::Paths::ReadOnlyDataPath();
  engine::Paths::SetReadOnlyDataPath(assets.path());
  AudioClip::ClearCache();

  auto first = AudioClip::Load("sounds/beep.wav");
  ASSERT_TRUE(first);
  // Comparing the pointers shows that the second load returns the same clip and not an equal copy.
  EXPECT_EQ(first, AudioClip::Load("sounds/beep.wav"));
  engine::LogCapture log;
  EXPECT_FALSE(AudioClip::Load("sounds/none.wav"));
  EXPECT_TRUE(log.Contains("Sound 'sounds/none.wav' not found"));

  // The cache and the data path outlive the test, so both are put back for the tests that follow.
  AudioClip::ClearCache();
  engine::Paths::SetReadOnlyDataPath(previous);
}

}  // namespace
