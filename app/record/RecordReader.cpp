/*
 * Decodes a run file into a RunRecord, or into an error that for bad data names the byte
 * concerned. ReadRunRecord loads the file and passes its bytes to DecodeRunRecord, which walks the
 * sections with one Cursor over the whole file and tests each checksum before a second Cursor
 * reads the payload. A Cursor keeps its first failure and then yields zeros and empty strings, so
 * the section readers need not test every field and the caller looks at Ok() afterwards. A record
 * is handed out only once the end mark has been reached and a header seen.
 */
#include "RecordReader.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "Crc32.h"
#include "RecordFormat.h"
#include "engine/core/BitsAs.h"

namespace app {

namespace {

namespace format = record_format;

// The longest run file read: a few hours of frames at one byte each, far beyond any level.
constexpr size_t kMaxRunFileBytes = 64u << 20;

// Reads little-endian numbers and strings from a span of the file, knowing where in the file
// it is, so that every failure names its byte.
class Cursor {
public:
    // `fileOffset` is where `bytes` begins in the file. The first section's payload begins at byte
    // 15 (8 of magic, 2 of version, 5 of section head), so a failure 4 bytes into it is reported
    // as byte 19.
    Cursor(std::string_view bytes, size_t fileOffset) : _bytes(bytes), _base(fileOffset) {}

    bool Ok() const { return _error.empty(); }
    const std::string& Error() const { return _error; }
    size_t Offset() const { return _base + _at; }
    bool AtEnd() const { return _at == _bytes.size(); }

