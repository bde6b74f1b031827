// Lambert lighting from one directional light with a shadow map, plus ambient and emission,
// fading into the sky colour with distance.
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_emission;
in vec4 v_shadowClip;
in vec3 v_world;

uniform sampler2D u_texture;        // white when the material has none
uniform sampler2DShadow u_shadowMap;
uniform vec3 u_lightDirection;      // the way the light travels, unit length
uniform vec3 u_lightColor;          // colour times intensity
uniform vec3 u_ambient;
uniform float u_shadowStrength;     // 0 when shadows are off
uniform int u_unlit;
uniform vec3 u_cameraPosition;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;            // start and end distance; no fog unless start < end

layout(location = 0) out vec4 o_color;

float Sunlight(float facing) {
    vec3 p = v_shadowClip.xyz / v_shadowClip.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // A slope-scaled bias keeps surfaces from shadowing themselves.
    float texel = 1.0 / float(textureSize(u_shadowMap, 0).x);
    float bias = texel * (1.0 + 2.0 * sqrt(1.0 - facing * facing) / max(facing, 0.2));
    float lit = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 offset = vec2(float(i % 2) - 0.5, float(i / 2) - 0.5) * texel;
        lit += texture(u_shadowMap, vec3(p.xy + offset, p.z - bias));
    }
    return mix(1.0, lit * 0.25, u_shadowStrength);
}

vec3 Fogged(vec3 rgb) {
    if (u_fogRange.x >= u_fogRange.y) return rgb;
    float fog = smoothstep(u_fogRange.x, u_fogRange.y, distance(v_world, u_cameraPosition));
    return mix(rgb, u_fogColor, fog);
}

void main() {
    vec4 albedo = texture(u_texture, v_uv) * v_color;
    if (u_unlit != 0) {
        o_color = vec4(Fogged(albedo.rgb), albedo.a);
        return;
    }
    vec3 n = normalize(gl_FrontFacing ? v_normal : -v_normal);
    float facing = max(dot(n, -u_lightDirection), 0.0);
    float sun = facing > 0.0 && v_emission.a > 0.5 ? Sunlight(facing) : 1.0;
    vec3 rgb = albedo.rgb * (u_ambient + u_lightColor * facing * sun) + v_emission.rgb;
    o_color = vec4(Fogged(rgb), albedo.a);
}
