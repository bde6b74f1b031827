#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FontAtlas.h"
#include "GlApi.h"

namespace engine {
struct RenderFrame;
struct UiDrawList;
}  // namespace engine

namespace app {

class MeshCache;
class MeshPass;
class QuadBatch;
class ShaderProgram;
class ShadowMap;
class TextureCache;

struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int quads = 0;  // UI, text, sprites, lines, particles
};

// Draws a RenderFrame and the UI draw list with OpenGL, in this order: shadow map; opaque
// meshes; lines; blended meshes far to near; sprites and 3D texts together far to near;
// particles; world-space canvases, over the whole scene; the screen UI on top. The scene's
// quads take its distance fog like its meshes. Needs a current context for its whole life.
class Renderer {
public:
    // Loads the shaders (content/shaders) and the bundled font (content/fonts). On failure
    // returns null with `error` naming the file and the reason.
    static std::unique_ptr<Renderer> Create(const GlApi& gl, const char* glslPreamble,
                                            const std::string& contentRoot, std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws into `framebuffer` (0: the window) of width x height pixels. `ui` may be null.
    void Draw(const engine::RenderFrame& frame, const engine::UiDrawList* ui, int width, int height,
              GLuint framebuffer = 0);
    const RenderStats& Stats() const { return _stats; }

    static constexpr const char* kFontFile = "fonts/DejaVuSans-Bold.ttf";

private:
    explicit Renderer(const GlApi& gl);
    void BuildWorldQuads(const engine::RenderFrame& frame, const engine::UiDrawList* ui);
    void DrawScene(const engine::RenderFrame& frame);

    const GlApi& _gl;
    std::unique_ptr<ShaderProgram> _lit, _shadow, _sprite;
    std::unique_ptr<TextureCache> _textures;
    std::unique_ptr<MeshCache> _meshes;
    std::unique_ptr<ShadowMap> _shadowMap;
    std::unique_ptr<MeshPass> _meshPass;
    std::unique_ptr<FontAtlas> _font;
    GLuint _fontTexture = 0;
    std::unique_ptr<QuadBatch> _lineQuads, _worldQuads, _canvasQuads, _screenQuads;
    std::vector<GlyphQuad> _glyphs;
    std::vector<uint32_t> _canvasOrder;
    RenderStats _stats;
};

}  // namespace app
