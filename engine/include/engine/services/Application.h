#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What the game asks of the application around it. The game reads and sets the fields and
// makes requests; the frontend (or the headless runner) installs the URL opener, sets the data
// folder, applies the frame settings and carries out the requests at the end of the frame.
class Application {
public:
    // Receives the address exactly as the game passed it; the frontend hands it to the
    // system as one argument (never through a shell).
    using UrlOpener = std::function<void(const std::string& url)>;

    // What the command line fixed for this run; the runner sets it before the first scene
    // loads, and it stays for the whole run.
    struct Launch {
        std::optional<uint64_t> seed;  // --seed: draws must replay, none may come from the clock
        std::optional<int> level;      // --level: start at this level index, to try it out
    };

    int targetFrameRate = 30;  // frames per second the frontend paces the loop to
    int vSyncCount = 0;        // 0: pace by targetFrameRate; n: present every n-th vertical blank
    Launch launch;

    // The project version ("0.1.0"), as the build stamps it.
    std::string_view Version() const;

    // Opens an address (the store page) through the installed opener; with none installed the
    // address is only logged.
    void OpenURL(const std::string& url) const;
    // Null restores the default.
    void SetUrlOpener(UrlOpener opener) { _urlOpener = std::move(opener); }

    // Asks for the named scene to replace the current one after this frame; a later request
    // in the same frame replaces an earlier one.
    void RequestSceneLoad(std::string sceneName) { _sceneLoad = std::move(sceneName); }
    // For the runner at the end of the frame: the pending request, now cleared.
    std::optional<std::string> TakeSceneLoadRequest();

    void RequestQuit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }

    // The per-user folder where the save store and the analytics log live. Empty until the
    // frontend sets it: nothing is then written (the headless runner may keep it so).
    const std::string& DataFolder() const { return _dataFolder; }
    void SetDataFolder(std::string folder) { _dataFolder = std::move(folder); }

private:
    UrlOpener _urlOpener;
    std::optional<std::string> _sceneLoad;
    bool _quitRequested = false;
    std::string _dataFolder;
};

}  // namespace engine
