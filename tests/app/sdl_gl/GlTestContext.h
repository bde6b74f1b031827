#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GlWindow.h"
#include "Renderer.h"

namespace app_test {

// SDL video on the offscreen driver and a hidden window with a GL context of one flavour,
// for tests that draw. Fails the test (not skips it) when no context can be made: the
// machines this project runs on have one.
class GlTestContext {
public:
    explicit GlTestContext(app::GlFlavor flavor, int width = 64, int height = 64);
    ~GlTestContext();
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    bool Ok() const { return _window != nullptr; }
    app::GlWindow& Window() { return *_window; }
    const app::GlApi& Gl() { return _window->Gl(); }
    // A renderer over the repository's content folder (or another one).
    std::unique_ptr<app::Renderer> MakeRenderer(
        std::string& error, const std::string& contentRoot = BRICKTRACK_CONTENT_DIR);

private:
    bool _video = false;
    std::unique_ptr<app::GlWindow> _window;
};

inline std::string FlavorName(const testing::TestParamInfo<app::GlFlavor>& info) {
    return info.param == app::GlFlavor::Es30 ? "Es30" : "Core33";
}

}  // namespace app_test