    void Fail(size_t offset, const std::string& what) {
        // Only the first failure is kept, since later ones may just follow from it.
        if (_error.empty())
            _error = "byte " + std::to_string(offset) + ": " + what;
    }
    uint64_t Little(int count, const char* what) {
        if (!Ok())
            return 0;
        // `_at` never passes the size, so the subtraction cannot wrap. On failure nothing is
        // consumed and Offset() still points at the start of the field.
        if (_bytes.size() - _at < static_cast<size_t>(count)) {
            Fail(Offset(), std::string("the data ends inside ") + what);
            return 0;
        }
        uint64_t v = 0;
        // The bytes 0x34 0x12 give 0x1234. The cast to uint8_t keeps a char above 0x7F from being
        // sign-extended over the higher bytes.
        for (int i = 0; i < count; ++i)
            v |= uint64_t{static_cast<uint8_t>(_bytes[_at + i])} << (8 * i);
        _at += count;
        return v;
    }
    uint8_t U8(const char* what) { return static_cast<uint8_t>(Little(1, what)); }
    uint16_t U16(const char* what) { return static_cast<uint16_t>(Little(2, what)); }
    uint32_t U32(const char* what) { return static_cast<uint32_t>(Little(4, what)); }
    uint64_t U64(const char* what) { return Little(8, what); }
    int16_t I16(const char* what) { return static_cast<int16_t>(U16(what)); }
    int32_t I32(const char* what) { return static_cast<int32_t>(U32(what)); }
    float F32(const char* what) { return engine::BitsAs<float>(U32(what)); }
    // `prefix` is the width of the length field in bytes: 1 allows strings up to 255 bytes, 2 up
    // to 65535.
    std::string Str(int prefix, const char* what) {
        const size_t size = static_cast<size_t>(Little(prefix, what));
        if (!Ok())
            return {};
        if (_bytes.size() - _at < size) {
            Fail(Offset(), std::string("the data ends inside ") + what);
            return {};
        }
        std::string s(_bytes.substr(_at, size));
        _at += size;
        return s;
    }
    // Unlike the readers above, this sets no error: substr cuts the view to what is left. Callers
    // therefore compare the size with the remaining bytes first.
    std::string_view Take(size_t size) {
        std::string_view s = _bytes.substr(_at, size);
        _at += s.size();
        return s;
    }

private:
    std::string_view _bytes;
    size_t _base;
    size_t _at = 0;
    std::string _error;
};

void ReadHeader(Cursor& in, RunRecord& record) {
    record.build = in.Str(1, "the build id");
    record.seed = in.U64("the seed");
    record.level = in.I32("the level");
    const uint16_t saved = in.U16("the count of saved values");
    // Testing Ok() here ends the loop at the first failure instead of spinning through the rest of
    // a count that may reach 65535.
    for (uint16_t i = 0; i < saved && in.Ok(); ++i) {
        std::string key = in.Str(1, "a saved key");
        // Noted before the type is read, so the error points at the type byte and not past it.
        const size_t typeAt = in.Offset();
        const uint8_t type = in.U8("a saved value's type");
        // A repeated key keeps its last value. A failed read stores a zero or an empty text, which
        // does no harm because DecodeRunRecord then drops the whole record.
        if (type == 0)
            record.saved[key] = in.I32("a saved number");
        else if (type == 1)
            record.saved[key] = in.Str(2, "a saved text");
        else
            in.Fail(typeAt, "saved value '" + key + "' has unknown type " + std::to_string(type));
    }
    const uint16_t files = in.U16("the count of content files");
    for (uint16_t i = 0; i < files && in.Ok(); ++i) {
        ContentStamp stamp;
        stamp.path = in.Str(2, "a content path");
        stamp.hash = in.U64("a content hash");
        record.content.push_back(std::move(stamp));
    }
}

void ReadFrames(Cursor& in, RunRecord& record) {
    const uint16_t count = in.U16("the count of frames");
    // Declared outside the loop because a frame inherits what it does not announce. A flags byte
    // of 4 (kHeld alone) is a whole frame: button held, with position, delta and screen as in the
    // frame before. Nothing carries over between sections, hence the rule that the first frame
    // gives everything.
    RecordedFrame f;
    for (uint16_t i = 0; i < count && in.Ok(); ++i) {
        const size_t flagsAt = in.Offset();
        const uint8_t flags = in.U8("a frame's flags");
        constexpr uint8_t kEverything = format::kPosition | format::kDelta | format::kScreen;
        if ((flags & ~format::kKnownFlags) != 0) {
            in.Fail(flagsAt, "frame " + std::to_string(record.frames.size()) +
                                 " has unknown flags " + std::to_string(flags));
        } else if (i == 0 && (flags & kEverything) != kEverything) {
            in.Fail(flagsAt,
                    "the first frame of a section must give the pointer, the delta and "
                    "the screen");
        }
        // The button bits are not inherited: a clear bit means false for this frame.
        f.pointerDown = (flags & format::kDown) != 0;
        f.pointerUp = (flags & format::kUp) != 0;
        f.pointerHeld = (flags & format::kHeld) != 0;
        if (flags & format::kPosition) {
            f.pointerX = in.F32("a pointer position");
            f.pointerY = in.F32("a pointer position");
        }
        if (flags & format::kDelta) {
            const size_t deltaAt = in.Offset();
            f.delta = in.F32("a frame delta");
            // Written as a negated range so that a NaN, which fails both comparisons, is rejected
            // too.
            if (in.Ok() && !(f.delta >= 0.0f && f.delta <= 10.0f))
                in.Fail(deltaAt, "frame " + std::to_string(record.frames.size()) +
                                     " has a delta outside 0 to 10 seconds");
        }
        if (flags & format::kScreen) {
            f.screenWidth = in.U16("a screen size");
            f.screenHeight = in.U16("a screen size");
            // Both 16-bit sizes have been consumed by now, so four bytes back is where the width
            // starts.
            if (in.Ok() && (f.screenWidth == 0 || f.screenHeight == 0))
                in.Fail(in.Offset() - 4, "a screen size of zero pixels");
        }
        // After a failure the fields may hold zeros from reads that did nothing, so the frame is
        // not kept.
        if (in.Ok())
            record.frames.push_back(f);
    }
}

void ReadOutcome(Cursor& in, RunRecord& record) {
    RunOutcome outcome;
    outcome.resultLine = in.Str(2, "the result line");
    outcome.stateHash = in.U64("the state hash");
    record.outcome = std::move(outcome);
}

// Called before the kind has been checked, because length and checksum errors need a name too;
// hence "unknown" instead of a failure.
const char* SectionName(uint8_t kind) {
    switch (kind) {
        case format::kHeader:
            return "header";
        case format::kFrames:
            return "frames";
        case format::kOutcome:
            return "outcome";
        case format::kEnd:
            return "end";
        default:
            return "unknown";
    }
}

}  // namespace

RecordReadResult DecodeRunRecord(std::string_view bytes) {
    RecordReadResult result;
    Cursor file(bytes, 0);
    auto fail = [&](size_t offset, const std::string& what) {
        result.error = "byte " + std::to_string(offset) + ": " + what;
        return result;
    };
    if (bytes.substr(0, format::kMagic.size()) != format::kMagic)
        return fail(0, "not a recording of a run (it does not start with BRKTRUN)");
    file.Take(format::kMagic.size());
    const uint16_t version = file.U16("the format version");
    if (!file.Ok())
        return fail(file.Offset(), "the file ends inside its format version");
    if (version != format::kRecordVersion)
        return fail(format::kMagic.size(), "recording format " + std::to_string(version) +
                                               ", this build reads format " +
                                               std::to_string(format::kRecordVersion) + " only");

    // Filled on the side and moved into the result at the very end, so an error return never
    // carries a half-read record.
    RunRecord record;
    bool sawHeader = false;
    while (true) {
        const size_t start = file.Offset();
        if (file.AtEnd())
            return fail(start, "the file ends before its end mark (cut short?)");
        const uint8_t kind = file.U8("a section");
        const uint32_t length = file.U32("a section's length");
        if (!file.Ok())
            return fail(start, "the file ends inside a section's head (cut short?)");
        const char* name = SectionName(kind);
        if (bytes.size() - file.Offset() < size_t{length} + format::kSectionTail)
            return fail(start, std::string("the ") + name + " section needs " +
                                   std::to_string(length + format::kSectionTail) +
                                   " more bytes than the file has (cut short?)");
        const std::string_view payload = file.Take(length);
        const uint32_t stored = file.U32("a checksum");
        const size_t end = file.Offset();
        // The checksum spans the head as well, so a damaged kind or length is caught before it is
        // acted on. For a section at byte 10 with a payload of 100, it covers bytes 10 to 114 and
        // is stored in 115 to 118.
        if (Crc32(bytes.substr(start, format::kSectionHead + length)) != stored)
            return fail(start, std::string("the ") + name + " section fails its checksum: bytes " +
                                   std::to_string(start) + " to " + std::to_string(end - 1) +
                                   " are damaged");
        // Handled ahead of the header test, so a file with just an end mark gets the "no header"
        // error after the loop.
        if (kind == format::kEnd) {
            if (!file.AtEnd())
                return fail(end, "bytes follow the end mark");
            break;
        }
        if (kind != format::kHeader && !sawHeader)
            return fail(start, std::string("a ") + name + " section before the header");
        Cursor in(payload, start + format::kSectionHead);
        switch (kind) {
            case format::kHeader:
                if (sawHeader)
                    return fail(start, "a second header");
                sawHeader = true;
                ReadHeader(in, record);
                break;
            case format::kFrames:
                ReadFrames(in, record);
                break;
            case format::kOutcome:
                ReadOutcome(in, record);
                break;
            // Unknown kinds are refused, although their length would allow skipping them: a new
            // kind of section needs a case here.
            default:
                return fail(start, "unknown section kind " + std::to_string(kind));
        }
        if (!in.Ok()) {
            result.error = in.Error();
            return result;
        }
        // Leftover bytes mean the payload was not laid out as this reader expects, even though its
        // checksum matched.
        if (!in.AtEnd())
            return fail(in.Offset(), std::string("the ") + name +
                                         " section holds bytes its fields do not account for");
    }
    if (!sawHeader)
        return fail(format::kMagic.size() + 2, "the recording has no header");
    result.record = std::move(record);
    return result;
}

RecordReadResult ReadRunRecord(const std::string& path) {
    RecordReadResult result;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = path + ": cannot open the recording";
        return result;
    }
    std::string bytes;
    char buffer[65536];
    // The last, short chunk makes read() fail, so gcount() is what brings it in: a file of 100000
    // bytes arrives as 65536 and then 34464. The next read gets nothing and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
        // Tested after each chunk, so an oversized file is given up at most one buffer past the
        // limit instead of being loaded whole.
        if (bytes.size() > kMaxRunFileBytes) {
            result.error = path + ": larger than " + std::to_string(kMaxRunFileBytes) +
                           " bytes, not a recording of a run";
            return result;
        }
    }
    result = DecodeRunRecord(bytes);
    // The decoder knows only byte offsets, so the path is put in front here.
    if (!result.record)
        result.error = path + ": " + result.error;
    return result;
}

}  // namespace app
