// Textured, coloured triangles built on the CPU: UI, text, sprites, lines and particles.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;

uniform mat4 u_clipFromWorld;

out vec2 v_uv;
out vec4 v_color;

void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_clipFromWorld * vec4(a_position, 1.0);
}
