#pragma once

#include <cstdint>

namespace engine {
class Mixer;
}

// Plays an engine::Mixer through SDL's default audio device: 32-bit float stereo, 48 kHz
// unless the device prefers another rate (the mixer is told the rate it got), buffers of
// 1024 frames (about 21 ms). SDL calls the mixer from its own audio thread.
//
// Opening fails on a machine without a sound card (SDL tries ALSA and gives up; setting
// SDL_AUDIODRIVER=dummy gives a silent device that still pulls in real time). The game then
// carries on silently: Open logs one line and returns false, and the scene's AudioSystem keeps
// advancing the mixer itself, so sounds still end on time.
//
// Lifetime: close the device (or destroy it) before the mixer's scene goes away.
class SdlAudioDevice {
public:
    static constexpr int kWantedRate = 48000;
    static constexpr int kBufferFrames = 1024;

    SdlAudioDevice() = default;
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Starts pulling from `mixer`. Closes a device that was already open first.
    bool Open(engine::Mixer& mixer);
    void Close();
    bool IsOpen() const { return _device != 0; }
    // Stops and resumes pulling (the app going to the background and back).
    void SetPaused(bool paused);
    int SampleRate() const { return _sampleRate; }

private:
    static void Pull(void* self, uint8_t* stream, int bytes);

    engine::Mixer* _mixer = nullptr;
    uint32_t _device = 0;  // SDL_AudioDeviceID
    int _sampleRate = 0;
};
