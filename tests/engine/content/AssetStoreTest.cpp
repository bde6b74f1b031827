#include <gtest/gtest.h>

#include "engine/content/AssetStore.h"
#include "engine/content/MemorySource.h"
#include "engine/core/Log.h"

namespace {

using engine::AssetRequest;
using engine::AssetStore;
using engine::ContentErrors;

// A kind another module would own: a "clip" read from clips/<name>.wav.
struct Clip {
    std::string bytes;
};

class AssetStoreTest : public ::testing::Test {
protected:
    AssetStoreTest()
        : files(new engine::MemorySource()), store(std::unique_ptr<engine::FileSource>(files)) {
        files->Add("clips/Pop.wav", "RIFF....").Add("clips/Broken.wav", "garbage");
        store.RegisterKind<Clip>(
            "Clip", [this](const AssetRequest& request) -> std::unique_ptr<Clip> {
                ++loads;
                const std::string file = "clips/" + std::string(request.Name()) + ".wav";
                std::optional<std::string> bytes = request.ReadFile(file);
                if (!bytes)
                    return nullptr;
                if (bytes->rfind("RIFF", 0) != 0) {
                    request.Fail(file, "not a WAV file");
                    return nullptr;
                }
                return std::make_unique<Clip>(Clip{*bytes});
            });
    }

    engine::MemorySource* files;
    AssetStore store;
    int loads = 0;
};

TEST_F(AssetStoreTest, LoadsOnFirstUseAndCachesHitsAndFailures) {
    ContentErrors errors;
    Clip* pop = store.Get<Clip>("Pop", errors);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->bytes, "RIFF....");
    EXPECT_EQ(store.Get<Clip>("Pop", errors), pop);

    // A missing file makes an unknown asset with no error of its own; a bad one is reported
    // once, naming its file, and stays broken.
    EXPECT_EQ(store.Find(typeid(Clip), "Nope", errors).status, AssetStore::Status::Unknown);
    EXPECT_TRUE(errors.Empty());
    EXPECT_EQ(store.Find(typeid(Clip), "Broken", errors).status, AssetStore::Status::Broken);
    EXPECT_EQ(store.Find(typeid(Clip), "Broken", errors).status, AssetStore::Status::Broken);
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_EQ(errors.List()[0].ToString(), "clips/Broken.wav: not a WAV file");
    EXPECT_EQ(loads, 3);  // Pop, Nope, Broken: each once
    EXPECT_EQ(store.Describe(typeid(Clip), "Nope", AssetStore::Status::Unknown),
              "unknown Clip 'Nope'");
}

TEST_F(AssetStoreTest, AddedAssetsNeedNoLoaderAndUnregisteredKindsAreReported) {
    struct Mesh {
        int triangles = 0;
    };
    store.RegisterKind<Mesh>("Mesh");
    Mesh& cube = store.Add("Cube", std::make_unique<Mesh>(Mesh{12}));
    ContentErrors errors;
    EXPECT_EQ(store.Get<Mesh>("Cube", errors), &cube);
    EXPECT_EQ(store.Find(typeid(Mesh), "Cone", errors).status, AssetStore::Status::Unknown);
    EXPECT_EQ(store.Find(typeid(int), "Cube", errors).status, AssetStore::Status::NoKind);

    // Game code asking at run time gets null and a log line.
    engine::LogCapture log;
    EXPECT_EQ(store.Get<Mesh>("Cone"), nullptr);
    EXPECT_TRUE(log.Contains("unknown Mesh 'Cone'"));
}

}  // namespace
