// Lit, instanced meshes. The frontend puts the version and precision lines first.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
// Per instance: the model matrix by columns, the colour, and emission (a = receives shadows).
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
layout(location = 7) in vec4 a_color;
layout(location = 8) in vec4 a_emission;

uniform mat4 u_clipFromWorld;
uniform mat4 u_shadowClipFromWorld;

out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_emission;
out vec4 v_shadowClip;
out vec3 v_world;

void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 world = model * vec4(a_position, 1.0);
    // Bricks are scaled unevenly, so normals need the inverse transpose.
    v_normal = transpose(inverse(mat3(model))) * a_normal;
    v_uv = a_uv;
    v_color = a_color;
    v_emission = a_emission;
    v_shadowClip = u_shadowClipFromWorld * world;
    v_world = world.xyz;
    gl_Position = u_clipFromWorld * world;
}
