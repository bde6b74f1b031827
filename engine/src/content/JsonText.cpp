/*
 * Turns the text of a content file into a JSON document, or reports one error and returns nothing.
 * The size is checked first, then the nesting depth by a plain scan, and the parser runs last,
 * looking for repeated keys as well. The scan has to come before the parser, so that text nested
 * too deeply does not reach it. Syntax errors and numbers out of range arrive as library
 * exceptions and leave as content errors.
 */
#include "engine/content/JsonText.h"

#include <algorithm>

#include "engine/content/ContentLimits.h"
#include "engine/content/FileSource.h"
#include "engine/core/JsonUniqueKeys.h"

namespace engine::content_detail {

namespace {

// 1 for the first line.
long LineOf(std::string_view text, size_t offset) {
    return 1 + std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n');
}

// Drops the library's "[json.exception.parse_error.101] " prefix.
std::string WithoutLibraryPrefix(std::string message) {
    // A message that does not start with '[' is left alone, so a bracket in the middle of a text
    // is not taken for the prefix.
    if (size_t close = message.find("] "); message.starts_with('[') && close != std::string::npos)
        message.erase(0, close + 2);
    return message;
}

}  // namespace

// Returns the deepest nesting found, or stops at the first bracket past the limit and returns
// limit + 1. The offset is set only in that second case: "[[[" with limit 2 returns 3 and sets
// offset to 2. Brackets inside strings do not count, so "[\"[[\"]" has depth 1.
int ScanJsonDepth(std::string_view text, int limit, size_t& offset) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // the escaped byte cannot end the string
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (depth > limit) {
                offset = i;
                return depth;
            }
        } else if (c == ']' || c == '}') {
            --depth;  // unbalanced input is the parser's to report
        }
    }
    return deepest;
}

std::optional<nlohmann::json> ParseContentJson(std::string_view text, const std::string& file,
                                               ContentErrors& errors) {
    if (text.size() > ContentLimits::kMaxFileBytes) {
        errors.Add(file, "", "", FileTooLargeMessage(text.size(), ContentLimits::kMaxFileBytes));
        return std::nullopt;
    }
    size_t offset = 0;
    // The offset is meaningful only when the limit was passed, which is the one case where it is
    // read.
    if (ScanJsonDepth(text, ContentLimits::kMaxJsonDepth, offset) > ContentLimits::kMaxJsonDepth) {
        errors.Add(file, "", "",
                   "arrays and objects are nested more than " +
                       std::to_string(ContentLimits::kMaxJsonDepth) + " deep (at line " +
                       std::to_string(LineOf(text, offset)) + ")");
        return std::nullopt;
    }
    try {
        std::string duplicate;
        nlohmann::json doc = ParseJsonWithUniqueKeys(text, duplicate);
        if (duplicate.empty())
            return doc;
        errors.Add(file, "", "",
                   "the key '" + duplicate +
                       "' appears twice in one object (only one of its values could count)");
    } catch (const nlohmann::json::parse_error& e) {
        errors.Add(file, "", "", "not valid JSON: " + WithoutLibraryPrefix(e.what()));
    } catch (const nlohmann::json::out_of_range& e) {
        // A number beyond a double ("1e400") is not a syntax error, so the library reports it
        // with no place: find the number's line ourselves.
        std::string message = WithoutLibraryPrefix(e.what());
        // The library puts the number in single quotes, so the first and last quote enclose it. If
        // there is no such pair, or the text does not contain the number in that form, the message
        // goes out without a line.
        const size_t open = message.find('\'');
        const size_t close = message.rfind('\'');
        if (open != std::string::npos && close > open) {
            // This is a view into message, so it must not be used once the line number has been
            // appended, which may move the buffer.
            const std::string_view number(message.data() + open + 1, close - open - 1);
            if (size_t at = text.find(number); at != std::string_view::npos)
                message += " (at line " + std::to_string(LineOf(text, at)) + ")";
        }
        errors.Add(file, "", "", "not valid JSON: " + message);
    }
    // Reached after a repeated key or a caught exception, each of which has already added its
    // error.
    return std::nullopt;
}

}  // namespace engine::content_detail
