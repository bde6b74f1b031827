// The game's mix as a player hears it: every sound the audio controller plays, from the game's
// own scene and clips, through the pooled one-shot players and the mixer, recorded from the
// mixer's output. The printed table (RMS over the sound, its loudest 100 ms, peak; dBFS) is
// what the mix is tuned by; the checks hold the mix's rules: nothing clips, the music sits
// well under the effects, and its loop is long enough not to tire.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixRecorder.h"
#include "game/audio/AudioController.h"
#include "support/GameFixture.h"

namespace {

using game::AudioController;

struct MixRow {
    std::string name;
    engine::MixLevels levels;
};

class SoundMixTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneLoadResult loaded = game.Loader().LoadScene(game.Scene(), "scenes/Main");
        ASSERT_TRUE(loaded.Ok()) << loaded.errors.ToString();
        audio = AudioController::Instance;
        ASSERT_NE(audio, nullptr);
        recorder = std::make_unique<engine::MixRecorder>(System().GetMixer());
    }

    engine::AudioSystem& System() { return game.Scene().System<engine::AudioSystem>(); }

    // Frames of the game with the mixer pulled after each, as the sound card would.
    void Play(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            game.StepFrames(1, kFrame);
            recorder->Pull(kFrame);
        }
    }

    // The newest one-shot's length at its pitch: how long the sound just started lasts.
    float NewestOneShotSeconds() {
        const auto& voices = System().Voices();
        for (auto v = voices.rbegin(); v != voices.rend(); ++v) {
            if (v->oneShot)
                return v->clip->Length() / std::max(v->mix.pitch, 0.01f);
        }
        return 0.0f;
    }

    // One effect alone (music off): recorded from its start to its end.
    engine::MixLevels Effect(void (AudioController::*play)()) {
        audio->SetMusic(false);
        Play(0.2f);  // whatever played before has ended
        recorder->Clear();
        std::invoke(play, *audio);
        Play(NewestOneShotSeconds());
        return recorder->Levels();
    }

    static void Print(const std::vector<MixRow>& rows) {
        std::printf("%-16s %8s %8s %8s %6s\n", "sound", "rms", "loud100", "peak", "secs");
        for (const MixRow& row : rows) {
            std::printf("%-16s %8.1f %8.1f %8.1f %6.2f\n", row.name.c_str(), row.levels.rmsDb,
                        row.levels.loudestWindowDb, row.levels.peakDb, row.levels.seconds);
        }
    }

    static constexpr float kFrame = testing_support::GameFixture::kFrame;

    testing_support::GameFixture game;
    AudioController* audio = nullptr;
    std::unique_ptr<engine::MixRecorder> recorder;
};

TEST_F(SoundMixTest, EverySoundIsClearOfClippingAndTheMusicSitsUnderTheEffects) {
    const struct {
        const char* name;
        void (AudioController::*play)();
    } effects[] = {
        {"cannon shot", &AudioController::CannonFireSound},
        {"stone break", &AudioController::PlayStoneBreakSound},
        {"coin", &AudioController::PlayCollectSound},
        {"brick knock", &AudioController::PlayBrickKnockSound},
        {"power box", &AudioController::PlayPowerBoxSound},
        {"crash impact", &AudioController::PlayImpactSound},
        {"gate", &AudioController::PlayGateSound},
        {"button", &AudioController::PlayButtonSound},
        {"level won", &AudioController::PlayLevelCompletedSound},
        {"level lost", &AudioController::PlayFailSound},
    };
    std::vector<MixRow> rows;
    for (const auto& effect : effects)
        rows.push_back({effect.name, Effect(effect.play)});

    // The music over one whole loop, with no effect playing.
    audio->SetMusic(true);
    const float loop = audio->musicSource->clip->Length();
    recorder->Clear();
    Play(loop);
    rows.push_back({"music", recorder->Levels()});
    Print(rows);

    const engine::MixLevels& music = rows.back().levels;
    for (const MixRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.levels.clippedSamples, 0u);
        EXPECT_LT(row.levels.peakDb, -1.0);
        if (&row.levels != &music) {
            EXPECT_LE(music.rmsDb, row.levels.rmsDb - 8.0) << "the music must sit under it";
        }
    }
    EXPECT_GE(loop, 24.0f) << "a short loop tires";
}

// The most crowded moments of a run, every sound started on the same frame over the music:
// a ball breaking into a wall as the next shot leaves and a coin lands, and the crash, where
// the chassis shoves a brick, the body hits the wall and a ball is still in the air.
TEST_F(SoundMixTest, TheCrowdedMomentsOfARunDoNotClip) {
    using Sound = void (AudioController::*)();
    const struct {
        const char* name;
        std::vector<Sound> sounds;
    } moments[] = {
        {"wall breaking",
         {&AudioController::CannonFireSound, &AudioController::PlayStoneBreakSound,
          &AudioController::PlayCollectSound}},
        {"crash",
         {&AudioController::PlayBrickKnockSound, &AudioController::PlayImpactSound,
          &AudioController::PlayStoneBreakSound, &AudioController::CannonFireSound}},
    };
    std::vector<MixRow> rows;
    for (const auto& moment : moments) {
        audio->SetMusic(true);
        Play(0.5f);
        recorder->Clear();
        for (Sound play : moment.sounds)
            std::invoke(play, *audio);
        Play(1.0f);
        rows.push_back({moment.name, recorder->Levels()});
    }
    Print(rows);
    for (const MixRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.levels.clippedSamples, 0u);
        EXPECT_LT(row.levels.peakDb, -1.0);
    }
}

}  // namespace
