#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/save/SaveStore.h"

namespace save_tests {

// A store shaped like the game's progress: seven int keys and two string keys. State n sets
// every int to n and every string to "t<n>", so a reopened store shows at a glance whether it
// holds one whole save or a mix of two.
inline constexpr std::array<std::string_view, 7> kIntKeys = {
    "LEVEL", "SESSIONS", "CURRENCY", "SOUNDON", "MUSICON", "DEVICESUPPORTSHAPTIC", "VIBRATIONON"};
inline constexpr std::array<std::string_view, 2> kStringKeys = {"TIME", "RATEUSAPPEARED"};

// Appended rather than "t" + text: GCC 12 warns falsely (-Wrestrict) on that form at -O2.
inline std::string StateText(int n) {
    std::string text = "t";
    text += std::to_string(n);
    return text;
}

inline void SetState(engine::SaveStore& store, int n) {
    for (std::string_view key : kIntKeys)
        store.SetInt(key, n);
    for (std::string_view key : kStringKeys)
        store.SetString(key, StateText(n));
}

// n when the store holds exactly state n; nothing for a mix, defaults or stray keys.
inline std::optional<int> StateOf(const engine::SaveStore& store) {
    if (store.Values().size() != kIntKeys.size() + kStringKeys.size())
        return std::nullopt;
    if (!store.HasKey(kIntKeys[0]))
        return std::nullopt;
    int n = store.GetInt(kIntKeys[0]);
    for (std::string_view key : kIntKeys) {
        if (!store.HasKey(key) || store.GetInt(key, n + 1) != n)
            return std::nullopt;
    }
    for (std::string_view key : kStringKeys) {
        if (store.GetString(key) != StateText(n))
            return std::nullopt;
    }
    return n;
}

}  // namespace save_tests
