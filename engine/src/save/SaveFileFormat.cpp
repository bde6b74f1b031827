/*
 * Turns save contents into one checksummed line of JSON and back. Encode dumps the document, takes
 * off its closing brace, computes the CRC of what is left and appends a trailer of fixed size.
 * Decode tests the raw bytes first (size, line break, trailer, checksum, nesting) and parses them
 * only when those pass; DecodeDocument then checks the fields. Bad input comes back from Decode as
 * a message without contents. Encode does not apply the size cap itself: SaveStore::Save compares
 * the result with it before writing.
 */
#include "save/SaveFileFormat.h"

#include <zlib.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/JsonUniqueKeys.h"

namespace engine::save_file {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kChecksumOpen = ",\"crc32\":\"";
constexpr std::string_view kChecksumClose = "\"}\n";
constexpr size_t kChecksumDigits = 8;
// 10 + 8 + 3 = 21 bytes. Decode finds the trailer by counting back this far from the end, so
// Encode must always write exactly this many.
constexpr size_t kTrailerSize = kChecksumOpen.size() + kChecksumDigits + kChecksumClose.size();

uint32_t Crc32(std::string_view bytes) {
    // Files are capped far below 4 GiB, so one call covers them.
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    return static_cast<uint32_t>(crc);
}

std::string Hex(uint32_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    // Filled from the last digit backwards, so small values keep their leading zeros: 0x1a2b
    // becomes "00001a2b". The fixed trailer size relies on this width.
    std::string text(kChecksumDigits, '0');
    for (size_t i = kChecksumDigits; i-- > 0; value >>= 4)
        text[i] = kDigits[value & 0xF];
    return text;
}

// Lowercase hex only, so the stored checksum has one spelling and a flipped bit in it can
// never spell the same number.
std::optional<uint32_t> ParseHex(std::string_view text) {
    uint32_t value = 0;
    for (char c : text) {
        uint32_t digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<uint32_t>(c - 'a' + 10);
        } else {
            return std::nullopt;
        }
        // Each digit moves the earlier ones up four bits: "1a" gives 1, then 1 * 16 + 10 = 26.
        // Decode passes exactly 8 digits, which fill the 32 bits without pushing any out.
        value = value << 4 | digit;
    }
    return value;
}

// Deepest bracket nesting outside strings, stopping as soon as it passes `cap`.
bool NestingWithin(std::string_view text, int cap) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets after it are still taken as text.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // With a cap of 8, the ninth bracket open at once ends the scan.
            if (++depth > cap)
                return false;
        } else if (c == '}' || c == ']') {
            // Brackets are not matched by kind or balance here; malformed text is left for the
            // parser to reject.
            --depth;
        }
    }
    return true;
}

Decoded Fail(std::string error) {
    return {std::nullopt, std::move(error)};
}

std::optional<int32_t> AsInt32(const Json& value) {
    if (value.is_number_unsigned()) {
        uint64_t v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return std::nullopt;
        return static_cast<int32_t>(v);
    }
    if (value.is_number_integer()) {
        int64_t v = value.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
            return std::nullopt;
        }
        return static_cast<int32_t>(v);
    }
    return std::nullopt;
}

// Checks the parsed document field by field; the checksum field was checked on the bytes.
Decoded DecodeDocument(const Json& doc) {
    if (!doc.is_object())
        return Fail("the top level is not an object");
    // Unknown fields are refused, so a field added to Encode must be added here too, or the game
    // rejects its own saves.
    for (const auto& [field, value] : doc.items()) {
        if (field != "format" && field != "generation" && field != "ints" && field != "strings" &&
            field != "crc32") {
            return Fail("unexpected field '" + field + "'");
        }
    }
    auto format = doc.find("format");
    if (format == doc.end() || !format->is_number_integer()) {
        return Fail("field 'format' is missing or not an integer");
    }
    if (*format != kFormatVersion) {
        return Fail("field 'format' is " + format->dump() + ", this game reads format " +
                    std::to_string(kFormatVersion));
    }
    auto generation = doc.find("generation");
    // A negative number is stored as signed and fails this test, so the conversion below cannot
    // wrap.
    if (generation == doc.end() || !generation->is_number_unsigned()) {
        return Fail("field 'generation' is missing or not a whole number");
    }

    SaveContents contents;
    contents.generation = generation->get<uint64_t>();
    // This bound also leaves room for the gap SaveFileSet::Load may add: 2^62 + 2^32 is far from
    // overflowing 64 bits.
    if (contents.generation >= kMaxGeneration)
        return Fail("field 'generation' is not below " + std::to_string(kMaxGeneration));
    auto ints = doc.find("ints");
    if (ints == doc.end() || !ints->is_object()) {
        return Fail("field 'ints' is missing or not an object");
    }
    for (const auto& [key, value] : ints->items()) {
        std::optional<int32_t> number = AsInt32(value);
        if (!number)
            return Fail("field 'ints." + key + "' is not a 32-bit integer");
        contents.values.emplace(key, *number);
    }
    auto strings = doc.find("strings");
    if (strings == doc.end() || !strings->is_object()) {
        return Fail("field 'strings' is missing or not an object");
    }
    for (const auto& [key, value] : strings->items()) {
        if (!value.is_string())
            return Fail("field 'strings." + key + "' is not a string");
        // Both objects fill one map, so emplace fails when the key already came from 'ints'.
        // Repeats within a single object are caught earlier, during parsing.
        if (!contents.values.emplace(key, value.get<std::string>()).second) {
            return Fail("key '" + key + "' is both in 'ints' and in 'strings'");
        }
    }
    return {std::move(contents), {}};
}

}  // namespace

