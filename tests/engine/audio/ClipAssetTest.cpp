/*
 * Puts two in-memory files through an AssetStore that has the audio types registered, then asks
 * for clips by bare name. One ContentErrors list is shared by the three lookups, so the order of
 * the checks matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/content/AssetStore.h"
#include "engine/content/MemorySource.h"

namespace {

// The smallest valid file: 16-bit mono at 8000 Hz, two samples.
std::string TinyWav() {
    // The sizes agree with each other: 40 is the 48 bytes of the file less the first 8, and 4 is
    // two 16-bit samples.
    const unsigned char bytes[] = {
        'R',  'I',  'F', 'F', 40, 0, 0,  0, 'W',  'A',  'V',  'E',  // header
        'f',  'm',  't', ' ', 16, 0, 0,  0, 1,    0,    1,    0,
        0x40, 0x1F, 0,   0,                                           // PCM, mono, 8000
        0x80, 0x3E, 0,   0,   2,  0, 16, 0,                           // 16000 B/s, 2, 16
        'd',  'a',  't', 'a', 4,  0, 0,  0, 0x00, 0x40, 0x00, 0xC0};  // 0.5, -0.5
    return std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

TEST(ClipAssets, ClipsAreWavFilesUnderSoundsNamedWithoutExtension) {
    auto files = std::make_unique<engine::MemorySource>();
    files->Add("sounds/Click.wav", TinyWav());
    files->Add("sounds/Broken.wav", "RIFF nonsense");
    // The files are added first, because the move leaves this test without a source to add to.
    engine::AssetStore store(std::move(files));
    engine::RegisterAudioAssets(store);

    engine::ContentErrors errors;
    auto* click = store.Get<engine::AudioClip>("Click", errors);
    ASSERT_NE(click, nullptr) << errors.ToString();
    EXPECT_EQ(click->name, "Click");
    EXPECT_EQ(click->sampleRate, 8000);
    EXPECT_FLOAT_EQ(click->Sample(1, 0), -0.5f);

    EXPECT_EQ(store.Get<engine::AudioClip>("Broken", errors), nullptr);
    // A count of one also shows that the good clip reported nothing.
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_EQ(errors.List()[0].file, "sounds/Broken.wav");
    EXPECT_NE(errors.List()[0].message.find("not a RIFF/WAVE file"), std::string::npos);

    EXPECT_EQ(store.Get<engine::AudioClip>("Missing", errors), nullptr);
}

}  // namespace
