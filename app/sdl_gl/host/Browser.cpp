// The browser host (WebAssembly): the page's frame timer drives the game, saves live in the
// page's IndexedDB, the canvas follows the page's size. The page's side of each is in web/.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "GameWindow.h"
#include "Host.h"
#include "PhaseTimer.h"
#include "engine/core/Log.h"
#include "engine/save/PosixFileSystem.h"

namespace app::host {
namespace {

// The folder the page mounts on IndexedDB before the game starts (web/bricktrack.js).
constexpr const char* kSaveFolder = "/saves/";
// A 3x phone screen drawn at full density costs nine times the pixels of a 1x one for little
// that shows at arm's length: the canvas gets at most this many pixels per CSS pixel.
constexpr double kMaxRenderScale = 2.0;
constexpr const char* kCanvas = "#canvas";
// A game that asks for no frame rate and no vsync still gets a paced loop, never a busy one.
constexpr int kFallbackFrameRate = 60;

// The page's one game, for the page's pause and resume calls.
GameWindow* runningWindow = nullptr;

// Device pixels per CSS pixel at most: kMaxRenderScale, or less when the page asks (?scale=,
// for a slow device; between a quarter and the default).
double RenderScaleCap() {
    static const double cap = [] {
        const double asked = EM_ASM_DOUBLE({ return Module.bricktrackRenderScale || 0; });
        return asked > 0.0 ? std::clamp(asked, 0.25, kMaxRenderScale) : kMaxRenderScale;
    }();
    return cap;
}

void RunOneFrame(void* window) {
    auto* game = static_cast<GameWindow*>(window);
    if (!game->Frame(NowSeconds())) {
        engine::Log::Info("the game has ended (exit code ", game->ExitCode(), ")");
        emscripten_cancel_main_loop();
        return;
    }
    EM_ASM({
        if (Module.bricktrackFrameDone)
            Module.bricktrackFrameDone();
    });
}

// POSIX calls on the page's in-memory files; once a save is complete (its folder synced), the
// page copies the folder to IndexedDB, which is what outlives the page.
class BrowserSaveFiles final : public engine::FileSystem {
public:
    int OpenForWrite(const std::string& path, Handle& file) override {
        return _files.OpenForWrite(path, file);
    }
    int Write(Handle file, const char* data, size_t size, size_t& written) override {
        return _files.Write(file, data, size, written);
    }
    int Sync(Handle file) override { return _files.Sync(file); }
    int Close(Handle file) override { return _files.Close(file); }
    int Rename(const std::string& from, const std::string& to) override {
        return _files.Rename(from, to);
    }
    int Unlink(const std::string& path) override { return _files.Unlink(path); }
    int ReadFile(const std::string& path, size_t limit, std::string& contents) override {
        return _files.ReadFile(path, limit, contents);
    }
    int SyncFolder(const std::string& folder) override {
        if (int error = _files.SyncFolder(folder))
            return error;
        EM_ASM({
            if (Module.bricktrackFlushSaves)
                Module.bricktrackFlushSaves();
        });
        return 0;
    }

private:
    engine::PosixFileSystem _files;
};

}  // namespace

int RunFrames(std::unique_ptr<GameWindow> window) {
    const int framesPerSecond = std::max(1, window->TargetFrameRate());
    runningWindow = window.release();  // lives as long as the page
    EM_ASM({
        if (Module.bricktrackRunning)
            Module.bricktrackRunning();
    });
    // Never returns: the stack below stays as it is for the frames to come.
    emscripten_set_main_loop_arg(RunOneFrame, runningWindow, framesPerSecond, 1);
    return kExitOk;
}

std::string DataFolder() {
    const bool lasting = EM_ASM_INT({ return Module.bricktrackSavesLast ? 1 : 0; }) != 0;
    if (!lasting) {
        engine::Log::Warning("this browser keeps no saves (no IndexedDB); nothing is saved");
        return {};
    }
    return kSaveFolder;
}

std::unique_ptr<engine::FileSystem> SaveFileSystem() {
    return std::make_unique<BrowserSaveFiles>();
}

void FitWindow(SDL_Window* window) {
    double cssWidth = 0.0, cssHeight = 0.0;
    if (emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight) !=
        EMSCRIPTEN_RESULT_SUCCESS)
        return;
    // The window is as large as the canvas's pixels (SDL sizes the canvas to it) and the page
    // lays the canvas out in CSS pixels, so the pointer, the drawing and the page agree.
    const double scale = std::min(emscripten_get_device_pixel_ratio(), RenderScaleCap());
    const int pixelWidth = std::max(1, static_cast<int>(std::lround(cssWidth * scale)));
    const int pixelHeight = std::max(1, static_cast<int>(std::lround(cssHeight * scale)));
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width != pixelWidth || height != pixelHeight)
        SDL_SetWindowSize(window, pixelWidth, pixelHeight);
}

