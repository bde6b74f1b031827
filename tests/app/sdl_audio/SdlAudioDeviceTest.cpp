/*
 * Checks how an SDL audio device attaches to a mixer, plays through it and lets go of it, once
 * with SDL's dummy driver, which needs no sound hardware, and once with a driver that does not
 * exist. The driver is picked through an environment variable, so it has to be set before Open.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "SdlAudioDevice.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

// Polls `done` for up to two seconds of real time (the device pulls at real-time pace).
template <class Done>
bool WaitFor(Done done) {
    // A steady clock keeps the limit right even if the system time is changed meanwhile.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(SdlAudioDevice, DummyDevicePlaysTheScenesVoicesOnItsOwnThread) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Scene scene;
    auto& audio = scene.System<engine::AudioSystem>();
    // Declared after the scene, so it is destroyed first, while the mixer it was opened on still
    // exists.
    SdlAudioDevice device;
    ASSERT_TRUE(device.Open(audio.GetMixer()));
    EXPECT_TRUE(audio.GetMixer().DeviceAttached());
    EXPECT_EQ(audio.GetMixer().SampleRate(), device.SampleRate());

    engine::AudioClip blip;
    blip.sampleRate = 22050;
    blip.channels = 1;
    blip.pcm16.assign(2205, 1000);  // a tenth of a second
    auto& source = *scene.CreateObject("Speaker").AddComponent<engine::AudioSource>();
    source.PlayOneShot(&blip);
    // The main loop keeps ticking while the device mixes; the voice ends by the device's clock.
    EXPECT_TRUE(WaitFor([&] {
        scene.Tick(1.0f / 60.0f);
        return audio.Voices().empty();
    }));
    EXPECT_GT(audio.GetMixer().FramesRendered(), 0u);

    device.Close();
    EXPECT_FALSE(device.IsOpen());
    EXPECT_FALSE(audio.GetMixer().DeviceAttached()) << "the scene advances the mixer again";
}

TEST(SdlAudioDevice, NoDeviceMeansSilenceAndOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::Mixer mixer;
    // Has to exist before Open, whose log line it is there to catch.
    engine::LogCapture log;
    SdlAudioDevice device;
    EXPECT_FALSE(device.Open(mixer));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("audio: no sound"));
    EXPECT_FALSE(mixer.DeviceAttached());
    device.Close();  // harmless
    // The variable outlives the test, so a working driver is set again for tests run later in this
    // process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
