// Water over the painted background: light moving on the surface, glints of
// the sun and the colour of the sky, only where the water mask says water.
// Drawn as the mask itself stretched over the world (texture_rect of the mask
// onto the world rectangle), so u_texture is the mask: red = water level.
//
// Uniforms (0 is a sound value for each):
//   float u_time    seconds of the scene
//   int   u_mode    0 open sea (isles), 1 harbour (city): calmer, finer
//   int   u_level   0 SIMPLE: moving light only; 1 DETAILED: glints and sky too
//   float u_light   the hour's light 0..1: glints and sky fade at night
//   vec3  u_sky     the sky colour the sea takes on (black: none)
// The request's colour modulates the result (its alpha fades the whole effect).
in vec2 v_uv;
in vec4 v_color;
in vec2 v_world;
uniform sampler2D u_texture;
uniform float u_time;
uniform int u_mode;
uniform int u_level;
uniform float u_light;
uniform vec3 u_sky;
out vec4 frag_color;

float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

void main() {
    float water = texture(u_texture, v_uv).r;
    if (water < 0.1) discard;
    // Whole world pixels, so the effect keeps the pixel grid of the art.
    vec2 p = floor(v_world);
    float calm = u_mode == 1 ? 0.55 : 1.0;
    float t = u_time;

    // Moving light: two crossing swells whose crests show as short bright dashes.
    float s1 = sin(p.x * 0.11 + p.y * 0.23 + t * 1.3 * calm);
    float s2 = sin(p.x * 0.07 - p.y * 0.31 - t * 0.9 * calm + 1.7);
    float crest = s1 * 0.6 + s2 * 0.4;
    float dash = step(0.5, fract(p.x / (u_mode == 1 ? 5.0 : 7.0) + floor(p.y / 3.0) * 0.37));
    float lite = step(0.82, crest) * dash;
    float dark = step(crest, -0.9) * 0.5;

    vec3 col = vec3(1.0);
    float a = lite * 0.22 * calm;
    vec3 add = vec3(0.0);
    float add_a = 0.0;
    if (u_level >= 1) {
        // Sky colour toward the open water, stronger by day.
        float sky_k = 0.16 * clamp(u_light, 0.0, 1.0) * smoothstep(0.1, 1.0, water);
        add = u_sky * sky_k;
        add_a = sky_k;
        // Glints: a few pixels on a coarse grid flash in turn while the sun is up.
        vec2 cell = floor(p / vec2(9.0, 5.0));
        float h = hash(cell + (u_mode == 1 ? 17.0 : 0.0));
        float phase = fract(t * (0.35 + 0.3 * h) + h * 7.0);
        vec2 spot = cell * vec2(9.0, 5.0) + floor(vec2(hash(cell + 3.1) * 8.0, hash(cell + 5.7) * 4.0));
        float on = (p == spot && phase < 0.12) ? 1.0 : 0.0;
        float glint = on * smoothstep(0.15, 0.6, u_light) * step(0.35, water);
        a = max(a, glint * 0.9);
        // Slow light bands drifting across the sea.
        float band = smoothstep(0.6, 1.0, sin(p.x * 0.021 + p.y * 0.05 - t * 0.4 * calm));
        a += band * 0.05 * u_light;
    }
    float shade = dark * 0.08;
    // Light pixels add white, shade pixels darken toward deep water, the sky tints.
    vec3 rgb = (col * a + vec3(0.05, 0.12, 0.2) * shade + add) / max(a + shade + add_a, 0.0001);
    float alpha = clamp(a + shade + add_a, 0.0, 1.0) * water;
    frag_color = vec4(rgb, alpha) * v_color;
}
