#include "SoundSet.h"

#include <array>
#include <cmath>

namespace assetgen {

namespace {

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
float Note(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

SoundRecipe Cannon(std::string name, float pitch) {
    return {std::move(name), 0.45f, [pitch](ToneBuffer& b) {
                b.AddTone(0.0f, 0.35f, 120.0f * pitch, 45.0f * pitch, 0.9f, Wave::Sine, 9.0f);
                b.AddNoise(0.0f, 0.3f, 900.0f * pitch, 0.8f, 14.0f);
                b.AddNoise(0.0f, 0.08f, 3500.0f, 0.35f, 40.0f);
                b.Normalize(0.9f);
            }};
}

SoundRecipe Collect(std::string name, int first, int second) {
    return {std::move(name), 0.3f, [first, second](ToneBuffer& b) {
                b.AddTone(0.0f, 0.1f, Note(first), Note(first), 0.5f, Wave::Triangle, 12.0f);
                b.AddTone(0.07f, 0.22f, Note(second), Note(second), 0.5f, Wave::Triangle, 9.0f);
                b.AddTone(0.07f, 0.22f, Note(second + 12), Note(second + 12), 0.15f, Wave::Sine,
                          14.0f);
                b.Normalize(0.8f);
            }};
}

// A four-chord loop (I - V - vi - IV in C), two seconds per chord: soft bass, pads and a
// plucked melody.
void MusicLoop(ToneBuffer& b) {
    const std::array<std::array<int, 4>, 4> chords{{{48, 60, 64, 67},    // C
                                                    {43, 59, 62, 67},    // G
                                                    {45, 60, 64, 69},    // Am
                                                    {41, 60, 65, 69}}};  // F
    const std::array<int, 16> melody{72, 76, 79, 76, 74, 79, 83, 79,
                                     76, 72, 69, 72, 77, 76, 74, 72};
    constexpr float kChord = 2.0f;
    for (size_t c = 0; c < chords.size(); ++c) {
        const float at = kChord * static_cast<float>(c);
        for (int beat = 0; beat < 4; ++beat) {
            b.AddTone(at + 0.5f * beat, 0.45f, Note(chords[c][0]), Note(chords[c][0]), 0.35f,
                      Wave::Triangle, 3.0f);
        }
        for (size_t n = 1; n < chords[c].size(); ++n) {
            b.AddTone(at, kChord, Note(chords[c][n]), Note(chords[c][n]), 0.07f, Wave::Sine, 0.6f);
        }
        for (int step = 0; step < 4; ++step) {
            const int midi = melody[c * 4 + static_cast<size_t>(step)];
            b.AddTone(at + 0.5f * step, 0.4f, Note(midi), Note(midi), 0.18f, Wave::Triangle, 6.0f);
        }
    }
    b.Normalize(0.6f);
}

}  // namespace

std::vector<SoundRecipe> GameSounds() {
    std::vector<SoundRecipe> sounds;
    sounds.push_back({"Click", 0.08f, [](ToneBuffer& b) {
                          b.AddTone(0.0f, 0.06f, 1400.0f, 900.0f, 0.6f, Wave::Sine, 40.0f);
                          b.Normalize(0.7f);
                      }});
    sounds.push_back(Cannon("Cannon1", 1.0f));
    sounds.push_back(Cannon("Cannon2", 0.9f));
    sounds.push_back(Cannon("Cannon3", 1.12f));
    sounds.push_back(Collect("Collect1", 84, 88));
    sounds.push_back(Collect("Collect2", 86, 91));
    sounds.push_back({"StoneBreak", 0.4f, [](ToneBuffer& b) {
                          b.AddNoise(0.0f, 0.35f, 2500.0f, 0.9f, 10.0f);
                          b.AddNoise(0.05f, 0.2f, 1200.0f, 0.6f, 16.0f);
                          b.AddNoise(0.12f, 0.15f, 4000.0f, 0.4f, 20.0f);
                          b.AddTone(0.0f, 0.15f, 220.0f, 90.0f, 0.4f, Wave::Sine, 20.0f);
                          b.Normalize(0.85f);
                      }});
    sounds.push_back({"Impact", 0.2f, [](ToneBuffer& b) {
                          b.AddTone(0.0f, 0.18f, 160.0f, 60.0f, 0.9f, Wave::Sine, 18.0f);
                          b.AddNoise(0.0f, 0.06f, 1500.0f, 0.5f, 50.0f);
                          b.Normalize(0.85f);
                      }});
    sounds.push_back({"Gate", 0.45f, [](ToneBuffer& b) {
                          b.AddNoise(0.0f, 0.25f, 1800.0f, 0.35f, 8.0f);
                          b.AddTone(0.0f, 0.3f, 600.0f, 1400.0f, 0.4f, Wave::Sine, 4.0f);
                          b.AddTone(0.15f, 0.3f, Note(88), Note(88), 0.3f, Wave::Triangle, 8.0f);
                          b.Normalize(0.8f);
                      }});
    sounds.push_back(
        {"LevelComplete", 1.3f, [](ToneBuffer& b) {
             const std::array<int, 4> run{72, 76, 79, 84};
             for (size_t i = 0; i < run.size(); ++i) {
                 b.AddTone(0.11f * i, 0.2f, Note(run[i]), Note(run[i]), 0.4f, Wave::Triangle, 6.0f);
             }
             for (int midi : {72, 76, 79, 84}) {
                 b.AddTone(0.45f, 0.8f, Note(midi), Note(midi), 0.18f, Wave::Triangle, 2.5f);
             }
             b.Normalize(0.85f);
         }});
    sounds.push_back({"Fail", 1.0f, [](ToneBuffer& b) {
                          const std::array<int, 3> fall{67, 64, 60};
                          for (size_t i = 0; i < fall.size(); ++i) {
                              const float at = 0.22f * i;
                              const float hz = Note(fall[i]);
                              b.AddTone(at, i + 1 == fall.size() ? 0.55f : 0.22f, hz, hz * 0.97f,
                                        0.45f, Wave::Square, 5.0f);
                          }
                          b.Normalize(0.6f);
                      }});
    sounds.push_back({"Music", 8.0f, &MusicLoop});
    return sounds;
}

}  // namespace assetgen
