#include <gtest/gtest.h>

#include <string>

#include "RecordReader.h"
#include "RecordWriter.h"

namespace {

using app::RecordedFrame;
using app::RunRecord;

// A run with everything a file holds: saved numbers and texts, content stamps, frames that
// change each field (more than one section of them) and an outcome.
RunRecord SampleRun() {
    RunRecord run;
    run.build = "0123456789ab+changes";
    run.seed = 0xFEDCBA9876543210ull;
    run.level = 13;
    run.saved["LEVEL"] = 13;
    run.saved["TIME"] = std::string("NotSet");
    run.content = {{"Levels/Level13.json", 0x1111}, {"scenes/Main.json", 0x2222}};
    for (int i = 0; i < 600; ++i) {
        RecordedFrame f;
        // The window's first frame has no time behind it.
        f.delta = i == 0 ? 0.0f : i % 100 == 0 ? 0.0171f : 1.0f / 30.0f;
        f.pointerDown = i == 10;
        f.pointerHeld = i >= 10 && i < 500;
        f.pointerUp = i == 500;
        f.pointerX =
            i < 20 ? -1.0e6f : 270.0f + 0.1f * static_cast<float>(i);  // off screen, then on
        f.pointerY = 336.0f;
        f.screenWidth = i < 300 ? 540 : 1080;
        f.screenHeight = i < 300 ? 960 : 1920;
        run.frames.push_back(f);
    }
    run.outcome = app::RunOutcome{"bot: level=13 result=won\n", 0xABCDEF};
    return run;
}

TEST(RecordFile, ReadsBackWhatWasWrittenAndStaysSmall) {
    const RunRecord run = SampleRun();
    const std::string bytes = app::EncodeRunRecord(run);
    const app::RecordReadResult read = app::DecodeRunRecord(bytes);
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(*read.record, run);
    // A frame that only moves the pointer costs nine bytes.
    EXPECT_LT(bytes.size(), 600u * 9u + 300u);

    RunRecord empty;
    const app::RecordReadResult none = app::DecodeRunRecord(app::EncodeRunRecord(empty));
    ASSERT_TRUE(none.record) << none.error;
    EXPECT_EQ(*none.record, empty);
}

// The sections of SampleRun's file: magic and version (10 bytes), the header section from
// byte 10, then frame sections of 256, 256 and 88 frames, the outcome and the end mark.
TEST(RecordFile, DamageIsReportedAtItsByte) {
    const std::string good = app::EncodeRunRecord(SampleRun());
    auto flipped = [&](size_t at) {
        std::string bad = good;
        bad[at] = static_cast<char>(bad[at] ^ 0x40);
        return bad;
    };
    const size_t header = 10;
    const size_t frames = header + 5 + 4 + static_cast<unsigned char>(good[header + 1]) +
                          256 * static_cast<unsigned char>(good[header + 2]);
    struct Case {
        const char* what;
        std::string bytes;
        std::string error;
    };
    const Case cases[] = {
        {"not a run file", "{\"format\":1}", "byte 0: not a recording of a run"},
        {"a later format", good.substr(0, 8) + std::string("\x02\x00", 2) + good.substr(10),
         "byte 8: recording format 2, this build reads format 1 only"},
        {"a byte of the seed", flipped(header + 30),
         "byte 10: the header section fails its checksum: bytes 10 to"},
        {"a byte of the first frames", flipped(frames + 40),
         "byte " + std::to_string(frames) + ": the frames section fails its checksum"},
        {"cut inside the frames", good.substr(0, frames + 40),
         "byte " + std::to_string(frames) + ": the frames section needs"},
        {"cut before the end mark", good.substr(0, good.size() - 9),
         "before its end mark (cut short?)"},
        {"bytes after the end", good + "x", "bytes follow the end mark"},
    };
    for (const Case& c : cases) {
        const app::RecordReadResult read = app::DecodeRunRecord(c.bytes);
        EXPECT_FALSE(read.record) << c.what;
        EXPECT_NE(read.error.find(c.error), std::string::npos)
            << c.what << ": got '" << read.error << "'";
    }
}

}  // namespace
