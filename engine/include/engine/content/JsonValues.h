#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/content/Reflector.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

// JSON to typed values, with a sentence for the designer when the value does not fit. Each
// ReadJson returns false and sets `problem` ("expected a number, got a string ("big")").
namespace engine::content_detail {

// "a string (\"big\")", "a number (3.5)", "an array of 2 items", "an object", "null"
std::string DescribeJson(const nlohmann::json& j);

bool ReadJson(const nlohmann::json& j, bool& out, std::string& problem);
bool ReadJson(const nlohmann::json& j, int32_t& out, std::string& problem);
bool ReadJson(const nlohmann::json& j, float& out, std::string& problem);
bool ReadJson(const nlohmann::json& j, double& out, std::string& problem);
bool ReadJson(const nlohmann::json& j, std::string& out, std::string& problem);
bool ReadJson(const nlohmann::json& j, glm::vec2& out, std::string& problem);
bool ReadJson(const nlohmann::json& j, glm::vec3& out, std::string& problem);
// [r, g, b, a] or "#RRGGBB" / "#RRGGBBAA".
bool ReadJson(const nlohmann::json& j, glm::vec4& out, std::string& problem);
// Euler degrees [x, y, z] (Math.h's convention).
bool ReadJson(const nlohmann::json& j, glm::quat& out, std::string& problem);
bool ReadJson(const nlohmann::json& j, std::vector<float>& out, std::string& problem);
bool ReadJson(const nlohmann::json& j, std::vector<int32_t>& out, std::string& problem);
bool ReadJson(const nlohmann::json& j, std::vector<glm::vec3>& out, std::string& problem);
bool ReadJson(const nlohmann::json& j, std::vector<std::string>& out, std::string& problem);
// Layer names: ["Obstacle", "Ground"].
// Layer names are looked up in `layers`.
bool ReadJson(const nlohmann::json& j, const LayerNames& layers, LayerMask& out,
              std::string& problem);

// A uniform number or [x, y, z].
bool ReadScale(const nlohmann::json& j, glm::vec3& out, std::string& problem);
// A value's name, or its number.
bool ReadEnum(const nlohmann::json& j, std::span<const EnumEntry> entries, int32_t& out,
              std::string& problem);

}  // namespace engine::content_detail
