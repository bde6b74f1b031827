#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace engine {
struct AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

// The one place the game makes sound: one operation per kind of sound, each effect played on
// its own pooled one-shot object ("Audio"/"ClipEffect") so overlapping effects play together
// and no object is built per sound. Effects play only while the controller's sound setting is
// on (no spawn and no random draw otherwise); music is switched by the music source's volume
// alone, never stopped or restarted.
//
// Hooks: Awake takes Instance when it is empty, else destroys its own object (a second
// controller arriving with a newly loaded scene); either way the object survives scene loads.
// OnDestroy gives Instance up when it holds this controller.
class AudioController : public engine::Component {
    COMPONENT_TYPE(AudioController)
public:
    static AudioController* Instance;

    static constexpr float kMusicVolume = 0.85f;

    engine::Ref<engine::AudioSource> musicSource;
    float lowPitchRange = 0.99f;  // the random pitch of varied effects, both ends included
    float highPitchRange = 1.02f;

    void PlayButtonSound();          // button press, volume 1
    void CannonFireSound();          // a random cannon shot, volume 0.15, random pitch
    void PlayStoneBreakSound();      // a ball breaking into a wall, volume 0.5
    void PlayLevelCompletedSound();  // level won, volume 0.4
    void PlayCollectSound();         // a random collect sound, volume 0.4, random pitch
    void PlayFailSound();            // level lost, volume 1
    void PlayImpactSound();          // the vehicle crashing, volume 1
    void PlayGateSound();            // passing a gate, volume 1
    void PlayPowerBoxSound();        // a power box taken, volume 0.5
    void PlayBrickKnockSound();      // a brick shoved by the vehicle, volume 0.5
    // Music volume kMusicVolume when on, 0 when off; the music keeps running either way.
    void SetMusic(bool on);

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    friend struct GameTestAccess;

    // A fixed effect.
    void PlaySingle(engine::AudioClip* clip, float volume, float pitch);
    // A random clip of the list, then a random pitch in lowPitchRange..highPitchRange, drawn
    // from the scene's stream unless another is given.
    void RandomizeSfx(const std::vector<engine::AudioClip*>& clips, float volume);
    void RandomizeSfx(const std::vector<engine::AudioClip*>& clips, float volume,
                      engine::Random& random);
    // Spawns a one-shot player at this controller's position and starts the clip on it.
    void PlayClip(float pitch, float volume, engine::AudioClip* clip);
    // The player's sound setting; off while there is no game controller to ask.
    bool SoundOn() const;
    // False when the same kind of sound started less than kBurstGap ago (and true, noting the
    // time, otherwise): a row of coins or a wall's bottom row would pile one sound on another
    // into a single loud crackle.
    bool BurstAllows(double& lastStarted);

    static constexpr double kBurstGap = 0.06;  // seconds

    std::vector<engine::AudioClip*> collectClips;
    std::vector<engine::AudioClip*> cannonFireClips;
    engine::AudioClip* buttonSfx = nullptr;
    engine::AudioClip* levelCompletedSfx = nullptr;
    engine::AudioClip* failSfx = nullptr;
    engine::AudioClip* impactSfx = nullptr;
    engine::AudioClip* collectSfx = nullptr;     // no operation plays it
    engine::AudioClip* cannonFireSfx = nullptr;  // no operation plays it
    engine::AudioClip* stoneBreakSfx = nullptr;
    engine::AudioClip* gateSfx = nullptr;
    engine::AudioClip* powerBoxSfx = nullptr;
    engine::AudioClip* brickKnockSfx = nullptr;

    // The coin chime draws its clip and pitch from a stream of its own: coins land in bursts,
    // and which of them chime must not shift the scene's stream that bricks and coins fly by.
    static constexpr uint64_t kChimeSeed = 0x5F0C11;
    engine::Random _chimeRandom{kChimeSeed};

    double _collectStarted = -1.0;  // unscaled scene time; -1: not yet
    double _knockStarted = -1.0;
};

}  // namespace game
