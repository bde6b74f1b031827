/*
 * Builds a depth-only framebuffer once and readies it for each shadow pass. Completeness is tested
 * in the constructor and stored, so callers check it before they render or sample. BeginPass
 * leaves the map's framebuffer and viewport in place, and the caller must set its own afterwards.
 */
#include "ShadowMap.h"

namespace app {

ShadowMap::ShadowMap(const GlApi& gl, int size) : _gl(gl), _size(size) {
    _gl.GenTextures(1, &_texture);
    _gl.BindTexture(GL_TEXTURE_2D, _texture);
    _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                   GL_UNSIGNED_INT, nullptr);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup now returns the outcome of reference <= stored depth, 1 where nothing nearer to the
    // light was drawn, so shaders must read the map through a shadow sampler.
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

    _gl.GenFramebuffers(1, &_framebuffer);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    _gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _texture, 0);
    // No colour attachment: say so, or desktop GL calls the framebuffer incomplete.
    GLenum none = GL_NONE;
    _gl.DrawBuffers(1, &none);
    _gl.ReadBuffer(GL_NONE);
    _complete = _gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    _gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    _gl.DeleteFramebuffers(1, &_framebuffer);
    _gl.DeleteTextures(1, &_texture);
}

void ShadowMap::BeginPass() const {
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    _gl.Viewport(0, 0, _size, _size);
    // The mask may be off from an earlier pass, and the depth clear would then do nothing.
    _gl.DepthMask(GL_TRUE);
    _gl.Clear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace app
