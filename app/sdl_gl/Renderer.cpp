/*
 * Draws a frame in up to three stages: shadow depth from the light, the 3D scene, and the screen
 * interface over it. Draw empties the four quad batches, uploads the meshes and fills the
 * world-space batches before a pass runs; DrawScene then sets GL state and draws them in blending
 * order. GL state carries over from one pass to the next, so moving a pass means checking which
 * depth, blend and cull switches it inherits. Without a valid camera the meshes and world quads
 * are skipped, but the target is still cleared and the screen interface can still appear.
 */
#include "Renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <span>

#include "ContentFile.h"
#include "DistanceFog.h"
#include "MeshCache.h"
#include "MeshPass.h"
#include "QuadBatch.h"
#include "ShaderProgram.h"
#include "ShadowMap.h"
#include "TextureCache.h"
#include "UiQuads.h"
#include "WorldQuads.h"
#include "engine/render/ClipSpace.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/UiDrawList.h"

namespace app {

std::unique_ptr<Renderer> Renderer::Create(const GlApi& gl, const char* glslPreamble,
                                           const std::string& contentRoot, std::string& error) {
    // The constructor is private, so make_unique cannot call it. An early return below destroys
    // the half-built renderer together with the programs it has already loaded.
    std::unique_ptr<Renderer> r(new Renderer(gl));
    r->_lit = ShaderProgram::Load(gl, contentRoot, "lit", glslPreamble, error);
    if (!r->_lit)
        return nullptr;
    r->_shadow = ShaderProgram::Load(gl, contentRoot, "shadow", glslPreamble, error);
    if (!r->_shadow)
        return nullptr;
    r->_sprite = ShaderProgram::Load(gl, contentRoot, "sprite", glslPreamble, error);
    if (!r->_sprite)
        return nullptr;

    std::vector<uint8_t> ttf;
    if (!ReadContentFile(contentRoot, kFontFile, ttf, error))
        return nullptr;
    r->_font = FontAtlas::Bake(std::move(ttf), ContentPath(contentRoot, kFontFile), error);
    if (!r->_font)
        return nullptr;

    r->_textures = std::make_unique<TextureCache>(gl);
    // The cache owns this texture; the member only keeps its name for the text quads and must not
    // delete it.
    r->_fontTexture =
        r->_textures->Upload(r->_font->Width(), r->_font->Height(), r->_font->Pixels().data());
    r->_meshes = std::make_unique<MeshCache>(gl);
    r->_shadowMap = std::make_unique<ShadowMap>(gl, engine::kShadowMapSize);
    // The pass is handed objects the renderer owns, so they have to exist first. Members are
    // destroyed in reverse order of declaration, which ends the pass before the caches and
    // programs it was given.
    r->_meshPass =
        std::make_unique<MeshPass>(gl, *r->_meshes, *r->_textures, *r->_lit, *r->_shadow);
    r->_lineQuads = std::make_unique<QuadBatch>(gl);
    r->_worldQuads = std::make_unique<QuadBatch>(gl);
    r->_canvasQuads = std::make_unique<QuadBatch>(gl);
    r->_screenQuads = std::make_unique<QuadBatch>(gl);
    return r;
}

Renderer::Renderer(const GlApi& gl) : _gl(gl) {}
// Defined here because the unique_ptr members need complete types to delete, and the header only
// forward-declares most of them.
Renderer::~Renderer() = default;

// Sprites and texts enter _worldQuads ahead of the particles that share the batch. Lines have a
// batch of their own because DrawScene draws the blended meshes between the two.
void Renderer::BuildWorldQuads(const engine::RenderFrame& frame, const engine::UiDrawList* ui) {
    AppendLines(frame, _textures->White(), *_lineQuads);
    AppendSpritesAndTexts(frame, *_textures, *_font, _fontTexture, _glyphs, *_worldQuads);
    AppendParticles(frame, *_textures, *_worldQuads);
    if (!ui)
        return;
    // World canvases in their sorting order (stable for equal orders).
    _canvasOrder.clear();
    for (uint32_t i = 0; i < ui->worldCanvases.size(); ++i)
        _canvasOrder.push_back(i);
    // The index breaks ties, so plain std::sort gives one fixed result: orders 5, 0, 5 for
    // canvases 0, 1, 2 come out as 1, 0, 2.
    std::sort(_canvasOrder.begin(), _canvasOrder.end(), [ui](uint32_t a, uint32_t b) {
        int oa = ui->worldCanvases[a].sortingOrder, ob = ui->worldCanvases[b].sortingOrder;
        return oa != ob ? oa < ob : a < b;
    });
    for (uint32_t i : _canvasOrder) {
        const engine::UiWorldCanvas& c = ui->worldCanvases[i];
        // A canvas whose items run past the end of worldItems is left out whole, as the span below
        // does no bounds check.
        if (c.firstItem + c.itemCount > ui->worldItems.size())
            continue;
        std::span<const engine::UiDrawItem> items(ui->worldItems.data() + c.firstItem, c.itemCount);
        AppendUiItems(items, c.canvasToWorld, *_textures, *_font, _fontTexture, _glyphs,
                      *_canvasQuads);
    }
}

// Expects the target bound and cleared, the meshes uploaded and the batches filled, all of which
// Draw does first.
void Renderer::DrawScene(const engine::RenderFrame& frame) {
    // Must match the condition of the shadow pass in Draw (the camera was checked by the caller);
    // otherwise meshes would sample a map that was not rendered this frame.
    bool shadows = frame.light.valid && frame.light.shadows && _shadowMap->IsComplete();
    const DistanceFog fog = DistanceFog::Of(frame.camera);
    _gl.Enable(GL_DEPTH_TEST);
    _gl.DepthFunc(GL_LEQUAL);
    _gl.Disable(GL_BLEND);
    _gl.FrontFace(engine::kFrontFacesAreClockwise ? GL_CW : GL_CCW);

    _gl.Enable(GL_CULL_FACE);
    _gl.CullFace(GL_BACK);
    _gl.DepthMask(GL_TRUE);
    _stats.drawCalls += _meshPass->DrawOpaque(frame, _shadowMap->Texture(), shadows);

    // Quads are drawn from both sides, so a sprite turned away from the camera still shows.
    _gl.Disable(GL_CULL_FACE);
    _gl.Enable(GL_BLEND);
    // Alpha takes a source factor of one so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 *
    // 0.5 = 0.75, where the colour factors would give 0.5.
    _gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // From here on, opaque meshes still hide what lies behind them, but blended quads do not cut
    // holes in one another.
    _gl.DepthMask(GL_FALSE);
    _stats.drawCalls += _lineQuads->Draw(*_sprite, frame.camera.clipFromWorld, fog);

    // Culling returns for blended meshes so that their far walls do not show through the near
    // ones.
    _gl.Enable(GL_CULL_FACE);
    _stats.drawCalls += _meshPass->DrawTransparent(frame, _shadowMap->Texture(), shadows);
    _gl.Disable(GL_CULL_FACE);
    _stats.drawCalls += _worldQuads->Draw(*_sprite, frame.camera.clipFromWorld, fog);

    // A canvas in the world is interface placed in the scene (the finish meter): it shows
    // whole, over whatever the world puts in front of it or behind it, and takes no fog.
    _gl.Disable(GL_DEPTH_TEST);
    _stats.drawCalls += _canvasQuads->Draw(*_sprite, frame.camera.clipFromWorld);
    _gl.Enable(GL_DEPTH_TEST);
    _gl.DepthMask(GL_TRUE);
}

void Renderer::Draw(const engine::RenderFrame& frame, const engine::UiDrawList* ui, int width,
                    int height, GLuint framebuffer) {
    _stats = RenderStats{};
    // Cleared even when the camera is invalid, because the quad count at the end reads all four
    // batches and would include last frame's quads.
    _lineQuads->Clear();
    _worldQuads->Clear();
    _canvasQuads->Clear();
    _screenQuads->Clear();
    _stats.meshInstances =
        static_cast<int>(frame.OpaqueInstanceCount() + frame.transparentMeshes.size());
    if (frame.camera.valid) {
        _meshPass->Upload(frame);
        BuildWorldQuads(frame, ui);
    }

    if (frame.camera.valid && frame.light.valid && frame.light.shadows &&
        _shadowMap->IsComplete()) {
        _shadowMap->BeginPass();
        _gl.Enable(GL_DEPTH_TEST);
        _gl.DepthFunc(GL_LEQUAL);
        // With culling off, both sides of a caster write depth, so an open or thin mesh casts a
        // shadow whichever way it faces the light.
        _gl.Disable(GL_CULL_FACE);
        _gl.Disable(GL_BLEND);
        // Push depths back a little so lit surfaces do not shadow themselves.
        _gl.Enable(GL_POLYGON_OFFSET_FILL);
        _gl.PolygonOffset(1.5f, 4.0f);
        _stats.drawCalls += _meshPass->DrawShadowCasters(frame);
        // Left on, the offset would also shift the depths of the scene's filled polygons.
        _gl.Disable(GL_POLYGON_OFFSET_FILL);
    }

    // The shadow pass leaves its own framebuffer and viewport set, so both are set again before
    // anything reaches the target.
    _gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    _gl.Viewport(0, 0, width, height);
    engine::Color clear = frame.camera.valid ? frame.camera.clearColor : engine::Color(0, 0, 0, 1);
    _gl.ClearColor(clear.x, clear.y, clear.z, 1.0f);
    // glClear obeys the depth mask; with writes off the old depths would survive the clear.
    _gl.DepthMask(GL_TRUE);
    _gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (frame.camera.valid)
        DrawScene(frame);

    if (ui && !ui->items.empty() && ui->referenceSize.x > 0.0f) {
        // The list keeps the screen's aspect, so one scale maps its units to pixels.
        float scale = static_cast<float>(width) / ui->referenceSize.x;
        // A target 1080 pixels wide with a reference width of 540 units gives a scale of 2 on both
        // axes.
        glm::mat4 toPixels = glm::scale(glm::mat4(1.0f), glm::vec3(scale, scale, 1.0f));
        AppendUiItems(ui->items, toPixels, *_textures, *_font, _fontTexture, _glyphs,
                      *_screenQuads);
        // Bottom is 0 and top is the height, so y points up as it does in UI units.
        glm::mat4 pixelsToClip = glm::ortho(0.0f, static_cast<float>(width), 0.0f,
                                            static_cast<float>(height), -1.0f, 1.0f);
        _gl.Disable(GL_DEPTH_TEST);
        _gl.Disable(GL_CULL_FACE);
        _gl.Enable(GL_BLEND);
        _gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        _stats.drawCalls += _screenQuads->Draw(*_sprite, pixelsToClip);
    }
    _stats.quads = static_cast<int>(_lineQuads->QuadCount() + _worldQuads->QuadCount() +
                                    _canvasQuads->QuadCount() + _screenQuads->QuadCount());
    _gl.Disable(GL_BLEND);
    _gl.Enable(GL_DEPTH_TEST);
}

}  // namespace app
