#pragma once
// Shader sources of the renderer. Colours are worked in display space (no sRGB conversion),
// which is what the designers pick colours in.

#include <string>

namespace eng::shaders {

// Lit and unlit surfaces. Attributes: 0 position, 1 normal, 2 UV.
inline constexpr const char* kSurfaceVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform mat4 u_light_view_projection;
uniform vec3 u_eye;
uniform float u_two_sided;  // > 0: back faces are drawn too
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
#if defined(LIT) && !defined(SPECULAR)
uniform vec3 u_light_direction;
// Matte surfaces are lit per vertex: the sun's diffuse term on the side drawn, and the normal's
// height for the sky light. Diffuse light changes slowly across a triangle, and software
// renderers pay for every instruction of every pixel; a highlight does not interpolate, so shiny
// surfaces keep the per-pixel normal.
out vec2 v_shade;
#endif
#ifdef SHADOW
// The sun's view is orthographic, an affine map, so its coordinates interpolate exactly across
// a triangle: worked out per vertex, not per pixel. The lookup is offset along the normal by
// about a shadow-map texel, towards the side drawn, so flat ground does not shadow itself.
out vec3 v_light;
#endif
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    // Scale is per axis with no shear, so the inverse-transpose is the model matrix with each
    // axis divided by its squared length; normalising afterwards keeps only the direction.
    mat3 m = mat3(u_model);
    vec3 inv_sq = vec3(1.0 / dot(m[0], m[0]), 1.0 / dot(m[1], m[1]), 1.0 / dot(m[2], m[2]));
    v_normal = m * (a_normal * inv_sq);
    v_uv = a_uv;
#if defined(LIT) && !defined(SPECULAR) || defined(SHADOW)
    vec3 n = normalize(v_normal);
    // The side drawn: the front where back faces are culled, else the side the eye is on, which
    // is the triangle's own on flat sheets (it may differ only at a curved one's outline). Chosen
    // here rather than per pixel by gl_FrontFacing, which would carry both sides' values.
    float side = u_two_sided > 0.0 && dot(n, u_eye - world.xyz) < 0.0 ? -1.0 : 1.0;
#endif
#if defined(LIT) && !defined(SPECULAR)
    v_shade = vec2(max(dot(n, -u_light_direction) * side, 0.0), n.y * side);
#endif
#ifdef SHADOW
    v_light = (u_light_view_projection * world).xyz +
              mat3(u_light_view_projection) * (n * (0.03 * side));
#endif
    gl_Position = u_view_projection * world;
}
)";

// Built in variants by the features a draw needs (GlSurfacePrograms): software renderers run
// every instruction of a shader for every pixel, whatever a uniform would have skipped, so a
// surface with no highlight, no shadow or no texture is drawn by a variant without that code.
// The full variant (all of them defined) draws any surface as its own would, but for matte
// curved ones, which the others light per vertex (within a few levels of per pixel).
//   LIT       sun, ambient and fog (else colour x texture as it is); per vertex without SPECULAR
//   TEXTURED  samples u_texture (else white)
//   WORLD_UV  u_world_uv > 0 may lay the texture from world position
//   SPECULAR  the sun's highlight, u_specular strong
//   SHADOW    the shadow map's tap, u_shadow_strength deep
inline constexpr const char* kSurfaceFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
#if defined(LIT) && !defined(SPECULAR)
in vec2 v_shade;  // see the vertex shader
#endif
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform vec3 u_eye;
uniform vec3 u_light_direction;   // the way light travels
uniform vec3 u_light_color;       // colour x intensity
uniform vec3 u_ambient;
uniform float u_specular;
uniform float u_shadow_strength;  // 0 when this surface takes no shadow
uniform sampler2DShadow u_shadow_map;
uniform vec4 u_fog;               // rgb colour, a = 1 / (distance at which fog is full)^2
uniform float u_world_uv;         // > 0: texture repeats per metre from world position
out vec4 o_color;

