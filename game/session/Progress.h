#pragma once

#include <cstdint>

#include "game/session/Constants.h"

namespace engine {
class Platform;
class SaveStore;
}  // namespace engine

namespace game {

// The three settings the player switches on the settings panel, and whether the device
// offers the first of them.
struct PlayerSettings {
    bool vibrationSupported = false;
    bool vibrationOn = false;
    bool soundOn = false;
    bool musicOn = false;
};

// What the first start of the app writes and where it starts from.
struct ProgressDefaults {
    Constants::DataResetMode resetMode = Constants::DataResetMode::None;
    int debugLevel = 1;  // 1-based, the start with AllButLevel
    bool gameHasMusic = true;
};

// The player's progress as the save store keeps it: the level index, the currency, the count
// of app starts, the time of the last save and the settings. It reads the store once at start
// (writing the defaults of absent keys), writes it whole in one atomic save, and reports the
// session's times to the analytics service. The game controller owns one.
class Progress {
public:
    // Writes the defaults of absent keys and reads the whole progress back; counts this app
    // start. A level tried out from the command line is played without touching the save.
    void Load(engine::Platform& platform, const ProgressDefaults& defaults);
    // Reports the time since the last save as the app start's offline time (nothing before
    // the first save).
    void ReportOfflineTime();

    // The whole progress in one write: at the end of every level and inside SaveData.
    void Save();
    // Save, then the analytics' session end (pause, quit, reload).
    void SaveWithSessionEnd();

    int Level() const { return _level; }
    void SetLevel(int level) { _level = level; }
    // The index after this one, held at the saved-level bound.
    int NextLevel() const;
    // A won level counts from the moment it ends, though play moves on only when the end
    // screen is left: saved before then, the win survives a crash or a kill on the end screen.
    void SetLevelWon(bool won) { _levelWon = won; }
    // The end screen is left: after a win play moves on to the next level.
    void MoveOn(bool won);

    double Currency() const { return _currency; }
    void AddCurrency(double amount) { _currency += amount; }
    // A won level's reward, saved with the currency from the moment it is set (a kill on the
    // end screen must not cost it), but counted into the currency only when claimed.
    double PendingReward() const { return _pendingReward; }
    void SetPendingReward(double amount) { _pendingReward = amount; }
    // Counts the pending reward into the currency; returns the amount counted.
    double ClaimReward();
    int Sessions() const { return _sessions; }
    int64_t CurrentDate() const { return _currentDate; }
    bool TryingOut() const { return _tryingOut; }

    PlayerSettings& Settings() { return _settings; }
    const PlayerSettings& Settings() const { return _settings; }
    bool CanVibrateFlag() const { return _canVibrate; }
    void SetCanVibrate() { _canVibrate = true; }

private:
    engine::SaveStore& Store() const;  // the platform's, read anew: a test may swap it
    int64_t NowUtcTicks() const;       // the platform's clock

    engine::Platform* _platform = nullptr;
    int _level = 0;
    bool _levelWon = false;
    // A level tried out from the command line: the run leaves the save file as it found it.
    bool _tryingOut = false;
    double _currency = 0.0;
    double _pendingReward = 0.0;
    int _sessions = 0;
    int64_t _sessionStartTime = 0;  // UTC ticks (100 ns since 0001-01-01) of this app start
    int64_t _currentDate = 0;       // UTC ticks of the latest offline-time or save computation
    PlayerSettings _settings;
    bool _canVibrate = false;
};

}  // namespace game
