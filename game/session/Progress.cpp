#include "game/session/Progress.h"

#include <limits>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "engine/services/Platform.h"
#include "game/session/AnalyticsController.h"
#include "game/session/SaveCodec.h"

namespace game {

namespace {

// The stored flags are inverted: 0 means on (or supported), 1 means off.
int32_t StoredFlag(bool on) {
    return on ? 0 : 1;
}

// Spans reach the analytics service as an int; a clock set years off must not wrap.
int ClampToInt(int64_t value) {
    constexpr int64_t kMin = std::numeric_limits<int>::min();
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    return static_cast<int>(value < kMin ? kMin : (value > kMax ? kMax : value));
}

// A sane bound for a saved level index: far past the levels any player reaches, far below
// where the level and group sums could overflow.
constexpr int32_t kMaxSavedLevel = 1'000'000;
constexpr int32_t kMaxSavedSessions = std::numeric_limits<int32_t>::max();

// One more, stopping at the ceiling: a saved count at its limit must not wrap.
int32_t SaturatingIncrement(int32_t value, int32_t ceiling) {
    return value < ceiling ? value + 1 : ceiling;
}

// A stored int outside what the game ever writes is damage (a hand-edited file, a bad
// restore): it is reported, replaced by the default in the store, and never used.
int32_t CheckedStoredInt(engine::SaveStore& store, const char* key, int32_t lowest, int32_t highest,
                         int32_t fallback) {
    const int32_t value = store.GetInt(key, fallback);
    if (value >= lowest && value <= highest)
        return value;
    engine::Log::Warning("GameController: the saved ", key, " ", value, " is outside ", lowest,
                         "..", highest, " (the save is damaged); using ", fallback);
    store.SetInt(key, fallback);
    return fallback;
}

}  // namespace

engine::SaveStore& Progress::Store() const {
    return _platform->SaveStore();
}

int64_t Progress::NowUtcTicks() const {
    return _platform->Clock().NowUtcTicks();
}

void Progress::Load(engine::Platform& platform, const ProgressDefaults& defaults) {
    _platform = &platform;
    engine::SaveStore& store = Store();
    bool wroteDefault = false;
    auto defaultInt = [&](const char* key, int32_t value) {
        if (store.HasKey(key))
            return false;
        store.SetInt(key, value);
        wroteDefault = true;
        return true;
    };
    auto defaultString = [&](const char* key, std::string_view value) {
        if (store.HasKey(key))
            return;
        store.SetString(key, value);
        wroteDefault = true;
    };
    const engine::Application::Launch& launch = platform.Application().launch;
    _tryingOut = launch.level.has_value();
    const bool fromDebugLevel = defaults.resetMode == Constants::DataResetMode::AllButLevel;
    defaultInt(Constants::Level, fromDebugLevel ? defaults.debugLevel - 1 : 0);
    if (defaultInt(Constants::Sessions, 0)) {
        if (AnalyticsController* analytics = AnalyticsController::Instance)
            analytics->LogGameLaunched();
    }
    defaultString(Constants::Time, SaveCodec::kTimeNotSet);
    defaultString(Constants::Currency, "0");
    defaultInt(Constants::SoundON, 0);
    defaultInt(Constants::MusicON, defaults.gameHasMusic ? 0 : 1);
    defaultInt(Constants::DeviceSupportsVibration, 0);
    defaultInt(Constants::VibrationON, 0);
    if (wroteDefault && !_tryingOut)
        store.Save();

    _level = _tryingOut ? *launch.level
                        : CheckedStoredInt(store, Constants::Level, 0, kMaxSavedLevel, 0);
    const std::string currency = store.GetString(Constants::Currency);
    if (!SaveCodec::ParseCurrency(currency, _currency) || _currency < 0.0) {
        engine::Log::Warning("GameController: the saved ", Constants::Currency, " '", currency,
                             "' is not a number of zero or more; starting from 0");
        _currency = 0.0;
    }
    for (const char* flag : {Constants::DeviceSupportsVibration, Constants::VibrationON,
                             Constants::SoundON, Constants::MusicON}) {
        CheckedStoredInt(store, flag, 0, 1, 0);
    }

    if (store.GetInt(Constants::DeviceSupportsVibration) == 0) {
        _settings.vibrationSupported = true;
        _settings.vibrationOn = store.GetInt(Constants::VibrationON) == 0;
    } else {
        _settings.vibrationSupported = false;
        _settings.vibrationOn = false;
    }
    _canVibrate = true;
    _settings.soundOn = store.GetInt(Constants::SoundON) == 0;
    _settings.musicOn = store.GetInt(Constants::MusicON) == 0;

    _sessions = CheckedStoredInt(store, Constants::Sessions, 0, kMaxSavedSessions, 0);
    _sessionStartTime = NowUtcTicks();
    _sessions = SaturatingIncrement(_sessions, kMaxSavedSessions);
}

void Progress::ReportOfflineTime() {
    const std::string saved = Store().GetString(Constants::Time);
    if (saved == SaveCodec::kTimeNotSet)
        return;
    _currentDate = NowUtcTicks();
    int64_t savedTicks = 0;
    if (!SaveCodec::ParseTime(saved, savedTicks)) {
        engine::Log::Warning("GameController: the saved ", Constants::Time, " '", saved,
                             "' is not a save time; no offline time is reported");
        return;
    }
    const int seconds = ClampToInt(SaveCodec::WholeSecondsBetween(savedTicks, _currentDate));
    if (AnalyticsController* analytics = AnalyticsController::Instance)
        analytics->LogSessionStart(_sessions, seconds);
}

int Progress::NextLevel() const {
    return SaturatingIncrement(_level, kMaxSavedLevel);
}

void Progress::MoveOn(bool won) {
    // The save already holds the next index, written when the level was won.
    if (won)
        _level = NextLevel();
    _levelWon = false;
}

double Progress::ClaimReward() {
    const double reward = _pendingReward;
    _currency += reward;
    _pendingReward = 0.0;
    return reward;
}

void Progress::SaveWithSessionEnd() {
    Save();
    const int played = ClampToInt(SaveCodec::WholeSecondsBetween(_sessionStartTime, _currentDate));
    if (AnalyticsController* analytics = AnalyticsController::Instance)
        analytics->LogSessionEnd(_sessions, played);
}

void Progress::Save() {
    _currentDate = NowUtcTicks();
    if (_tryingOut)
        return;  // the player's own progress stays as it was saved
    engine::SaveStore& store = Store();
    store.SetString(Constants::Currency, SaveCodec::FormatCurrency(_currency + _pendingReward));
    store.SetInt(Constants::Sessions, _sessions);
    store.SetInt(Constants::Level, _levelWon ? NextLevel() : _level);
    store.SetInt(Constants::VibrationON, StoredFlag(_settings.vibrationOn));
    store.SetInt(Constants::SoundON, StoredFlag(_settings.soundOn));
    store.SetInt(Constants::MusicON, StoredFlag(_settings.musicOn));
    store.SetString(Constants::Time, SaveCodec::FormatTime(_currentDate));
    store.Save();  // one atomic write for the whole save
}

}  // namespace game