#ifdef SHADOW
in vec3 v_light;
float sun_visibility() {
    vec3 c = v_light * 0.5 + 0.5;
    // One comparison tap: the map's linear filter blends the four nearest texels' results, a
    // soft enough edge at a quarter of the cost of four taps on software renderers. No test for
    // points outside the map: beyond its sides the lookup clamps to its edge texels, a border no
    // caster is drawn into, and a depth beyond its far plane is clamped to the plane; either way
    // the point comes out lit, as before, without six comparisons on every pixel.
    return texture(u_shadow_map, vec3(c.xy, c.z - 0.0015));
}
#endif

vec2 surface_uv() {
#ifdef WORLD_UV
    if (u_world_uv <= 0.0) return v_uv;
    vec3 a = abs(v_normal);
    vec2 p = a.y >= a.x && a.y >= a.z ? v_world.xz : (a.x >= a.z ? v_world.zy : v_world.xy);
    return p * u_world_uv;
#else
    return v_uv;
#endif
}

void main() {
#ifdef TEXTURED
    vec4 base = u_color * texture(u_texture, surface_uv());
#else
    vec4 base = u_color;
#endif
#ifndef LIT
    o_color = base;
#else
#ifdef SPECULAR
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 to_light = -u_light_direction;
    float diffuse = max(dot(n, to_light), 0.0);
    float height = n.y;
#else
    float diffuse = v_shade.x;
    float height = v_shade.y;
#endif
#ifdef SHADOW
    float visible = u_shadow_strength > 0.0 && diffuse > 0.0 ? sun_visibility() : 1.0;
    float sun = mix(1.0, visible, u_shadow_strength);
#else
    float sun = 1.0;
#endif
    // Sky light from above, a little from the ground below.
    vec3 ambient = u_ambient * (0.8 + 0.2 * height);
    vec3 lit = base.rgb * (ambient + u_light_color * diffuse * sun);
    vec3 to_eye = u_eye - v_world;
#ifdef SPECULAR
    vec3 view = normalize(to_eye);
    vec3 half_way = normalize(view + to_light);
    float highlight = u_specular * pow(max(dot(n, half_way), 0.0), 40.0) * sun * step(0.0, diffuse);
    lit += u_light_color * highlight;
#endif
    // Fog grows with the square of the distance: the squared length spares a square root.
    float fog = min(dot(to_eye, to_eye) * u_fog.a, 1.0);
    lit = mix(lit, u_fog.rgb, fog);
    o_color = vec4(lit, base.a);
#endif
}
)";

// Depth only, into the sun's shadow map.
inline constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_view_projection;
void main() { gl_Position = u_view_projection * u_model * vec4(a_position, 1.0); }
)";

// The empty main is needed because an ES 3.0 program links only with both a vertex and a fragment
// shader; the rasteriser writes the depth by itself.
inline constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// The textured sky: one triangle over the screen; each pixel looks up its view direction (the
// plain sky is the dome below, which spares the pixels that work).
inline constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 u_inverse_view_projection;
out vec3 v_direction;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // The view ray through each corner; it interpolates linearly across the screen, so the
    // pixels only normalise it.
    vec4 a = u_inverse_view_projection * vec4(p, -1.0, 1.0);
    vec4 b = u_inverse_view_projection * vec4(p, 1.0, 1.0);
    v_direction = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 v_direction;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform vec3 u_sun_direction;  // towards the sun
uniform vec3 u_sun_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    vec3 d = normalize(v_direction);
    // One power for either half: software renderers would work out both sides of a choice.
    bool up = d.y >= 0.0;
    vec3 c = mix(u_horizon, up ? u_top : u_bottom, pow(abs(d.y), up ? 0.55 : 0.45));
#ifdef SKY_TEXTURED
    // A variant of its own: software renderers run both sides of a branch, and the angles cost
    // more than the rest of the sky together.
    if (d.y > 0.0) {
        vec2 uv = vec2(atan(d.x, d.z) / 6.2831853 + 0.5, asin(d.y) / 1.5707963);
        vec4 t = texture(u_texture, uv);
        c = mix(c, t.rgb, t.a);
    }
