/*
 * Captures the mixer's output in memory and measures how loud a stretch of stereo samples is. A
 * MixRecorder takes the place of the output device for as long as it lives: AudioSystem then no
 * longer advances the mixer, and sound moves on only as Pull asks for it. The mixer must outlive
 * the recorder, whose destructor detaches from it.
 */
#include "engine/audio/MixRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer.h"
#include "engine/audio/WavEncoder.h"

namespace engine {

namespace {

// The mixer limits its output to -1..1: a sample this close to the limit was cut off there.
constexpr float kClipLevel = 0.9999f;

// An amplitude of 0.5 gives about -6 dB; zero has no logarithm and gets the silence floor.
double ToDb(double amplitude) {
    return amplitude > 0.0 ? std::max(20.0 * std::log10(amplitude), MixLevels::kSilenceDb)
                           : MixLevels::kSilenceDb;
}

}  // namespace

MixLevels MeasureMix(std::span<const float> stereo, int sampleRate) {
    MixLevels levels;
    if (stereo.empty() || sampleRate <= 0)
        return levels;
    const size_t frames = stereo.size() / 2;
    levels.seconds = static_cast<double>(frames) / sampleRate;

    double sum = 0.0;
    float peak = 0.0f;
    for (float s : stereo) {
        sum += static_cast<double>(s) * s;
        peak = std::max(peak, std::abs(s));
        if (std::abs(s) >= kClipLevel)
            ++levels.clippedSamples;
    }
    levels.rmsDb = ToDb(std::sqrt(sum / static_cast<double>(stereo.size())));
    levels.peakDb = ToDb(peak);

    // Sliding sums of squares over a window of frames (the whole stretch when it is shorter).
    const size_t window = std::min(
        frames, std::max<size_t>(1, static_cast<size_t>(MixLevels::kWindowSeconds * sampleRate)));
    auto frameEnergy = [&](size_t f) {
        const double l = stereo[2 * f], r = stereo[2 * f + 1];
        return l * l + r * r;
    };
    double inWindow = 0.0;
    for (size_t f = 0; f < window; ++f)
        inWindow += frameEnergy(f);
    double loudest = inWindow;
    for (size_t f = window; f < frames; ++f) {
        // Adds the frame that enters and takes off the one that leaves, so the cost does not grow
        // with the window.
        inWindow += frameEnergy(f) - frameEnergy(f - window);
        loudest = std::max(loudest, inWindow);
    }
    // Rounding in the running sum can leave it slightly below zero, which the square root must not
    // see. Each frame holds two samples, hence 2 * window.
    levels.loudestWindowDb = ToDb(std::sqrt(std::max(loudest, 0.0) / (2.0 * window)));
    return levels;
}

MixRecorder::MixRecorder(Mixer& mixer) : _mixer(mixer) {
    _mixer.SetDeviceAttached(true);
}

MixRecorder::~MixRecorder() {
    _mixer.SetDeviceAttached(false);
}

int MixRecorder::SampleRate() const {
    return _mixer.SampleRate();
}

void MixRecorder::Pull(double seconds) {
    // The fraction of a frame is carried to the next call, so many short pulls add up to the right
    // length.
    _pendingFrames += std::max(seconds, 0.0) * SampleRate();
    const double whole = std::floor(_pendingFrames);
    _pendingFrames -= whole;
    const size_t frames = static_cast<size_t>(whole);
    const size_t at = _samples.size();
    _samples.resize(at + 2 * frames);
    _mixer.Mix(_samples.data() + at, static_cast<int>(frames));
}

bool MixRecorder::WriteWav(const std::string& path, std::string& error) const {
    return WriteWavFile(path, _samples, 2, SampleRate(), error);
}

}  // namespace engine
