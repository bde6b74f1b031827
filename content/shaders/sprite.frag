// Quads of the scene (text, signs, lines, particles) fade into the sky with distance like the
// lit meshes around them, so a label never hangs bright in the sky beyond fogged ground.
in vec2 v_uv;
in vec4 v_color;
in vec3 v_world;

uniform sampler2D u_texture;
uniform vec3 u_cameraPosition;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;  // start and end distance; no fog unless start < end

layout(location = 0) out vec4 o_color;

void main() {
    vec4 color = texture(u_texture, v_uv) * v_color;
    if (u_fogRange.x < u_fogRange.y) {
        float fog = smoothstep(u_fogRange.x, u_fogRange.y, distance(v_world, u_cameraPosition));
        color.rgb = mix(color.rgb, u_fogColor, fog);
    }
    o_color = color;
}
