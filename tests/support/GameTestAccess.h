/*
 * Gives tests static functions that forward to private members of the controller and the player,
 * and holds no state of its own. Readers return a member or ask one of the helper objects behind
 * it. Setters such as SetPlayer or SetRaceFinished write one link or flag directly and start none
 * of the game flow around it, while SetupCannon, LevelsBarTween and AnimateButton run the real
 * game code. Calls that go through the end screen, level bar, button feedback or currency counter
 * use that link unchecked, so the controller must already have it.
 */
#pragma once

// The one door the game's tests have to private state: game classes name
// `friend struct GameTestAccess;`, and this header is its only definition, so every test
// program sees the same one. Add accessors here (grouped by class) rather than defining the
// struct again in a test file.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/Player.h"
#include "game/session/GameController.h"
#include "game/session/Level.h"
#include "game/ui/ButtonFeedback.h"
#include "game/ui/CurrencyCounter.h"
#include "game/ui/EndScreen.h"
#include "game/ui/LevelBar.h"

namespace game {

struct GameTestAccess {
    // ---- GameController: the links its level spawning and scene content normally set.
    static void SetPlayer(GameController& controller, Player* player) {
        // Stores the link and nothing else. SpawnVehicle calls Player::Spawned itself right after
        // this.
        controller._player = player;
    }
    static void SetPoolParent(GameController& controller, engine::Transform* parent) {
        controller._poolParent = parent;
    }
    static void SetCurrentLevel(GameController& controller, Level* level) {
        // Meant for a controller whose start-up never runs; GameWorld::AddLevel hands an awake one
        // its level through existingLevel instead.
        controller._currentLevel = level;
    }
    // The end screen covers the game (CanInteract is false).
    static void SetCanvasOn(GameController& controller, bool on) {
        // Flips the flag directly, so a test can block interaction without playing the end screen.
        controller._endScreen->_up = on;
    }

    // ---- GameController: progress, settings and level-flow state.
    static int Sessions(const GameController& c) { return c._progress.Sessions(); }
    static double Currency(const GameController& c) { return c._progress.Currency(); }
    static bool CurrencyTextAnimating(const GameController& c) {
        return c._currencyCounter->IsFlashing();
    }
    static bool VibrationSupported(const GameController& c) {
        return c._progress.Settings().vibrationSupported;
    }
    static bool VibrationOn(const GameController& c) { return c._progress.Settings().vibrationOn; }
    static bool SoundOn(const GameController& c) { return c._progress.Settings().soundOn; }
    static bool MusicOn(const GameController& c) { return c._progress.Settings().musicOn; }
    static bool CanVibrateFlag(const GameController& c) { return c._progress.CanVibrateFlag(); }
    static bool ButtonAnimating(const GameController& c) {
        return c._buttonFeedback->IsAnimating();
    }
    static void SetButtonAnimating(GameController& c, bool on) {
        // Only the flag changes; no button animation starts or stops.
        c._buttonFeedback->_buttonAnimating = on;
    }
    static bool Victory(const GameController& c) { return c._victory; }
    // This is the slot the level bar holds, which is separate from the level that SetLevel writes
    // into the progress object.
    static int CurrentLevelIndex(const GameController& c) { return c._levelBar->Slot(); }
    static void SetLevel(GameController& c, int level) { c._progress.SetLevel(level); }

    // ---- GameController: banner and button feedback.
    static void LevelsBarTween(GameController& c, int slot) {
        // The test chooses only the slot. Level and bonus state are read from the controller at
        // the moment of the call, so set them up first.
        c._levelBar->LevelsBarTween(slot, c.GetLevel(), c.IsBonusLevel());
    }
    static float AnimateButton(GameController& c, engine::Transform& button, bool useFadeImage,
                               bool playSound, bool settingButton) {
        return c._buttonFeedback->AnimateButton(button, useFadeImage, playSound, settingButton);
    }

    // ---- Player: spawning, cannon models and steering.
    static const std::vector<Cannon*>& Cannons(const Player& p) { return p._cannons; }
    // Writes both steps without a range check and leaves the cannon index and the models as they
    // were; SetupCannon is a separate call.
    static void SetSteps(Player& p, int power, int range) {
        p._powerIndex = power;
        p._rangeIndex = range;
    }
    static void SetupCannon(Player& p) { p.SetupCannon(); }
    static LauncherFPS* Launcher(const Player& p) { return p._launcher; }
    // The finish and its meter are reached as members, not through pointers, so only the final
    // link can be null, and the caller has to check it.
    static engine::Image* HitFill(const Player& p) { return p._finish._meter._hitFill.Get(); }
    static engine::Text* Tap1(const Player& p) { return p._finish._meter._tap1.Get(); }
    static engine::Text* Tap2(const Player& p) { return p._finish._meter._tap2.Get(); }
    static engine::RectTransform* HitCanvas(const Player& p) { return p._finish._meter.Canvas(); }
    static bool Dragging(const Player& p) { return p._steering.Dragging(); }
    static float DeltaAbsolute(const Player& p) { return p._steering.DeltaAbsolute(); }
    // Sets the flag without running the finish sequence, so the coins, multiplier and meter keep
    // their values.
    static void SetRaceFinished(Player& p, bool finished) { p._raceFinished = finished; }

    // ---- Player: run state.
    static bool Collapsed(const Player& p) { return p._collapsed; }
    static bool RaceFinished(const Player& p) { return p._raceFinished; }
    static bool StopFiringFlag(const Player& p) { return p._cadence.Stopped(); }
    static bool Fireball(const Player& p) { return p._powerUps.Fireball(); }
    // Returns the player's own tween rather than a copy, so whatever a test does to it acts on the
    // running game.
    static engine::Tween& SpeedTween(Player& p) { return p._speedT; }
    static bool Firing(const Player& p) { return p._cadence.Firing(); }
    static void SetCollapsed(Player& p, bool collapsed) { p._collapsed = collapsed; }

    // ---- Player: cannon steps.
    static int PowerIndex(const Player& p) { return p._powerIndex; }
    static int RangeIndex(const Player& p) { return p._rangeIndex; }
    static int CannonIndex(const Player& p) { return p._cannonIndex; }
    // Unlike SetSteps, leaves the range step alone.
    static void SetPowerIndex(Player& p, int powerIndex) { p._powerIndex = powerIndex; }

    // ---- Player: finish.
    static bool CanTap(const Player& p) { return p._finish._meter.IsOpen(); }
    // A reference lets a test both read and assign: HPower(p) = 0.5f changes the meter in place.
    static float& HPower(Player& p) { return p._finish._meter._hPower; }
    static float EndM(const Player& p) { return p._finish._endM; }
    static float EndD(const Player& p) { return p._finish._endD; }
    static int& CoinsCollected(Player& p) { return p._finish._coinsCollected; }
    static void SetMultiplier(Player& p, float multiplier) { p._finish._multiplier = multiplier; }
    // Refers to the player's live list, so it follows later changes and must not be kept beyond
    // the player's life.
    static const std::vector<engine::Ref<Coin>>& MyCoins(const Player& p) {
        return p._finish._myCoins;
    }
};

}  // namespace game
