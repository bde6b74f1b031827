#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "RunRecord.h"

namespace app {

// A run file read back: the record, or why it cannot be read, naming the byte offset where
// the trouble starts ("byte 1234: frames section fails its checksum (bytes 1200 to 1530)").
struct RecordReadResult {
    std::optional<RunRecord> record;
    std::string error;
};

RecordReadResult DecodeRunRecord(std::string_view bytes);

// Reads and decodes the file at `path`; errors start with the path.
RecordReadResult ReadRunRecord(const std::string& path);

}  // namespace app
