#pragma once

#include <cstdint>

#include "engine/content/EnumInfo.h"
#include "engine/core/Math.h"

namespace game {

// The vocabulary several parts of the game share: its enumerations, the keys progress is
// saved under, and the named colours. Never instantiated. Enumeration values are fixed: level
// and scene data store these numbers.
struct Constants {
    Constants() = delete;

    enum class DataResetMode : int32_t { None = 0, All = 1, AllButLevel = 2 };
    enum class GameState : int32_t { LevelInit = 0, WaitingForInput = 1, Playing = 2 };
    enum class GateType : int32_t {
        GainFireRate = 0,
        LoseFireRate = 1,
        GainPower = 2,
        LosePower = 3,
        GainRange = 4,
        LoseRange = 5,
    };
    enum class Direction : int32_t { plusX = 0, minusX = 1, plusZ = 2, minusZ = 3 };
    enum class PowerUp : int32_t { Speed = 0, Fire = 1, Shield = 2 };
    enum class Palette : int32_t {
        Palette1 = 0,
        Palette2 = 1,
        Palette3 = 2,
        Palette4 = 3,
        Palette5 = 4
    };

    // Save keys.
    static constexpr const char* VibrationON = "VIBRATIONON";
    static constexpr const char* SoundON = "SOUNDON";
    static constexpr const char* MusicON = "MUSICON";
    static constexpr const char* Level = "LEVEL";
    static constexpr const char* DeviceSupportsVibration = "DEVICESUPPORTSHAPTIC";
    static constexpr const char* Currency = "CURRENCY";
    static constexpr const char* Sessions = "SESSIONS";
    static constexpr const char* Time = "TIME";
    static constexpr const char* RateUsAppeared = "RATEUSAPPEARED";

    // Named colours (8 bits per channel, shown here as floats).
    static constexpr engine::Color LightGreenOpaque = engine::Color32(192, 255, 224, 255);
    static constexpr engine::Color LightRedOpaque = engine::Color32(255, 206, 194, 255);
    static constexpr engine::Color RedOpaque = engine::Color32(255, 84, 54, 255);
    static constexpr engine::Color GreenOpaque = engine::Color32(55, 255, 155, 255);
    static constexpr engine::Color BarFinishOpaque = engine::Color32(6, 145, 244, 255);
    static constexpr engine::Color BlackTransparent = engine::Color32(60, 60, 60, 0);
    static constexpr engine::Color WhiteTransparent = engine::Color32(255, 255, 255, 0);
    static constexpr engine::Color BlueOpaque = engine::Color32(13, 153, 255, 255);
    static constexpr engine::Color LineStart = engine::Color32(255, 54, 0, 255);
    static constexpr engine::Color LineEnd = engine::Color32(255, 54, 0, 50);
    static constexpr engine::Color TapYellow = engine::Color32(255, 240, 0, 255);
    static constexpr engine::Color HitLow = engine::Color32(255, 197, 0, 255);
    static constexpr engine::Color HitMedium = engine::Color32(255, 117, 0, 255);
    static constexpr engine::Color HitHigh = engine::Color32(255, 65, 0, 255);
    static constexpr engine::Color WhiteOpaque = engine::Color32(255, 255, 255, 255);

    // The tap meter's colour for a meter value in 0..1.
    static engine::Color MeterColor(float value);
};

// Throws std::out_of_range naming the enumeration when a value is outside its declared values
// (content is checked on load; this guards values computed or cast at run time).
[[noreturn]] void ThrowOutOfRange(const char* enumeration, int32_t value);

}  // namespace game

template <>
struct engine::EnumInfo<game::Constants::DataResetMode> {
    static constexpr EnumEntry entries[] = {{"None", 0}, {"All", 1}, {"AllButLevel", 2}};
};
template <>
struct engine::EnumInfo<game::Constants::GameState> {
    static constexpr EnumEntry entries[] = {
        {"LevelInit", 0}, {"WaitingForInput", 1}, {"Playing", 2}};
};
template <>
struct engine::EnumInfo<game::Constants::GateType> {
    static constexpr EnumEntry entries[] = {{"GainFireRate", 0}, {"LoseFireRate", 1},
                                            {"GainPower", 2},    {"LosePower", 3},
                                            {"GainRange", 4},    {"LoseRange", 5}};
};
template <>
struct engine::EnumInfo<game::Constants::Direction> {
    static constexpr EnumEntry entries[] = {
        {"plusX", 0}, {"minusX", 1}, {"plusZ", 2}, {"minusZ", 3}};
};
template <>
struct engine::EnumInfo<game::Constants::PowerUp> {
    static constexpr EnumEntry entries[] = {{"Speed", 0}, {"Fire", 1}, {"Shield", 2}};
};
template <>
struct engine::EnumInfo<game::Constants::Palette> {
    static constexpr EnumEntry entries[] = {
        {"Palette1", 0}, {"Palette2", 1}, {"Palette3", 2}, {"Palette4", 3}, {"Palette5", 4}};
};
