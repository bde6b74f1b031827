/*
 * Plays the game's sound effects and sets the music volume. Each effect passes the sound setting,
 * and for coins and brick knocks a burst limit as well, before PlayClip spawns a pooled ClipEffect
 * that plays it and returns itself to the pool. Varied effects also draw a clip and a pitch on the
 * way. Other code reaches the controller through Instance, which can be null.
 */
#include "game/audio/AudioController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/pool/Pools.h"
#include "game/audio/ClipEffect.h"
#include "game/session/GameController.h"

namespace game {

AudioController* AudioController::Instance = nullptr;

namespace {

constexpr float kButtonVolume = 1.0f;
constexpr float kCannonFireVolume = 0.15f;
constexpr float kStoneBreakVolume = 0.5f;
constexpr float kLevelCompletedVolume = 0.4f;
constexpr float kCollectVolume = 0.4f;
constexpr float kFailVolume = 1.0f;
constexpr float kImpactVolume = 1.0f;
constexpr float kGateVolume = 1.0f;
constexpr float kPowerBoxVolume = 0.5f;
constexpr float kBrickKnockVolume = 0.5f;
// Pitch 1 plays a clip at its recorded speed; only the randomized effects move away from it.
constexpr float kPlainPitch = 1.0f;

}  // namespace

void AudioController::Awake() {
    // Instance is left alone when another controller already holds it, so references taken from it
    // stay good across scene loads.
    if (Instance == nullptr) {
        Instance = this;
    } else if (Instance != this) {
        // The first controller lives for the whole run; a scene that brings another drops it.
        scene().Destroy(gameObject());
    }
    gameObject().DontDestroyOnLoad();
}

void AudioController::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the controller that stays.
    if (Instance == this)
        Instance = nullptr;
}

// ---------------------------------------------------------------- effects

void AudioController::PlayButtonSound() {
    PlaySingle(buttonSfx, kButtonVolume, kPlainPitch);
}

void AudioController::CannonFireSound() {
    // Draws from the scene's stream, so with sound on each shot advances that stream by a clip
    // draw and a pitch draw.
    RandomizeSfx(cannonFireClips, kCannonFireVolume);
}

void AudioController::PlayStoneBreakSound() {
    PlaySingle(stoneBreakSfx, kStoneBreakVolume, kPlainPitch);
}

void AudioController::PlayLevelCompletedSound() {
    PlaySingle(levelCompletedSfx, kLevelCompletedVolume, kPlainPitch);
}

void AudioController::PlayCollectSound() {
    // The sound setting is tested first because BurstAllows records a start time, and a muted coin
    // must not count as one. RandomizeSfx tests the setting again for its other callers.
    if (SoundOn() && BurstAllows(_collectStarted))
        RandomizeSfx(collectClips, kCollectVolume, _chimeRandom);
}

void AudioController::PlayFailSound() {
    PlaySingle(failSfx, kFailVolume, kPlainPitch);
}

void AudioController::PlayImpactSound() {
    PlaySingle(impactSfx, kImpactVolume, kPlainPitch);
}

void AudioController::PlayGateSound() {
    PlaySingle(gateSfx, kGateVolume, kPlainPitch);
}

void AudioController::PlayPowerBoxSound() {
    PlaySingle(powerBoxSfx, kPowerBoxVolume, kPlainPitch);
}

void AudioController::PlayBrickKnockSound() {
    // Has its own start time, so a burst of coins does not hold back a knock.
    if (SoundOn() && BurstAllows(_knockStarted))
        PlaySingle(brickKnockSfx, kBrickKnockVolume, kPlainPitch);
}

void AudioController::SetMusic(bool on) {
    // Without a music source the call does nothing.
    if (engine::AudioSource* music = musicSource.Get())
        music->volume = on ? kMusicVolume : 0.0f;
}

// ---------------------------------------------------------------- playing

bool AudioController::SoundOn() const {
    const GameController* controller = GameController::Instance;
    return controller && controller->GetSoundOn();
}

bool AudioController::BurstAllows(double& lastStarted) {
    // Unscaled time keeps the gap the same in real seconds when the game is slowed or paused.
    const double now = scene().Time().unscaledTime;
    // A refused call leaves the recorded time alone, so a steady stream still sounds regularly.
    // After a start at 10.00, a call at 10.03 is refused, and one at 10.07 plays because 0.07 is
    // not below the 0.06 gap.
    if (lastStarted >= 0.0 && now - lastStarted < kBurstGap)
        return false;
    lastStarted = now;
    return true;
}

void AudioController::PlaySingle(engine::AudioClip* clip, float volume, float pitch) {
    if (!SoundOn())
        return;
    PlayClip(pitch, volume, clip);
}

void AudioController::RandomizeSfx(const std::vector<engine::AudioClip*>& clips, float volume) {
    RandomizeSfx(clips, volume, scene().Random());
}

void AudioController::RandomizeSfx(const std::vector<engine::AudioClip*>& clips, float volume,
                                   engine::Random& random) {
    // Checked before any draw, so a silent game leaves the random sequence untouched.
    if (!SoundOn() || clips.empty())
        return;
    // The clip is drawn before the pitch. Swapping the two would change what a given seed plays.
    const int index = random.Range(0, static_cast<int>(clips.size()));
    const float pitch = random.Range(lowPitchRange, highPitchRange);
    PlayClip(pitch, volume, clips[index]);
}

void AudioController::PlayClip(float pitch, float volume, engine::AudioClip* clip) {
    if (!clip)
        return;  // a scene without this sound stays silent for it
    // The effect starts at the controller's position with no rotation; glm::quat takes w first, so
    // 1, 0, 0, 0 is the identity.
    engine::Transform* spawned = scene().System<engine::Pools>().Spawn(
        ClipEffect::kPool, ClipEffect::kObjectName, transform().Position(),
        glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!spawned)
        return;  // the pool has said why
    // Volume and pitch are handed over on every spawn, since a reused object still carries those
    // of its last sound.
    if (auto* effect = spawned->gameObject().GetComponent<ClipEffect>())
        effect->Spawned(clip, volume, pitch);
}

// ---------------------------------------------------------------- editor fields

void AudioController::Reflect(engine::Reflector& r) {
    r.Link("musicSource", musicSource);
    r.Value("lowPitchRange", lowPitchRange);
    r.Value("highPitchRange", highPitchRange);
    // Stands after both values so that it compares what was read and not the defaults. Equal
    // bounds are accepted and give a fixed pitch.
    r.Require(lowPitchRange <= highPitchRange, "highPitchRange", "must not be below lowPitchRange");
    r.Assets("collectClips", collectClips);
    r.Assets("cannonFireClips", cannonFireClips);
    // These two lists are the ones RandomizeSfx picks from, and an empty one would leave its
    // effect silent.
    r.Require(!collectClips.empty(), "collectClips", "needs at least one clip");
    r.Require(!cannonFireClips.empty(), "cannonFireClips", "needs at least one clip");
    // The single clips carry no requirement, as PlayClip skips a null clip.
    r.Asset("buttonSfx", buttonSfx);
    r.Asset("levelCompletedSfx", levelCompletedSfx);
    r.Asset("failSfx", failSfx);
    r.Asset("impactSfx", impactSfx);
    r.Asset("collectSfx", collectSfx);
    r.Asset("cannonFireSfx", cannonFireSfx);
    r.Asset("stoneBreakSfx", stoneBreakSfx);
    r.Asset("gateSfx", gateSfx);
    r.Asset("powerBoxSfx", powerBoxSfx);
    r.Asset("brickKnockSfx", brickKnockSfx);
}

}  // namespace game