engine::ScreenInsets SafeInsets(SDL_Window* window) {
    // The page measures its safe-area insets in CSS pixels (web/page.js); side 0 to 3 is top,
    // right, bottom, left.
    auto cssInset = [](int side) {
        return EM_ASM_DOUBLE(
            { return Module.bricktrackSafeInset ? Module.bricktrackSafeInset($0) : 0; }, side);
    };
    double cssWidth = 0.0, cssHeight = 0.0;
    if (emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight) !=
            EMSCRIPTEN_RESULT_SUCCESS ||
        cssWidth <= 0.0)
        return {};
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const float scale = static_cast<float>(width / cssWidth);  // window pixels per CSS pixel
    engine::ScreenInsets insets;
    insets.top = static_cast<float>(cssInset(0)) * scale;
    insets.right = static_cast<float>(cssInset(1)) * scale;
    insets.bottom = static_cast<float>(cssInset(2)) * scale;
    insets.left = static_cast<float>(cssInset(3)) * scale;
    return insets;
}

void ApplyFrameSettings(GlWindow&, int targetFrameRate, int vSyncCount) {
    // The page's frame timer is the pacer here. SDL's swap interval would set it too (0 meaning
    // as fast as the browser can), so it is never asked. The page may ask for fewer frames
    // (?fps=, for a slow device or a test on one).
    const int pageRate = EM_ASM_INT({ return Module.bricktrackFrameRate | 0; });
    if (vSyncCount > 0 && pageRate <= 0) {
        emscripten_set_main_loop_timing(EM_TIMING_RAF, vSyncCount);
        return;
    }
    int rate = targetFrameRate > 0 ? targetFrameRate : kFallbackFrameRate;
    if (pageRate > 0)
        rate = std::min(rate, pageRate);
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 1000 / rate);
}

void BeforeWindowOpens() {
    // SDL's own high-density handling would size the canvas at the full device pixel ratio;
    // FitWindow sizes it within the cap instead.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
}

}  // namespace app::host

// Called by the page when it is hidden or closed (true) and shown again (false): the app's
// pause, on which the game saves.
extern "C" EMSCRIPTEN_KEEPALIVE void bricktrack_set_paused(int paused) {
    if (app::host::runningWindow)
        app::host::runningWindow->SetPaused(paused != 0);
}

// The game's state as JSON text, valid until the next call (GameStatus.h).
extern "C" EMSCRIPTEN_KEEPALIVE const char* bricktrack_status() {
    static std::string text;
    text = app::host::runningWindow ? app::host::runningWindow->DescribeGame() : "{}";
    return text.c_str();
}

// The page's debug key for --record: writes the run so far and returns the file's path ("" when
// the run is not recorded), for the page to offer as a download.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bricktrack_save_recording() {
    static std::string path;
    path = app::host::runningWindow ? app::host::runningWindow->SaveRecording() : std::string();
    return path.c_str();
}
