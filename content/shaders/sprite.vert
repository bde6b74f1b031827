// Textured, coloured triangles built on the CPU: UI, text, sprites, lines and particles.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;

uniform mat4 u_clipFromWorld;

out vec2 v_uv;
out vec4 v_color;
out vec3 v_world;  // world space for the scene's quads; screen pixels for the UI (no fog there)

void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_world = a_position;
    gl_Position = u_clipFromWorld * vec4(a_position, 1.0);
}
