#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/ContentError.h"

namespace engine::content_detail {

// The deepest nesting of arrays and objects in `text`, found by a byte scan that skips string
// contents. Stops as soon as the depth passes `limit`, with `offset` at the bracket that did it.
int ScanJsonDepth(std::string_view text, int limit, size_t& offset);

// Checks the size and depth caps of ContentLimits, then parses. Problems are reported against
// `file`; returns nothing when the text cannot be used.
std::optional<nlohmann::json> ParseContentJson(std::string_view text, const std::string& file,
                                               ContentErrors& errors);

}  // namespace engine::content_detail
