#pragma once

#include <string>

#include "RunRecord.h"

namespace app {

// A run as the bytes of a run file (RecordFormat.h): a level played by the bot is about a
// kilobyte, a frame that changes nothing costs one byte.
std::string EncodeRunRecord(const RunRecord& record);

// Writes the run file at `path`, replacing it whole (a new file is renamed over the old one, so
// a failed write leaves an earlier recording as it was). False with the reason in `error`.
bool WriteRunRecord(const std::string& path, const RunRecord& record, std::string& error);

}  // namespace app
