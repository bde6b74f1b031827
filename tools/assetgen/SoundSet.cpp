#include "SoundSet.h"

#include <array>
#include <cmath>

namespace assetgen {

namespace {

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
float Note(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// Each clip's peak is set for the volume its operation plays it at, so the mix is made here:
// the music well under everything, the cannon shot (the most frequent sound, played at 0.15)
// dense and at full scale, the crash the loudest moment of a run.

SoundRecipe Cannon(std::string name, float pitch) {
    return {std::move(name), 0.45f, [pitch](ToneBuffer& b) {
                b.AddTone(0.0f, 0.35f, 130.0f * pitch, 45.0f * pitch, 0.9f, Wave::Sine, 8.0f);
                b.AddTone(0.0f, 0.12f, 260.0f * pitch, 90.0f * pitch, 0.35f, Wave::Triangle, 18.0f);
                b.AddNoise(0.0f, 0.3f, 1100.0f * pitch, 0.9f, 12.0f);
                b.AddNoise(0.0f, 0.06f, 4000.0f, 0.45f, 45.0f);
                b.Normalize(1.0f);
                b.Saturate(4.0f);
                b.Normalize(0.98f);
            }};
}

SoundRecipe Collect(std::string name, int first, int second) {
    return {std::move(name), 0.3f, [first, second](ToneBuffer& b) {
                b.AddTone(0.0f, 0.1f, Note(first), Note(first), 0.5f, Wave::Triangle, 12.0f);
                b.AddTone(0.07f, 0.22f, Note(second), Note(second), 0.5f, Wave::Triangle, 9.0f);
                b.AddTone(0.07f, 0.22f, Note(second + 12), Note(second + 12), 0.15f, Wave::Sine,
                          14.0f);
                b.Normalize(0.56f);
            }};
}

// Music: 120 beats a minute, 16 bars of four beats (32 s), in four 8-second sections so the
// loop does not wear: A (I V vi IV, the tune), B (vi IV I V, an answer), A' (the tune an
// octave up over broken chords), C (IV V iii vi, drums out, pads and a slow arpeggio) leading
// back to A. Soft kick and hats, a round bass, quiet pads; nothing runs past the loop's end,
// so it joins without a click.
constexpr float kBeat = 0.5f;
constexpr float kBar = 4.0f * kBeat;

struct Section {
    std::array<std::array<int, 4>, 4> chords;  // per bar: bass root, then three pad notes
    std::array<int, 16> tune;                  // one note a beat; 0 rests
    int tuneShift;                             // semitones added to the tune
    bool drums;
    bool brokenChords;  // eighth-note arpeggios instead of held pads
};

void AddBar(ToneBuffer& b, float at, const std::array<int, 4>& chord, const Section& s) {
    for (int beat = 0; beat < 4; ++beat) {
        const float t = at + kBeat * static_cast<float>(beat);
        // The bass leaps an octave on the last beat of the bar.
        const int root = chord[0] + (beat == 3 ? 12 : 0);
        b.AddTone(t, 0.42f, Note(root), Note(root), 0.24f, Wave::Triangle, 3.5f);
        if (s.drums) {
            if (beat % 2 == 0)
                b.AddTone(t, 0.18f, 110.0f, 42.0f, 0.22f, Wave::Sine, 16.0f);
            b.AddNoise(t + 0.5f * kBeat, 0.06f, 7000.0f, 0.05f, 55.0f);
        }
    }
    if (s.brokenChords) {
        for (int step = 0; step < 8; ++step) {
            const int midi = chord[1 + step % 3] + 12 * (step / 3 % 2);
            b.AddTone(at + 0.5f * kBeat * static_cast<float>(step), 0.24f, Note(midi), Note(midi),
                      0.06f, Wave::Triangle, 7.0f);
        }
    } else {
        for (size_t n = 1; n < chord.size(); ++n) {
            b.AddTone(at, kBar, Note(chord[n]), Note(chord[n]), 0.06f, Wave::Sine, 0.5f);
        }
    }
}

void MusicLoop(ToneBuffer& b) {
    const std::array<int, 4> C{48, 60, 64, 67}, G{43, 59, 62, 67}, Am{45, 60, 64, 69},
        F{41, 60, 65, 69}, Em{40, 59, 64, 67};
    const std::array<int, 16> tune{72, 76, 79, 76, 74, 79, 83, 79, 76, 72, 69, 72, 77, 76, 74, 0};
    const std::array<int, 16> answer{76, 0, 72, 74, 77, 76, 74, 72, 72, 76, 79, 0, 79, 77, 76, 74};
    const std::array<int, 16> rest{};
    const std::array<Section, 4> sections{{{{C, G, Am, F}, tune, 0, true, false},
                                           {{Am, F, C, G}, answer, 0, true, false},
                                           {{C, G, Am, F}, tune, 12, true, true},
                                           {{F, G, Em, Am}, rest, 0, false, true}}};
    float at = 0.0f;
    for (const Section& s : sections) {
        for (size_t bar = 0; bar < s.chords.size(); ++bar) {
            AddBar(b, at + kBar * static_cast<float>(bar), s.chords[bar], s);
        }
        for (size_t beat = 0; beat < s.tune.size(); ++beat) {
            if (s.tune[beat] == 0)
                continue;
            const int midi = s.tune[beat] + s.tuneShift;
            b.AddTone(at + kBeat * static_cast<float>(beat), 0.45f, Note(midi), Note(midi),
                      s.tuneShift > 0 ? 0.09f : 0.14f, Wave::Triangle, 5.0f);
        }
        at += kBar * static_cast<float>(s.chords.size());
    }
    b.Normalize(0.13f);
}

}  // namespace

std::vector<SoundRecipe> GameSounds() {
    std::vector<SoundRecipe> sounds;
    sounds.push_back({"Click", 0.08f, [](ToneBuffer& b) {
                          b.AddTone(0.0f, 0.06f, 1400.0f, 900.0f, 0.6f, Wave::Sine, 40.0f);
                          b.Normalize(0.2f);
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
                          b.Normalize(1.0f);
                          b.Saturate(2.0f);
                          b.Normalize(0.48f);
                      }});
    // A brick shoved by the vehicle: a short, dull knock.
    sounds.push_back({"BrickKnock", 0.18f, [](ToneBuffer& b) {
                          b.AddTone(0.0f, 0.16f, 320.0f, 170.0f, 0.8f, Wave::Sine, 28.0f);
                          b.AddNoise(0.0f, 0.12f, 1800.0f, 0.7f, 38.0f);
                          b.Normalize(1.0f);
                          b.Saturate(2.5f);
                          b.Normalize(0.42f);
                      }});
    // The crash: a low boom, the crunch of the body and a clank of loose metal.
    sounds.push_back({"Impact", 0.8f, [](ToneBuffer& b) {
                          b.AddTone(0.0f, 0.7f, 95.0f, 34.0f, 1.0f, Wave::Sine, 6.0f);
                          b.AddNoise(0.0f, 0.35f, 2600.0f, 0.9f, 11.0f);
                          b.AddNoise(0.02f, 0.5f, 700.0f, 0.7f, 7.0f);
                          b.AddTone(0.03f, 0.4f, 540.0f, 520.0f, 0.18f, Wave::Triangle, 12.0f);
                          b.AddTone(0.09f, 0.35f, 815.0f, 800.0f, 0.12f, Wave::Triangle, 14.0f);
                          b.Normalize(1.0f);
                          b.Saturate(1.8f);
                          b.Normalize(0.42f);
                      }});
    sounds.push_back({"Gate", 0.45f, [](ToneBuffer& b) {
                          b.AddNoise(0.0f, 0.25f, 1800.0f, 0.35f, 8.0f);
                          b.AddTone(0.0f, 0.3f, 600.0f, 1400.0f, 0.4f, Wave::Sine, 4.0f);
                          b.AddTone(0.15f, 0.3f, Note(88), Note(88), 0.3f, Wave::Triangle, 8.0f);
                          b.Normalize(0.25f);
                      }});
    // A power box taken: a quick rising run over an upward sweep.
    sounds.push_back({"PowerBox", 0.5f, [](ToneBuffer& b) {
                          b.AddTone(0.0f, 0.35f, 420.0f, 1500.0f, 0.3f, Wave::Sine, 5.0f);
                          const std::array<int, 4> run{76, 79, 84, 88};
                          for (size_t i = 0; i < run.size(); ++i) {
                              const float hz = Note(run[i]);
                              b.AddTone(0.055f * static_cast<float>(i), 0.2f, hz, hz, 0.35f,
                                        Wave::Triangle, 10.0f);
                          }
                          b.Normalize(0.63f);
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
                                        0.45f, Wave::Triangle, 5.0f);
                          }
                          b.Normalize(0.32f);
                      }});
    sounds.push_back({"Music", 16.0f * kBar, &MusicLoop});
    return sounds;
}

}  // namespace assetgen
