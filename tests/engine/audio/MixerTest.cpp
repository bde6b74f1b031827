/*
 * Plays short clips through AudioSource, AudioSystem and Mixer and compares the mixed output with
 * values worked out by hand. MixFixture marks a device as attached, so the mixer moves on only
 * when a test pulls it. Control goes round in a loop: a source is changed, Frame hands the voices
 * to the mixer, Pull renders them, and the next Frame brings back what has ended. A change to a
 * source is therefore heard only after another Frame. The last two tests attach no device and let
 * scene time drive playback.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Scene.h"
#include "support/TestScene.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;

// The samples are interleaved when there are two channels, so the frame count is the sample count
// divided by the channels.
AudioClip FloatClip(int rate, int channels, std::vector<float> samples) {
    AudioClip clip;
    clip.name = "Test";
    clip.sampleRate = rate;
    clip.channels = channels;
    clip.format = AudioClip::Format::Float32;
    clip.pcmFloat = std::move(samples);
    return clip;
}

// One source in a scene whose mixer is pulled by hand, as a device would pull it.
struct MixFixture {
    static constexpr int kRate = engine::Mixer::kDefaultSampleRate;
    // The ramp has a different value in each frame, so an output sample tells which clip position
    // it came from. Its rate equals the mixer's, so at pitch 1 one output frame uses one clip
    // frame.
    AudioClip ramp = FloatClip(kRate, 1, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f});
    // Member order matters from here on: the source, audio and mixer references are initialised
    // from the scene and from each other, in the order they are declared.
    engine::Scene scene;
    AudioSource& source = *scene.CreateObject("Speaker").AddComponent<AudioSource>();
    AudioSystem& audio = scene.System<AudioSystem>();
    engine::Mixer& mixer = audio.GetMixer();

    // With a device attached the scene no longer advances the mixer, so the tests decide exactly
    // how many frames are played.
    MixFixture() { mixer.SetDeviceAttached(true); }

    // Hands this frame's voices to the mixer (and reads back what ended).
    void Frame() { scene.Tick(1.0f / 30.0f); }

    // The left channel of the next `frames` frames; checks that right equals left.
    std::vector<float> Pull(int frames) {
        // Filled with a value no test expects, so a frame that Mix leaves unwritten, rather than
        // silent, fails the comparison.
        std::vector<float> out(2 * static_cast<size_t>(frames), -9.0f);
        mixer.Mix(out.data(), frames);
        std::vector<float> left;
        for (int i = 0; i < frames; ++i) {
            EXPECT_FLOAT_EQ(out[2 * i], out[2 * i + 1]) << "a mono clip plays on both sides";
            left.push_back(out[2 * i]);
        }
        return left;
    }
};

void ExpectSamples(const std::vector<float>& got, const std::vector<float>& expected) {
    // A fatal failure here leaves only this helper, but that is enough to keep the loop below from
    // reading past the shorter vector.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], 1e-6f) << "frame " << i;
}

TEST(Mixer, OneShotPlaysTheClipAtVolumeAndPitch) {
    struct Case {
        const char* what;
        float volume, pitch;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"as recorded", 1.0f, 1.0f, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0, 0}},
        {"half volume halves every sample",
         0.5f,
         1.0f,
         {0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0, 0}},
        {"pitch 2 plays twice as fast", 1.0f, 2.0f, {0.1f, 0.3f, 0.5f, 0.7f, 0, 0, 0, 0, 0, 0}},
        {"pitch 0.5 interpolates between samples",
         1.0f,
         0.5f,
         {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.45f, 0.5f, 0.55f}},
    };
    // Output frame i reads the clip at i times the pitch. At 0.5, frame 1 falls halfway between
    // 0.1 and 0.2 and gives 0.15; at 2, the eight samples are used up after four frames and the
    // rest is silence.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MixFixture f;
        f.source.volume = c.volume;
        f.source.pitch = c.pitch;
        f.source.PlayOneShot(&f.ramp);
        f.Frame();
        ExpectSamples(f.Pull(10), c.expected);
    }
}

TEST(Mixer, OneShotScaleAndOverlappingVoicesAdd) {
    MixFixture f;
    // The scale belongs to the one shot and not to the source: the first frame is 0.1 * 0.5 + 0.1
    // * 1.0 = 0.15.
    f.source.PlayOneShot(&f.ramp, 0.5f);
    f.source.PlayOneShot(&f.ramp, 1.0f);
    f.Frame();
    ExpectSamples(f.Pull(3), {0.15f, 0.3f, 0.45f});
}

TEST(Mixer, StereoKeepsItsSidesAndResamplesToTheOutputRate) {
    MixFixture f;
    // Two stereo frames, (0, -0.2) and (0.4, -0.6). The output between them is the midpoint of
    // each side, (0.2, -0.4); after the last frame there is nothing to blend towards, so it is
    // held.
    AudioClip stereo = FloatClip(MixFixture::kRate / 2, 2, {0.0f, -0.2f, 0.4f, -0.6f});
    f.source.PlayOneShot(&stereo);
    f.Frame();
    std::vector<float> out(8, -9.0f);
    f.mixer.Mix(out.data(), 4);
    // A half-rate clip takes two output frames per frame of its own.
    ExpectSamples(out, {0.0f, -0.2f, 0.2f, -0.4f, 0.4f, -0.6f, 0.4f, -0.6f});
}

TEST(Mixer, LoopWrapsAndKeepsPlaying) {
    MixFixture f;
    f.source.clip = &f.ramp;
    f.source.loop = true;
    f.source.Play();
    f.Frame();
    ExpectSamples(f.Pull(10), {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.1f, 0.2f});
    // Time is read after another Frame, which brings the mixer's position back: ten frames through
    // a clip of eight leave it at 2.
    f.Frame();
    EXPECT_TRUE(f.source.IsPlaying());
    EXPECT_NEAR(f.source.Time(), 2.0f / MixFixture::kRate, 1e-9f);
}

TEST(Mixer, FinishedOneShotLeavesTheVoiceListAndNeverReplays) {
    MixFixture f;
    f.source.PlayOneShot(&f.ramp);
    f.Frame();
    ASSERT_EQ(f.audio.Voices().size(), 1u);
    f.Pull(5);
    f.Frame();
    ASSERT_EQ(f.audio.Voices().size(), 1u) << "still three frames to go";
    // Pulling five when three are left takes the voice past its end inside the mixer.
    f.Pull(5);
    // The mixer has ended it, but the main thread has not read the report yet and submits the
    // same list again: the voice must not start over.
    f.mixer.Submit(std::vector<engine::MixVoice>{f.audio.Voices()[0].mix});
    ExpectSamples(f.Pull(3), {0, 0, 0});
    f.Frame();
    EXPECT_TRUE(f.audio.Voices().empty());
}

TEST(Mixer, StopAndDisableSilenceTheSource) {
    MixFixture f;
    f.source.clip = &f.ramp;
    f.source.loop = true;
    f.source.Play();
    f.source.PlayOneShot(&f.ramp);
    f.Frame();
    f.Pull(2);
    // Stop ends the looping clip and the one shot alike, since both voices belong to this source.
    f.source.Stop();
    EXPECT_FALSE(f.source.IsPlaying());
    f.Frame();
    ExpectSamples(f.Pull(2), {0, 0});

    // Started again so that deactivation is tested on a voice that is really playing. The list is
    // empty at once, but the mixer needs the next Frame to hear of it.
    f.source.Play();
    f.Frame();
    f.source.gameObject().SetActive(false);  // a pooled effect going back to its pool
    EXPECT_TRUE(f.audio.Voices().empty());
    f.Frame();
    ExpectSamples(f.Pull(2), {0, 0});
}

TEST(Mixer, VolumeChangesReachPlayingVoicesWithoutRestartingThem) {
    MixFixture f;
    f.source.clip = &f.ramp;
    f.source.loop = true;
    f.source.volume = 0.85f;
    f.source.Play();
    f.Frame();
    f.Pull(3);
    f.source.volume = 0.0f;  // music switched off keeps running silently
    f.Frame();
    ExpectSamples(f.Pull(2), {0, 0});
    // The position kept moving while silent: three frames heard and two muted bring the loop to
    // its sixth sample, 0.6. A paused voice would resume at 0.4.
    f.source.volume = 1.0f;
    f.Frame();
    ExpectSamples(f.Pull(2), {0.6f, 0.7f});
}

TEST(AudioSystem, WithoutADeviceSoundsEndOnTheFramesRealTime) {
    engine::Scene scene;
    // 24000 samples at 48000 Hz last 0.5 s, so both voices are alive after 0.4 s and over after
    // 0.6 s.
    AudioClip halfSecond = FloatClip(48000, 1, std::vector<float>(24000, 0.1f));
    auto& source = *scene.CreateObject("Effect").AddComponent<AudioSource>();
    // The same clip plays once as a one shot and once as the source's own clip, which makes two
    // voices.
    source.PlayOneShot(&halfSecond);
    source.clip = &halfSecond;
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    testing_support::StepSeconds(scene, 0.4f);
    EXPECT_EQ(scene.System<AudioSystem>().Voices().size(), 2u);
    EXPECT_NEAR(source.Time(), 0.4f, 1e-3f);
    scene.Time().timeScale = 0.0f;  // audio keeps real time
    testing_support::StepSeconds(scene, 0.2f);
    EXPECT_TRUE(scene.System<AudioSystem>().Voices().empty());
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSource, PlayOnAwakeAndSetTime) {
    engine::Scene scene;
    AudioClip second = FloatClip(48000, 1, std::vector<float>(48000, 0.1f));
    engine::GameObject& o = scene.CreateObject("Music");
    // Holding construction open lets the clip and loop flag be set before the source is enabled;
    // otherwise playOnAwake would find no clip to start.
    scene.BeginConstruction();
    auto* music = o.AddComponent<AudioSource>();
    music->clip = &second;
    music->loop = true;
    scene.EndConstruction();
    EXPECT_TRUE(music->IsPlaying()) << "playOnAwake starts the clip when the source is enabled";
    // Read back before any tick, so the new time has to be visible at once and not only after the
    // mixer's next report.
    music->SetTime(0.75f);
    EXPECT_FLOAT_EQ(music->Time(), 0.75f);
    testing_support::StepSeconds(scene, 0.5f);
    EXPECT_NEAR(music->Time(), 0.25f, 1e-3f) << "0.75 + 0.5 wraps round the 1 s loop";
}

}  // namespace
