/*
 * Checks loudness measurement on generated waves, then the recorder that pulls a scene's mixer.
 * The first test calls MeasureMix directly with samples whose levels can be worked out by hand.
 * The second ticks a scene and pulls the recorder by the same step, in that order, so the voices
 * are submitted before they are mixed. It then compares the recorded samples with the WAV file
 * read back from disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixRecorder.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/Scene.h"
#include "support/TempFolder.h"

namespace {

using engine::MixLevels;

// A low rate keeps the arithmetic simple: one frame is a millisecond, and a 100 ms window is 100
// frames.
constexpr int kRate = 1000;

// Stereo frames: `seconds` of a square wave of `amplitude`, then `silence` seconds of nothing.
std::vector<float> Square(float amplitude, double seconds, double silence = 0.0) {
    std::vector<float> out;
    const int loud = static_cast<int>(seconds * kRate);
    for (int f = 0; f < loud + static_cast<int>(silence * kRate); ++f) {
        // The sign flips on each frame while the size stays put, so RMS and peak are equal during
        // the loud part.
        const float s = f < loud ? (f % 2 == 0 ? amplitude : -amplitude) : 0.0f;
        out.insert(out.end(), {s, s});
    }
    return out;
}

TEST(MixRecorder, LevelsReadInDecibelsOfFullScale) {
    const double half = 20.0 * std::log10(0.5);  // -6.02
    const struct {
        const char* name;
        std::vector<float> samples;
        double rms, loudest, peak;
        // Counts samples, not frames: half a second at full scale is 500 stereo frames, so 1000.
        size_t clipped;
    } cases[] = {
        {"silence", Square(0.0f, 1.0), MixLevels::kSilenceDb, MixLevels::kSilenceDb,
         MixLevels::kSilenceDb, 0},
        {"full scale, limited", Square(1.0f, 0.5), 0.0, 0.0, 0.0, 1000},
        {"half scale", Square(0.5f, 1.0), half, half, half, 0},
        // 50 ms of sound in a second: a tenth of a second's window holds half of it.
        {"a short hit", Square(0.5f, 0.05, 0.95), half - 10.0 * std::log10(20.0),
         half - 10.0 * std::log10(2.0), half, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MixLevels levels = engine::MeasureMix(c.samples, kRate);
        EXPECT_NEAR(levels.rmsDb, c.rms, 0.01);
        EXPECT_NEAR(levels.loudestWindowDb, c.loudest, 0.01);
        EXPECT_NEAR(levels.peakDb, c.peak, 0.01);
        EXPECT_EQ(levels.clippedSamples, c.clipped);
        EXPECT_NEAR(levels.seconds, static_cast<double>(c.samples.size()) / 2 / kRate, 1e-9);
    }
}

// The recorder stands in for the sound card: the scene's voices reach it frame by frame,
// fractions of a frame are carried, and what it wrote reads back as it was mixed.
TEST(MixRecorder, RecordsTheScenesMixAndWritesItAsAWav) {
    engine::AudioClip clip;
    clip.name = "Hum";
    clip.sampleRate = 8000;
    clip.channels = 1;
    clip.format = engine::AudioClip::Format::Float32;
    for (int i = 0; i < 8000; ++i)
        clip.pcmFloat.push_back(0.5f * std::sin(0.05f * static_cast<float>(i)));

    engine::Scene scene;
    auto& source = *scene.CreateObject("Speaker").AddComponent<engine::AudioSource>();
    engine::Mixer& mixer = scene.System<engine::AudioSystem>().GetMixer();
    // Set before the recorder is made, so that one second comes to exactly 44100 frames.
    mixer.SetSampleRate(44100);
    testing_support::TempFolder folder;
    const std::string path = (folder.Path() / "run.wav").string();
    std::vector<float> recorded;
    {
        // The inner block ends the recorder's life while the mixer is still there, so the
        // detaching can be checked afterwards.
        engine::MixRecorder recorder(mixer);
        EXPECT_TRUE(mixer.DeviceAttached()) << "the scene no longer advances the mixer itself";
        source.volume = 0.5f;
        source.PlayOneShot(&clip);
        for (int frame = 0; frame < 30; ++frame) {
            scene.Tick(1.0f / 30.0f);
            recorder.Pull(1.0 / 30.0);
        }
        EXPECT_EQ(recorder.Samples().size(), 2u * 44100) << "a second, not a frame short";
        // A sine of amplitude 0.5 at volume 0.5 peaks at 0.25, about -12.04 dB.
        const MixLevels levels = recorder.Levels();
        EXPECT_NEAR(levels.peakDb, 20.0 * std::log10(0.25), 0.05) << "the clip at its volume";
        EXPECT_EQ(levels.clippedSamples, 0u);
        std::string error;
        ASSERT_TRUE(recorder.WriteWav(path, error)) << error;
        // Copied out because the recorder is gone by the time the file is compared.
        recorded = recorder.Samples();
    }
    EXPECT_FALSE(mixer.DeviceAttached());

    engine::AudioClip read;
    std::string error;
    ASSERT_TRUE(engine::LoadWavFile(path, "run", read, error)) << error;
    EXPECT_EQ(read.channels, 2);
    EXPECT_EQ(read.sampleRate, 44100);
    ASSERT_EQ(read.FrameCount() * 2, recorded.size());
    // The stride is odd, so the checked samples alternate between left and right. The tolerance is
    // slightly more than one 16-bit step, 1/32768.
    for (size_t i = 0; i < recorded.size(); i += 997)
        EXPECT_NEAR(read.Sample(i / 2, static_cast<int>(i % 2)), recorded[i], 1.0f / 32000.0f);

    engine::MixRecorder again(mixer);
    EXPECT_FALSE(again.WriteWav((folder.Path() / "missing" / "x.wav").string(), error));
    EXPECT_NE(error.find("x.wav"), std::string::npos) << error;
}

}  // namespace
