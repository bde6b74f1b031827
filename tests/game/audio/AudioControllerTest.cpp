/*
 * Plays sound effects and music in a running session scene and checks what a player would hear,
 * through pooled effect players, the audio system's voices and the music source. The fixture
 * starts the scene and picks up the controller; a test then triggers sounds, steps game time and
 * inspects the result. Effect players are shared through the pool, so time must pass before one
 * can be used again. A player out of the pool and a sounding voice are counted separately, because
 * a player can outlast its voice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../ui/UiTest.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/pool/Pools.h"
#include "game/audio/AudioController.h"
#include "game/audio/ClipEffect.h"
#include "game/words/PoolNames.h"

namespace audio_test {
namespace {

using game::PoolNames;

using game::AudioController;
using game::ClipEffect;
using ui_test::Near;

// The session scene with sound on and the "Audio" pool; each played effect shows as an
// active one-shot player.
class AudioControllerTest : public ui_test::UiTest {
protected:
    // Instance is read after Start(), once the session scene exists. A failed assertion here makes
    // gtest skip the test body, so no test runs with a null controller.
    void SetUp() override {
        controller = &Start();
        audio = AudioController::Instance;
        ASSERT_NE(audio, nullptr);
    }

    // The one-shot players out of the pool, in the order they were spawned.
    std::vector<engine::AudioSource*> Players() {
        std::vector<engine::AudioSource*> players;
        for (engine::Transform* root : game.Scene().Roots()) {
            engine::GameObject& object = root->gameObject();
            // Both conditions matter: the name leaves out the scene's other roots, and the active
            // check leaves out a player that is switched off.
            if (object.Name() == ClipEffect::kObjectName && object.ActiveInHierarchy())
                players.push_back(object.GetComponent<engine::AudioSource>());
        }
        return players;
    }
    int OneShotVoices() {
        int count = 0;
        // Music also plays through an audio source, so voices not marked as one-shot are left out
        // of the count.
        for (const auto& voice : game.Scene().System<engine::AudioSystem>().Voices())
            count += voice.oneShot ? 1 : 0;
        return count;
    }
    // Turns the sound setting off through its row on the settings panel.
    void SwitchSoundOff() {
        controller->SoundButtonTapped();
        // The same wait returns an effect's player to the pool in the test below, so a sound
        // started by the tap would not be counted later.
        game.StepSeconds(0.3f);
        ASSERT_FALSE(controller->GetSoundOn());
    }

    game::GameController* controller = nullptr;
    AudioController* audio = nullptr;
};

TEST_F(AudioControllerTest, EachEffectPlaysOnItsOwnPlayerAtItsVolumeAndPitch) {
    const struct {
        const char* name;
        void (AudioController::*play)();
        float volume;
        bool randomPitch;
    } effects[] = {
        {"button", &AudioController::PlayButtonSound, 1.0f, false},
        {"cannon", &AudioController::CannonFireSound, 0.15f, true},
        {"stone", &AudioController::PlayStoneBreakSound, 0.5f, false},
        {"completed", &AudioController::PlayLevelCompletedSound, 0.4f, false},
        {"collect", &AudioController::PlayCollectSound, 0.4f, true},
        {"fail", &AudioController::PlayFailSound, 1.0f, false},
        {"impact", &AudioController::PlayImpactSound, 1.0f, false},
        {"gate", &AudioController::PlayGateSound, 1.0f, false},
    };
    // A place away from the origin shows that the player is put where the controller is, not left
    // at a default position.
    audio->transform().SetPosition({3.0f, 1.0f, -2.0f});
    for (const auto& effect : effects) {
        SCOPED_TRACE(effect.name);
        // std::invoke: GCC 12 UBSan misreports (p->*f)() on a fixture member.
        std::invoke(effect.play, *audio);
        const std::vector<engine::AudioSource*> players = Players();
        ASSERT_EQ(players.size(), 1u);
        const engine::AudioSource& player = *players[0];
        EXPECT_FLOAT_EQ(player.volume, effect.volume);
        if (effect.randomPitch) {
            EXPECT_GE(player.pitch, 0.99f);
            EXPECT_LE(player.pitch, 1.02f);
        } else {
            EXPECT_FLOAT_EQ(player.pitch, 1.0f);
        }
        EXPECT_TRUE(Near(player.transform().Position(), glm::vec3(3.0f, 1.0f, -2.0f)));
        EXPECT_EQ(OneShotVoices(), 1);
        game.StepSeconds(0.3f);  // back in the pool
    }
    // Counted after the last player has gone back, so parked instances are included. Eight effects
    // in turn still make one instance, because each pass waits for the player to return.
    EXPECT_EQ(game.Scene().System<engine::Pools>().InstanceCount(PoolNames::kAudio,
                                                                 PoolNames::kClipEffect),
              1)
        << "one player, reused for every effect";
}

TEST_F(AudioControllerTest, WithSoundOffNothingIsSpawnedAndNoRandomNumberDrawn) {
    SwitchSoundOff();
    // Copied after the switch, so numbers drawn while the panel was in use do not matter. Cannon
    // and collect vary their pitch; had either drawn a number, the scene's generator would be
    // ahead of the copy and the next values would differ.
    const engine::Random before = game.Scene().Random();
    audio->PlayGateSound();
    audio->CannonFireSound();
    audio->PlayCollectSound();
    EXPECT_TRUE(Players().empty());
    engine::Random untouched = before;
    EXPECT_EQ(game.Scene().Random().NextU32(), untouched.NextU32());
    EXPECT_FLOAT_EQ(audio->musicSource->volume, AudioController::kMusicVolume)
        << "music follows its own setting";
}

// The first player is still out when the second shot comes, so the pool has to hand over another
// one.
TEST_F(AudioControllerTest, TwoShotsInOneFramePlayTogetherOnTwoPlayers) {
    audio->CannonFireSound();
    audio->CannonFireSound();
    const std::vector<engine::AudioSource*> players = Players();
    ASSERT_EQ(players.size(), 2u);
    EXPECT_NE(players[0], players[1]);
    game.StepFrames(1);
    EXPECT_EQ(OneShotVoices(), 2);
}

TEST_F(AudioControllerTest, APlayerReturnsToItsPoolATenthAfterItsClip) {
    const engine::AudioClip& clip = game.Assets().Add<engine::AudioClip>(
        "TwoSeconds", testing_support::MakeSilentClip("TwoSeconds", 2.0f));
    engine::Pools& pools = game.Scene().System<engine::Pools>();
    const auto spawn = [&] {
        engine::Transform* t = pools.Spawn(PoolNames::kAudio, PoolNames::kClipEffect,
                                           glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // At pitch 2 the two-second clip is heard for 1 s, but the player is due back at 2 + 0.1 =
        // 2.1 s. The checks fall on either side of that, at 2.05 s and 2.15 s.
        t->gameObject().GetComponent<ClipEffect>()->Spawned(const_cast<engine::AudioClip*>(&clip),
                                                            1.0f, 2.0f);
        return t;
    };
    engine::Transform* first = spawn();
    game.StepSeconds(2.05f);
    EXPECT_TRUE(pools.IsSpawned(*first)) << "a faster pitch does not shorten the wait";
    EXPECT_EQ(OneShotVoices(), 0) << "the clip itself ended at double speed";
    game.StepSeconds(0.1f);
    EXPECT_FALSE(pools.IsSpawned(*first));

    engine::Transform* again = spawn();
    EXPECT_EQ(again, first) << "the parked player is reused";
    EXPECT_EQ(OneShotVoices(), 1);
}

TEST_F(AudioControllerTest, MusicIsSwitchedByVolumeAndKeepsRunning) {
    engine::AudioSource& music = *audio->musicSource.Get();
    EXPECT_FLOAT_EQ(music.volume, 0.85f) << "the saved setting, applied at creation";
    music.clip = &game.Assets().Add<engine::AudioClip>(
        "Tune", testing_support::MakeSilentClip("Tune", 30.0f));
    music.Play();
    game.StepSeconds(1.0f);

    audio->SetMusic(false);
    EXPECT_FLOAT_EQ(music.volume, 0.0f);
    game.StepSeconds(0.5f);
    EXPECT_TRUE(music.IsPlaying()) << "silent, not stopped";
    audio->SetMusic(true);
    EXPECT_FLOAT_EQ(music.volume, 0.85f);
    EXPECT_TRUE(music.IsPlaying());
    // 1.0 s before the mute and 0.5 s during it make about 1.5 s. Music paused by the mute would
    // still stand near 1.0 s.
    EXPECT_GT(music.Time(), 1.4f) << "heard again from where it has got to";
}

TEST_F(AudioControllerTest, ASecondControllerDestroysItselfAndTheFirstSurvivesLoads) {
    game.LoadScene(R"({"objects": [)" + session_test::AudioJson() + "]}", "second scene");
    EXPECT_EQ(AudioController::Instance, audio);
    // Instance is checked before this step, so the newcomer must not take it even for a moment.
    // The count follows a frame later, when the extra controller has to be gone.
    game.StepFrames(1);
    int controllers = 0;
    for (engine::Transform* root : game.Scene().Roots())
        controllers += root->gameObject().GetComponent<AudioController>() ? 1 : 0;
    EXPECT_EQ(controllers, 1);

    game.Scene().UnloadSceneObjects();
    // Stops the test before audio is used again if the unload took the controller with it.
    ASSERT_EQ(AudioController::Instance, audio);
    EXPECT_TRUE(audio->gameObject().IsPersistent());
    const auto& roots = game.Scene().Roots();
    EXPECT_NE(std::find(roots.begin(), roots.end(), &audio->transform()), roots.end());
}

}  // namespace
}  // namespace audio_test
