#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Parses JSON as the game reads its own files: like nlohmann::json::parse, except that an
// object naming one key twice is refused. The library would keep the last value and drop the
// others without a word, so a pasted block or a merge leftover would change a level (or a
// save) silently. On a repeated key `duplicateKey` names it and the result is discarded.
// Syntax errors throw like nlohmann::json::parse when `allowExceptions` is true and give a
// discarded value otherwise. Only for modules that link nlohmann-json (content, save).
inline nlohmann::json ParseJsonWithUniqueKeys(std::string_view text, std::string& duplicateKey,
                                              bool allowExceptions = true) {
    using Json = nlohmann::json;
    duplicateKey.clear();
    std::vector<std::set<std::string, std::less<>>> openObjects;  // keys seen in each
    auto watch = [&](int /*depth*/, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
                openObjects.emplace_back();
                break;
            case Json::parse_event_t::object_end:
                if (!openObjects.empty())
                    openObjects.pop_back();
                break;
            case Json::parse_event_t::key:
                if (!openObjects.empty() && parsed.is_string()) {
                    const auto& key = parsed.get_ref<const std::string&>();
                    if (!openObjects.back().insert(key).second && duplicateKey.empty())
                        duplicateKey = key;
                }
                break;
            default:
                break;
        }
        return true;
    };
    Json doc = Json::parse(text.begin(), text.end(), watch, allowExceptions);
    if (!duplicateKey.empty())
        return Json(Json::value_t::discarded);
    return doc;
}

}  // namespace engine
