/*
 * Turns parsed JSON values into the C++ types that content fields hold, and explains in words why
 * a value does not fit. ReadJson is overloaded on the output type: numeric arrays go through
 * ReadNumbers and lists through ReadList, and both call ReadJson again for each item, so number
 * ranges are checked in the scalar readers alone. A reader returns true after writing its output,
 * or false with the reason in problem. On failure the public readers leave the output as it was,
 * because they fill locals or test the value first. No state is kept between calls.
 */
#include "engine/content/JsonValues.h"

#include <cmath>
#include <limits>

#include "engine/content/ContentLimits.h"

namespace engine::content_detail {
namespace {

using nlohmann::json;

// Always returns false, so a reader can set the message and fail in one return statement. For the
// number 3 where a bool was wanted, the message is "expected true or false, got a number (3)".
bool Expected(std::string_view what, const json& j, std::string& problem) {
    problem = "expected " + std::string(what) + ", got " + DescribeJson(j);
    return false;
}

// N is deduced from the caller's array, so the size check matches the storage. Items before a bad
// one have already been written to out when this fails, which is why callers pass a local array
// and copy it only on success.
template <int N>
bool ReadNumbers(const json& j, float (&out)[N], std::string_view what, std::string& problem) {
    if (!j.is_array() || j.size() != N)
        return Expected(what, j, problem);
    for (int i = 0; i < N; ++i) {
        const json& item = j[static_cast<size_t>(i)];
        if (!ReadJson(item, out[i], problem)) {
            // A number out of range keeps its own reason; anything else was not a number.
            problem = item.is_number() ? "item " + std::to_string(i) + ": " + problem
                                       : "expected " + std::string(what) + ", but item " +
                                             std::to_string(i) + " is " + DescribeJson(item);
            return false;
        }
    }
    return true;
}

// Reads a list item by item; an item's problem is prefixed with its index.
template <class T>
bool ReadList(const json& j, std::vector<T>& out, std::string_view what, std::string& problem) {
    if (!j.is_array())
        return Expected(what, j, problem);
    // Items go into a separate vector that is moved over only when all of them fit, so a bad item
    // leaves the caller's list whole. An empty array succeeds and gives an empty list.
    std::vector<T> items(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        if (!ReadJson(j[i], items[i], problem)) {
            problem = "item " + std::to_string(i) + ": " + problem;
            return false;
        }
    }
    out = std::move(items);
    return true;
}

// Gives 0 to 15, or -1 for any other character; the caller must test for the negative value before
// combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool ReadHexColor(const std::string& text, glm::vec4& out) {
    // This leaves six or eight digits after the '#', so the loop can take them in pairs without
    // running past the end. Alpha starts at 255, so a colour written without one is opaque.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return false;
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 1, b = 0; i < text.size(); i += 2, ++b) {
        int hi = HexDigit(text[i]);
        int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        // For "#FF8000" the pairs give 15 * 16 + 15 = 255, 8 * 16 + 0 = 128 and 0, and the fourth
        // byte stays 255.
        bytes[b] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

}  // namespace

std::string DescribeJson(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return j.get<bool>() ? "true" : "false";
        case json::value_t::string: {
            std::string text = j.get<std::string>();
            // A long string keeps 37 bytes plus three dots, 40 in all, so one bad value cannot
            // flood the message.
            if (text.size() > 40)
                text = text.substr(0, 37) + "...";
            return "a string (\"" + text + "\")";
        }
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "a number (" + j.dump() + ")";
        case json::value_t::array:
            return "an array of " + std::to_string(j.size()) + (j.size() == 1 ? " item" : " items");
        case json::value_t::object:
            return "an object";
        default:
            return "an unreadable value";
    }
}

bool ReadJson(const json& j, bool& out, std::string& problem) {
    if (!j.is_boolean())
        return Expected("true or false", j, problem);
    out = j.get<bool>();
    return true;
}

bool ReadJson(const json& j, int32_t& out, std::string& problem) {
    if (!j.is_number())
        return Expected("a whole number", j, problem);
    // Both limits are exact as doubles, so the comparisons below do not round at the edges.
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    // JSON such as 3.0 or 1e3 is stored as a float, so a float without a fraction counts as a
    // whole number: 3.0 gives 3, while 3.5 fails the floor test.
    if (j.is_number_float()) {
        double d = j.get<double>();
        if (d != std::floor(d))
            return Expected("a whole number", j, problem);
        // The range has to be checked before the cast, since converting a double that does not fit
        // int32_t is undefined.
        if (d < kMin || d > kMax)
            return Expected("a whole number that fits 32 bits", j, problem);
        out = static_cast<int32_t>(d);
        return true;
    }
    // An unsigned value can exceed int64_t and would turn negative if read as one, so it is
    // compared as uint64_t: 2147483647 passes, 2147483648 does not.
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() > static_cast<uint64_t>(kMax)) {
            return Expected("a whole number that fits 32 bits", j, problem);
        }
        out = static_cast<int32_t>(j.get<uint64_t>());
        return true;
    }
    int64_t v = j.get<int64_t>();
    if (v < kMin || v > kMax)
        return Expected("a whole number that fits 32 bits", j, problem);
    out = static_cast<int32_t>(v);
    return true;
}

