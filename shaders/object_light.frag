// Object light: trees and houses catch the sun on one side and the lamps at
// night. For sprites (usually from an atlas page): the side that faces the
// sun is lit and the far side shaded, and pixels on the sunny edge of the
// silhouette get a warm rim; at the higher level, lamps light what is near
// them in world space. Columns of sliced art take the lamps only.
//
// Uniforms (all 0 means no change to the sprite):
//   int   u_level      0 off, 1 sun side and rim, 2 also the lamps
//   float u_sun        0..1 sunlight strength (from the hour and clouds)
//   vec2  u_sun_dir    direction the light comes from, in screen terms
//                      ((-1, -0.5): from the upper left)
//   vec3  u_sun_color  colour of the sunlit side (black: a warm white)
//   int   u_n_lamps    how many of u_lamps are used (at most 8)
//   vec4  u_lamps[8]   world x, world y, radius in pixels, energy 0..1
//   vec3  u_lamp_color colour of lamp light (black: a warm orange)
//   vec2  u_texture_size  set by the painter
in vec2 v_uv;
in vec4 v_color;
in vec2 v_world;
in vec4 v_uv_rect;
uniform sampler2D u_texture;
uniform vec2 u_texture_size;
uniform int u_level;
uniform float u_sun;
uniform vec2 u_sun_dir;
uniform vec3 u_sun_color;
uniform int u_n_lamps;
uniform vec4 u_lamps[8];
uniform vec3 u_lamp_color;
out vec4 frag_color;

void main() {
    vec4 c = tex_color(u_texture, v_uv);
    if (c.a <= 0.0) discard;
    vec3 rgb = c.rgb;
    vec2 texel = 1.0 / max(u_texture_size, vec2(1.0));
    vec2 lo = min(v_uv_rect.xy, v_uv_rect.zw), hi = max(v_uv_rect.xy, v_uv_rect.zw);
    // A request 4 texels wide or less is a column of sliced art (a house, a
    // car cut into strips for the depth sort): its own rectangle is a strip
    // of a bigger picture, so a sun side and a rim worked out from it would
    // stripe the picture. Only the lamps, which light in world space, reach it.
    bool column = hi.x - lo.x <= 4.5 * texel.x;
    if (u_level >= 1 && u_sun > 0.0 && !column) {
        // Where in the sprite this pixel lies, -0.5 .. 0.5 on each axis.
        vec2 local = (v_uv - lo) / max(hi - lo, texel) - 0.5;
        vec2 dir = length(u_sun_dir) > 0.0 ? normalize(u_sun_dir) : vec2(-0.894, -0.447);
        float facing = clamp(dot(local, dir) * 2.0, -1.0, 1.0);
        vec3 sun_col = u_sun_color == vec3(0.0) ? vec3(1.0, 0.93, 0.78) : u_sun_color;
        // Lit side warmer and brighter, far side cooler and darker.
        vec3 lit = rgb * mix(vec3(1.0), sun_col * 1.18, max(facing, 0.0) * 0.5 * u_sun);
        vec3 shade = rgb * mix(vec3(1.0), vec3(0.78, 0.82, 0.95), max(-facing, 0.0) * 0.6 * u_sun);
        rgb = facing >= 0.0 ? lit : shade;
        // Rim: the neighbour toward the sun is empty (or outside the sprite).
        vec2 toward = v_uv + vec2(sign(dir.x) * texel.x, sign(dir.y) * texel.y) * vec2(step(0.3, abs(dir.x)), step(0.3, abs(dir.y)));
        bool outside = any(lessThan(toward, lo)) || any(greaterThan(toward, hi));
        float na = outside ? 0.0 : tex_color(u_texture, toward).a;
        if (na < 0.5) rgb = mix(rgb, sun_col, 0.45 * u_sun);
    }
    if (u_level >= 2 && u_n_lamps > 0) {
        vec3 lamp_col = u_lamp_color == vec3(0.0) ? vec3(1.0, 0.72, 0.38) : u_lamp_color;
        vec3 add = vec3(0.0);
        for (int i = 0; i < 8; ++i) {
            if (i >= u_n_lamps) break;
            vec4 l = u_lamps[i];
            float d = length(floor(v_world) - l.xy) / max(l.z, 1.0);
            float k = clamp(1.0 - d, 0.0, 1.0);
            // A few hard steps rather than a smooth falloff: pixel-art light.
            k = floor(k * 4.0 + 0.5) / 4.0;
            add += lamp_col * k * k * l.w;
        }
        rgb = rgb + rgb * add * 1.2;
    }
    frag_color = vec4(rgb, c.a) * v_color;
}
