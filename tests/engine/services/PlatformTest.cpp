/*
 * Checks the default services of the platform and the requests an application holds for its
 * runner. Services are fetched by reference from a scene's platform, replaced by handing over
 * ownership, and brought back to a default with null. The application tests install a URL opener
 * that records its input, and poll the scene load and quit requests as a runner would.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/DefaultSocialSdk.h"
#include "engine/services/DesktopHaptics.h"
#include "engine/services/Platform.h"

namespace {

using engine::Platform;

TEST(Platform, DefaultSocialSdkInitialisesAtOnceAndShowsTheGame) {
    engine::Scene scene;
    engine::SocialSdk& social = scene.System<Platform>().Social();
    EXPECT_FALSE(social.IsInitialized());

    int initCalls = 0;
    bool initialisedInCallback = false;
    std::vector<bool> visibility;
    social.Init(
        [&] {
            // The flag is sampled inside the callback, to show that the SDK already counts as
            // initialised by the time it calls back.
            ++initCalls;
            initialisedInCallback = social.IsInitialized();
        },
        [&](bool shown) { visibility.push_back(shown); });
    EXPECT_EQ(initCalls, 1) << "called back before Init returns";
    EXPECT_TRUE(initialisedInCallback);
    EXPECT_TRUE(visibility.empty()) << "the game is shown from the start";

    auto& sdk = dynamic_cast<engine::DefaultSocialSdk&>(social);
    // The game starts as shown, so the first call is a change, the second repeats it and is not
    // reported, and the third changes it back: false, then true.
    sdk.SetGameShown(false);
    sdk.SetGameShown(false);
    sdk.SetGameShown(true);
    EXPECT_EQ(visibility, (std::vector<bool>{false, true})) << "changes only";
}

TEST(Platform, ReplacedServicesAreHandedOutAndNullBringsTheDefaultBack) {
    engine::Scene scene;
    Platform& platform = scene.System<Platform>();
    EXPECT_EQ(&platform, &scene.System<Platform>());

    auto haptics = std::make_unique<engine::DesktopHaptics>();
    // Kept to recognise the object after ownership moves to the platform. It must not be used once
    // the haptics are replaced below.
    engine::DesktopHaptics* mine = haptics.get();
    platform.SetHaptics(std::move(haptics));
    platform.Haptics().Initialise();
    platform.Haptics().LoadClip("Tap");
    EXPECT_EQ(&platform.Haptics(), mine);
    EXPECT_TRUE(mine->IsInitialised());
    EXPECT_EQ(mine->LoadedClips(), (std::vector<std::string>{"Tap"}));

    platform.SetHaptics(nullptr);
    auto* fresh = dynamic_cast<engine::DesktopHaptics*>(&platform.Haptics());
    ASSERT_NE(fresh, nullptr);
    // The state tells the new object from the old one; an address could be reused after the old
    // one is freed.
    EXPECT_FALSE(fresh->IsInitialised());
}

TEST(Application, OpenUrlPassesTheAddressUnchangedToTheInstalledOpener) {
    // The length 12 counts 8 letters, the nul and 3 more letters. Without it the string would end
    // at the nul and that case would test nothing.
    const std::vector<std::string> addresses = {
        "",
        "https://example.com/app?id=1&ref=rate",
        "with spaces  and\ttabs",
        "\"double\" 'single' `back`",
        "a; rm -rf ~; $(reboot) | cat > x",
        std::string("embedded\0nul", 12),
        "line\nbreak",
        "\u00fcmlaut \U0001F600",
    };
    engine::Scene scene;
    engine::Application& app = scene.System<Platform>().Application();
    std::vector<std::string> opened;
    app.SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    for (const std::string& address : addresses)
        app.OpenURL(address);
    EXPECT_EQ(opened, addresses);

    engine::LogCapture log;
    // With no opener installed the address goes to the log, and the recorder from before is no
    // longer called.
    app.SetUrlOpener(nullptr);
    app.OpenURL("https://example.com/store page");
    EXPECT_TRUE(log.Contains("https://example.com/store page"));
    EXPECT_EQ(opened.size(), addresses.size());
}

TEST(Application, RequestsWaitForTheRunnerAndTheLatestSceneLoadWins) {
    engine::Application app;
    EXPECT_EQ(app.targetFrameRate, 30);
    EXPECT_FALSE(app.Version().empty());
    EXPECT_FALSE(app.TakeSceneLoadRequest());

    app.RequestSceneLoad("Menu");
    app.RequestSceneLoad("Game");
    // Only one request is held: "Game" replaced "Menu", and taking it leaves none.
    EXPECT_EQ(app.TakeSceneLoadRequest(), "Game");
    EXPECT_FALSE(app.TakeSceneLoadRequest()) << "taken once";

    EXPECT_FALSE(app.IsQuitRequested());
    app.RequestQuit();
    EXPECT_TRUE(app.IsQuitRequested());
}

}  // namespace