bool IsStorableText(std::string_view text) {
    try {
        // The library's own UTF-8 check: dumping refuses malformed sequences.
        (void)Json(std::string(text)).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

std::string Encode(const SaveContents& contents) {
    // Both objects are created even when no value goes into them, because DecodeDocument requires
    // each field to be present as an object.
    Json ints = Json::object();
    Json strings = Json::object();
    for (const auto& [key, value] : contents.values) {
        if (const int32_t* number = std::get_if<int32_t>(&value)) {
            ints[key] = *number;
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    Json doc = {{"format", kFormatVersion},
                {"generation", contents.generation},
                {"ints", std::move(ints)},
                {"strings", std::move(strings)}};
    // The store refuses text that is not UTF-8 before it gets here; replacing rather than
    // throwing keeps a save from ever ending the game.
    std::string text = doc.dump(-1, ' ', false, Json::error_handler_t::replace);
    text.pop_back();  // the closing brace: the checksum field goes before it
    // Covers the text without its closing brace, the same range that Decode calls `covered`.
    std::string checksum = Hex(Crc32(text));
    text.append(kChecksumOpen).append(checksum).append(kChecksumClose);
    return text;
}

Decoded Decode(std::string_view bytes) {
    if (bytes.size() > kMaxFileBytes) {
        return Fail("larger than " + std::to_string(kMaxFileBytes) + " bytes");
    }
    if (bytes.empty())
        return Fail("empty");
    // The empty check above has to come first: for empty input size() - 1 wraps round to npos,
    // which is also what a failed find returns.
    if (bytes.find('\n') != bytes.size() - 1) {
        return Fail(bytes.back() == '\n' ? "a line break inside the contents"
                                         : "truncated (the final line break is missing)");
    }
    if (bytes.size() < kTrailerSize ||
        bytes.substr(bytes.size() - kChecksumClose.size()) != kChecksumClose) {
        return Fail("the checksum field is missing");
    }
    // In a file of 100 bytes the first 79 are covered by the checksum and the last 21 are the
    // trailer. The size check above keeps the subtraction from wrapping.
    std::string_view covered = bytes.substr(0, bytes.size() - kTrailerSize);
    std::string_view trailer = bytes.substr(covered.size());
    if (!trailer.starts_with(kChecksumOpen))
        return Fail("the checksum field is missing");
    std::optional<uint32_t> stored =
        ParseHex(trailer.substr(kChecksumOpen.size(), kChecksumDigits));
    if (!stored)
        return Fail("the checksum is not 8 lowercase hex digits");
    uint32_t actual = Crc32(covered);
    if (*stored != actual) {
        return Fail("checksum mismatch: the file says " + Hex(*stored) + ", its contents give " +
                    Hex(actual));
    }
    if (!NestingWithin(bytes, kMaxNestingDepth)) {
        return Fail("nested deeper than " + std::to_string(kMaxNestingDepth) + " levels");
    }
    std::string duplicate;
    Json doc = ParseJsonWithUniqueKeys(bytes, duplicate, /*allowExceptions=*/false);
    // Tested before is_discarded so that the message names the repeated key instead of calling the
    // text invalid JSON.
    if (!duplicate.empty())
        return Fail("the key '" + duplicate + "' appears twice in one object");
    if (doc.is_discarded())
        return Fail("not valid JSON");
    return DecodeDocument(doc);
}

}  // namespace engine::save_file