bool ReadJson(const json& j, double& out, std::string& problem) {
    if (!j.is_number())
        return Expected("a number", j, problem);
    out = j.get<double>();
    return true;
}

bool ReadJson(const json& j, float& out, std::string& problem) {
    if (!j.is_number())
        return Expected("a number", j, problem);
    double d = j.get<double>();
    // Compared as a double, before narrowing, so the message is about the number as written. The
    // limit itself is allowed.
    if (std::abs(d) > ContentLimits::kMaxFloatMagnitude) {
        const std::string bound =
            std::to_string(static_cast<int64_t>(ContentLimits::kMaxFloatMagnitude));
        return Expected("a number from -" + bound + " to " + bound, j, problem);
    }
    out = static_cast<float>(d);
    return true;
}

bool ReadJson(const json& j, std::string& out, std::string& problem) {
    if (!j.is_string())
        return Expected("a string", j, problem);
    out = j.get<std::string>();
    return true;
}

bool ReadJson(const json& j, glm::vec2& out, std::string& problem) {
    float v[2];
    if (!ReadNumbers(j, v, "an array of 2 numbers", problem))
        return false;
    out = {v[0], v[1]};
    return true;
}

bool ReadJson(const json& j, glm::vec3& out, std::string& problem) {
    float v[3];
    if (!ReadNumbers(j, v, "an array of 3 numbers", problem))
        return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool ReadJson(const json& j, glm::vec4& out, std::string& problem) {
    constexpr std::string_view kWhat =
        "an array of 4 numbers or a colour \"#RRGGBB\"/\"#RRGGBBAA\"";
    if (j.is_string()) {
        if (ReadHexColor(j.get<std::string>(), out))
            return true;
        // A string is judged only as a colour, yet the message names both forms, as either would
        // have been accepted.
        return Expected(kWhat, j, problem);
    }
    float v[4];
    if (!ReadNumbers(j, v, kWhat, problem))
        return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool ReadJson(const json& j, glm::quat& out, std::string& problem) {
    float v[3];
    // The file holds three angles, not quaternion components; Euler turns them into the rotation.
    if (!ReadNumbers(j, v, "Euler angles in degrees, [x, y, z]", problem))
        return false;
    out = Euler(v[0], v[1], v[2]);
    return true;
}

bool ReadJson(const json& j, std::vector<float>& out, std::string& problem) {
    return ReadList(j, out, "an array of numbers", problem);
}

bool ReadJson(const json& j, std::vector<int32_t>& out, std::string& problem) {
    return ReadList(j, out, "an array of whole numbers", problem);
}

bool ReadJson(const json& j, std::vector<glm::vec3>& out, std::string& problem) {
    return ReadList(j, out, "an array of [x, y, z] points", problem);
}

bool ReadJson(const json& j, std::vector<std::string>& out, std::string& problem) {
    return ReadList(j, out, "an array of strings", problem);
}

bool ReadJson(const json& j, const LayerNames& layers, LayerMask& out, std::string& problem) {
    std::vector<std::string> names;
    if (!ReadList(j, names, "an array of layer names", problem))
        return false;
    LayerMask mask;
    for (const auto& name : names) {
        int layer = layers.FromName(name);
        if (layer < 0) {
            problem = "unknown layer '" + name + "'";
            return false;
        }
        // FromName gives a bit position, so layer 3 contributes 1 << 3 = 8. Naming a layer twice
        // sets the same bit again and changes nothing.
        mask.bits |= 1u << layer;
    }
    out = mask;
    return true;
}

// A single number means the same scale on each axis: 2 becomes (2, 2, 2).
bool ReadScale(const json& j, glm::vec3& out, std::string& problem) {
    if (j.is_number()) {
        float s = 0.0f;
        if (!ReadJson(j, s, problem))
            return false;
        out = glm::vec3(s);
        return true;
    }
    if (ReadJson(j, out, problem))
        return true;
    // Replaces the vec3 reader's message, which would not say that a single number is allowed too.
    return Expected("a number or an array of 3 numbers", j, problem);
}

bool ReadEnum(const json& j, std::span<const EnumEntry> entries, int32_t& out,
              std::string& problem) {
    // Built up front because the failure messages for an unknown name and an unknown number both
    // list the choices, in the form "Box (0), Sphere (1)".
    std::string names;
    for (const EnumEntry& e : entries) {
        if (!names.empty())
            names += ", ";
        names += std::string(e.name) + " (" + std::to_string(e.value) + ")";
    }
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        for (const EnumEntry& e : entries) {
            if (e.name == text) {
                out = e.value;
                return true;
            }
        }
        problem = "'" + text + "' is not one of " + names;
        return false;
    }
    int32_t number = 0;
    // Going through the int32_t reader means 2.0 works as 2. Its message is replaced, since a name
    // would also have been accepted.
    if (!ReadJson(j, number, problem))
        return Expected("a value name or number", j, problem);
    // The number must equal an entry's value, so gaps are refused: with entries 0, 1 and 4, the
    // number 2 fails.
    for (const EnumEntry& e : entries) {
        if (e.value == number) {
            out = number;
            return true;
        }
    }
    problem = std::to_string(number) + " is out of range: expected one of " + names;
    return false;
}

}  // namespace engine::content_detail