#endif
    float sun = max(dot(d, u_sun_direction), 0.0);
    c += u_sun_color * (pow(sun, 600.0) * 0.9 + pow(sun, 12.0) * 0.12);
    o_color = vec4(c, 1.0);
}
)";

// The untextured sky as a dome of directions around the eye, coloured per vertex: its gradient
// and the sun's glow change slowly across the screen, so a software renderer's pixels only copy
// the interpolated colour instead of working out powers each (the full-screen sky above cost more
// than the whole course). Rings crowd towards the horizon, where the gradient is steepest.
inline constexpr const char* kSkyDomeVertex = R"(#version 300 es
layout(location = 0) in vec3 a_direction;
uniform mat4 u_view_projection;
uniform vec3 u_eye;
uniform float u_radius;  // between the camera's clip planes
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform vec3 u_sun_direction;  // towards the sun
uniform vec3 u_sun_color;
out vec3 v_color;
void main() {
    vec3 d = a_direction;
    bool up = d.y >= 0.0;
    vec3 c = mix(u_horizon, up ? u_top : u_bottom, pow(abs(d.y), up ? 0.55 : 0.45));
    c += u_sun_color * (pow(max(dot(d, u_sun_direction), 0.0), 12.0) * 0.12);
    v_color = c;
    // At the far plane, behind everything the depth test has kept.
    gl_Position = (u_view_projection * vec4(u_eye + d * u_radius, 1.0)).xyww;
}
)";

inline constexpr const char* kSkyDomeFragment = R"(#version 300 es
precision mediump float;
in vec3 v_color;
out vec4 o_color;
void main() { o_color = vec4(v_color, 1.0); }
)";

// The sun's disc, too small and sharp for the dome's vertices: a square around the sun's
// direction, added over the dome per pixel.
inline constexpr const char* kSunDiscVertex = R"(#version 300 es
uniform mat4 u_view_projection;
uniform vec3 u_eye;
uniform float u_radius;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_right;  // both across the sun's direction, as long as the square's half side
uniform vec3 u_sun_up;
out vec3 v_direction;
void main() {
    vec2 p = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    v_direction = u_sun_direction + p.x * u_sun_right + p.y * u_sun_up;
    gl_Position = (u_view_projection * vec4(u_eye + v_direction * u_radius, 1.0)).xyww;
}
)";

inline constexpr const char* kSunDiscFragment = R"(#version 300 es
precision highp float;
in vec3 v_direction;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
out vec4 o_color;
void main() {
    float sun = max(dot(normalize(v_direction), u_sun_direction), 0.0);
    o_color = vec4(u_sun_color * (pow(sun, 600.0) * 0.9), 1.0);
}
)";

// Trails and the interface: positions already in clip space or screen pixels through
// u_projection, a colour per vertex, a texture (white when none). u_alpha_only treats the
// texture as coverage (text).
inline constexpr const char* kColorVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_projection;
out vec4 v_color;
out vec2 v_uv;
void main() {
    v_color = a_color;
    v_uv = a_uv;
    gl_Position = u_projection * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kColorFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D u_texture;
uniform int u_alpha_only;
out vec4 o_color;
void main() {
#ifdef SOLID
    o_color = v_color;  // the variant for untextured quads and trails: no texture to read
#else
    vec4 t = texture(u_texture, v_uv);
    o_color = u_alpha_only != 0 ? vec4(v_color.rgb, v_color.a * t.r) : v_color * t;
#endif
}
)";

// `source` with `#define name` after its #version line, for a variant of a shader.
inline std::string with_define(const char* source, const char* name) {
    std::string s = source;
    // GLSL wants #version before anything else, so the define goes in just after that line's
    // newline: "#version 300 es" ends at index 15 and the insert is at 16. The npos test matters
    // because npos + 1 wraps to 0, in front of #version.
    const size_t line_end = s.find('\n');
    return s.insert(line_end == std::string::npos ? s.size() : line_end + 1,
                    std::string("#define ") + name + "\n");
}

}  // namespace eng::shaders
