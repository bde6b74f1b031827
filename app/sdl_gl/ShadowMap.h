#pragma once

#include "GlApi.h"

namespace app {

// The directional light's depth texture and the framebuffer that renders into it. Sampled with
// depth comparison and linear filtering, so each lookup is already a 2x2 percentage-closer
// filter.
class ShadowMap {
public:
    ShadowMap(const GlApi& gl, int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool IsComplete() const { return _complete; }
    int Size() const { return _size; }
    GLuint Texture() const { return _texture; }
    // Binds the map's framebuffer and viewport and clears its depth.
    void BeginPass() const;

private:
    const GlApi& _gl;
    int _size;
    GLuint _texture = 0;
    GLuint _framebuffer = 0;
    bool _complete = false;
};

}  // namespace app
