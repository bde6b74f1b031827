/*
 * Turns a RunRecord into the bytes of a run file and puts them on disk. EncodeRunRecord emits the
 * magic, the version and then a chain of sections: the header, the frames in groups of at most
 * kFramesPerSection, the outcome if there is one, and an empty end section. Payloads are built in
 * buffers of their own, and AddSection wraps them with kind, length and checksum. WriteRunRecord
 * encodes the whole record in memory before it touches the disk.
 */
#include "RecordWriter.h"

#include <cstdio>
#include <fstream>
#include <variant>

#include "Crc32.h"
#include "RecordFormat.h"
#include "engine/core/BitsAs.h"

namespace app {

namespace {

namespace format = record_format;

// Little-endian numbers and length-prefixed strings into a byte string.
class Bytes {
public:
    void U8(uint8_t v) { _out.push_back(static_cast<char>(v)); }
    void U16(uint16_t v) { Little(v, 2); }
    void U32(uint32_t v) { Little(v, 4); }
    void U64(uint64_t v) { Little(v, 8); }
    void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
    // The cast keeps the bit pattern, so a level of -1 goes out as FF FF FF FF.
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v) { U32(engine::BitsAs<uint32_t>(v)); }
    // Strings longer than their prefix allows are cut (build ids and keys are short, paths and
    // result lines far below 64 KiB).
    void Str8(const std::string& s) { Str(s, 0xFF, 1); }
    void Str16(const std::string& s) { Str(s, 0xFFFF, 2); }
    void Raw(std::string_view s) { _out.append(s); }
    std::string& Text() { return _out; }

private:
    // Shifts the value instead of copying its memory, so the byte order does not depend on the
    // machine: Little(0x1234, 2) appends 34, then 12.
    void Little(uint64_t v, int count) {
        for (int i = 0; i < count; ++i)
            U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    // `limit` must be the largest number `prefix` bytes can hold, or the written length would not
    // match the bytes after it. Through Str8 a 300-byte string becomes FF and its first 255 bytes.
    void Str(const std::string& s, size_t limit, int prefix) {
        const size_t size = s.size() < limit ? s.size() : limit;
        Little(size, prefix);
        _out.append(s, 0, size);
    }
    std::string _out;
};

// Layout: kind (1 byte), payload length (4), payload, CRC (4), so an empty payload still takes
// nine bytes. The checksum covers kind and length too, so damage to those shows as well.
void AddSection(Bytes& file, uint8_t kind, const std::string& payload) {
    Bytes section;
    section.U8(kind);
    section.U32(static_cast<uint32_t>(payload.size()));
    section.Raw(payload);
    const uint32_t crc = Crc32(section.Text());
    file.Raw(section.Text());
    file.U32(crc);
}

// The fields carry no tags: their order and widths are the format, and a decoder has to take them
// in exactly this sequence.
std::string HeaderPayload(const RunRecord& record) {
    Bytes p;
    p.Str8(record.build);
    p.U64(record.seed);
    p.I32(record.level);
    p.U16(static_cast<uint16_t>(record.saved.size()));
    for (const auto& [key, value] : record.saved) {
        p.Str8(key);
        // A type byte precedes the value, 0 for a four-byte integer and 1 for a string, because
        // the two differ in width.
        if (const auto* number = std::get_if<int32_t>(&value)) {
            p.U8(0);
            p.I32(*number);
        } else {
            p.U8(1);
            p.Str16(std::get<std::string>(value));
        }
    }
    p.U16(static_cast<uint16_t>(record.content.size()));
    for (const ContentStamp& file : record.content) {
        p.Str16(file.path);
        p.U64(file.hash);
    }
    // Text() returns a reference, so without the move this would copy the buffer.
    return std::move(p.Text());
}

// Frames [first, first + count): each names only what changed since the one before it.
std::string FramesPayload(const std::vector<RecordedFrame>& frames, size_t first, size_t count) {
    Bytes p;
    p.U16(static_cast<uint16_t>(count));
    for (size_t i = first; i < first + count; ++i) {
        const RecordedFrame& f = frames[i];
        // The first frame of a section counts as having no predecessor, even when the record holds
        // one. It is written in full, so a section decodes without those before it.
        const RecordedFrame* before = i == first ? nullptr : &frames[i - 1];
        uint8_t flags = (f.pointerDown ? format::kDown : 0) | (f.pointerUp ? format::kUp : 0) |
                        (f.pointerHeld ? format::kHeld : 0);
        // Compared as bits: values are kept exactly, whatever they are.
        const bool moved =
            !before ||
            engine::BitsAs<uint32_t>(f.pointerX) != engine::BitsAs<uint32_t>(before->pointerX) ||
            engine::BitsAs<uint32_t>(f.pointerY) != engine::BitsAs<uint32_t>(before->pointerY);
        // As floats, a NaN delta would differ from itself on every frame and -0.0 would pass for
        // 0.0.
        const bool newDelta =
            !before || engine::BitsAs<uint32_t>(f.delta) != engine::BitsAs<uint32_t>(before->delta);
        const bool resized = !before || f.screenWidth != before->screenWidth ||
                             f.screenHeight != before->screenHeight;
        flags |= (moved ? format::kPosition : 0) | (newDelta ? format::kDelta : 0) |
                 (resized ? format::kScreen : 0);
        // The flags go first because they say which fields follow. A frame takes 1 byte if only
        // its flags are needed, 9 if the pointer moved, and 17 with everything (1 + 8 + 4 + 4).
        p.U8(flags);
        if (moved) {
            p.F32(f.pointerX);
            p.F32(f.pointerY);
        }
        if (newDelta)
            p.F32(f.delta);
        if (resized) {
            p.U16(f.screenWidth);
            p.U16(f.screenHeight);
        }
    }
    return std::move(p.Text());
}

}  // namespace

std::string EncodeRunRecord(const RunRecord& record) {
    Bytes file;
    file.Raw(format::kMagic);
    file.U16(format::kRecordVersion);
    AddSection(file, format::kHeader, HeaderPayload(record));
    // One frame more than kFramesPerSection gives a full section and a section of one; a record
    // without frames gives no frame section.
    for (size_t first = 0; first < record.frames.size(); first += format::kFramesPerSection) {
        const size_t left = record.frames.size() - first;
        const size_t count = left < format::kFramesPerSection ? left : format::kFramesPerSection;
        AddSection(file, format::kFrames, FramesPayload(record.frames, first, count));
    }
    if (record.outcome) {
        Bytes p;
        p.Str16(record.outcome->resultLine);
        p.U64(record.outcome->stateHash);
        AddSection(file, format::kOutcome, p.Text());
    }
    AddSection(file, format::kEnd, {});
    return std::move(file.Text());
}

bool WriteRunRecord(const std::string& path, const RunRecord& record, std::string& error) {
    const std::string bytes = EncodeRunRecord(record);
    // Kept in the target's own directory, since a rename cannot be relied on across file systems.
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closed before the check because buffered bytes may reach the disk only now, and a
        // failure to write them shows up in the stream state. A file that could not be opened ends
        // up in the same branch.
        out.close();
        if (!out) {
            std::remove(partial.c_str());
            error = path + ": could not write the recording";
            return false;
        }
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        error = path + ": could not replace the recording";
        return false;
    }
    return true;
}

}  // namespace app
