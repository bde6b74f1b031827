#include "SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open(engine::Mixer& mixer) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning("audio: no sound, the audio system did not start (", SDL_GetError(),
                             ")");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kWantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::Pull;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the rate may differ: SDL converts format and channel count for us if it must.
    SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        engine::Log::Warning("audio: no sound, no audio device could be opened (", SDL_GetError(),
                             ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    _device = device;
    _sampleRate = have.freq;
    _mixer = &mixer;
    // Set while the device is paused, so no callback can see a half-configured mixer.
    mixer.SetSampleRate(have.freq);
    mixer.SetDeviceAttached(true);
    SDL_PauseAudioDevice(_device, 0);
    engine::Log::Info("audio: ", SDL_GetCurrentAudioDriver(), " at ", have.freq, " Hz, ",
                      have.samples, " frames a buffer");
    return true;
}

void SdlAudioDevice::Close() {
    if (_device == 0)
        return;
    // Returns once the callback has finished for good.
    SDL_CloseAudioDevice(_device);
    _device = 0;
    _mixer->SetDeviceAttached(false);
    _mixer = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (_device != 0)
        SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

// SDL's audio thread. The buffer is interleaved float stereo because that is what we asked for.
void SdlAudioDevice::Pull(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    int frames = bytes / static_cast<int>(2 * sizeof(float));
    device->_mixer->Mix(reinterpret_cast<float*>(stream), frames);
}
