// Tree light: the dry land of the isles and the object light in one
// program, for tree sprites while object lighting is on. The colour first
// dries as the dry shader has it (the nearest isle's dryness or the global
// one, green to straw, other colours to dust, blue water kept), then takes
// the sun side, the rim and the lamps as the object light has them.
//
// Uniforms: those of dry.frag (dry, isl[9], idry[9], n_isl) and of
// object_light.frag (u_level, u_sun, u_sun_dir, u_sun_color, u_n_lamps,
// u_lamps[8], u_lamp_color, u_texture_size).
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
uniform float dry;
uniform vec4 isl[9];
uniform float idry[9];
uniform int n_isl;
out vec4 frag_color;


vec3 dried(vec3 c) {
    float d = dry;
    if (n_isl > 0) {
        float best = 1e30;
        float pick = 0.0;
        for (int i = 0; i < 9; ++i) {
            if (i >= n_isl) break;
            float dist = length((v_world - isl[i].xy) / max(isl[i].zw, vec2(1e-4)));
            if (dist < best) {
                best = dist;
                pick = idry[i];
            }
        }
        d = max(dry, pick);
    }
    float l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    float green = clamp((c.g - max(c.r, c.b)) * 3.0, 0.0, 1.0);
    vec3 straw = vec3(1.16 * l + 0.10, 0.98 * l + 0.06, 0.60 * l + 0.02);
    vec3 dust = mix(c, vec3(1.08 * l + 0.08, 0.96 * l + 0.05, 0.78 * l + 0.03), 0.45);
    float water = clamp((c.b - max(c.r, 0.9 * c.g)) * 6.0, 0.0, 1.0);
    return mix(c, mix(dust, straw, green), d * (1.0 - water));
}

void main() {
    vec4 c = tex_color(u_texture, v_uv);
    if (c.a <= 0.0) discard;
    vec3 rgb = dried(c.rgb * v_color.rgb);
    if (u_level >= 1 && u_sun > 0.0) {
        vec2 texel = 1.0 / max(u_texture_size, vec2(1.0));
        vec2 lo = min(v_uv_rect.xy, v_uv_rect.zw), hi = max(v_uv_rect.xy, v_uv_rect.zw);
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
    frag_color = vec4(rgb, c.a * v_color.a);
}
