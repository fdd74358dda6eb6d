// The isles' map, for the big map panel and the round minimap: the land of
// each isle dries by its health, the sea moves (crests, shore foam, glints)
// and cloud shadows drift over everything. One map pixel is one output
// pixel's worth of colour, sampled at its centre, so the picture stays crisp.
//
// Uniforms:
//   sampler2D u_texture    the map image
//   sampler2D u_mask       r: isle id / 255, g: water class, b: shore distance * 8 / 255
//   float u_health[9]      land health 0..100 of isle ids 1..9
//   vec4  u_region         the part of the map shown: x, y, width, height as fractions
//   float u_round_mask     above 0.5: cut to the circle inscribed in the output
//   vec2  u_tex_px         the map image's size in pixels
//   vec2  u_out_px         the output's size in pixels
//   float u_t              seconds
// An unset region (all 0) shows the whole map.
in vec2 v_uv;
in vec4 v_color;
in vec4 v_uv_rect;
uniform sampler2D u_texture;
uniform sampler2D u_mask;
uniform float u_health[9];
uniform vec4 u_region;
uniform float u_round_mask;
uniform vec2 u_tex_px;
uniform vec2 u_out_px;
uniform float u_t;
out vec4 frag_color;

float hash(vec2 p) { return fract(sin(p.x * 127.1 + p.y * 311.7) * 43758.5453); }

float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 w = f * f * (3.0 - 2.0 * f);
    float a = hash(i);
    float b = hash(i + vec2(1.0, 0.0));
    float c = hash(i + vec2(0.0, 1.0));
    float d = hash(i + vec2(1.0, 1.0));
    return mix(mix(a, b, w.x), mix(c, d, w.x), w.y);
}

void main() {
    // Position across the output 0..1, whatever part of the texture the request took.
    vec2 span = v_uv_rect.zw - v_uv_rect.xy;
    vec2 uv01 = vec2(0.5);
    if (abs(span.x) > 0.0 && abs(span.y) > 0.0) uv01 = (v_uv - v_uv_rect.xy) / span;
    vec2 outp = max(u_out_px, vec2(1.0));
    if (u_round_mask > 0.5) {
        vec2 pc = floor(uv01 * outp) + 0.5 - outp / 2.0;
        if (length(pc) > outp.x / 2.0 - 0.5) discard;
    }
    vec4 reg = u_region;
    if (reg.z <= 0.0 || reg.w <= 0.0) reg = vec4(0.0, 0.0, 1.0, 1.0);
    vec2 texp = max(u_tex_px, vec2(1.0));
    vec2 uv = reg.xy + uv01 * reg.zw;
    vec2 tp = floor(uv * texp);
    vec2 suv = (tp + 0.5) / texp;
    vec3 col = texture(u_texture, suv).rgb;
    vec4 m = texture(u_mask, suv);
    int id = int(floor(m.r * 255.0 + 0.5));
    float d = m.b * 255.0 / 8.0;
    float t = u_t;

    if (id >= 1 && id <= 9) {
        float h = 100.0;
        for (int k = 0; k < 9; ++k)
            if (k == id - 1) h = u_health[k];
        float dry = clamp(1.0 - h / 100.0, 0.0, 1.0);
        float l = 0.3 * col.r + 0.59 * col.g + 0.11 * col.b;
        vec3 parched = vec3(1.2 * l, 0.98 * l, 0.7 * l);
        float green = clamp((col.g - max(col.r, col.b)) * 4.0, 0.0, 1.0);
        col = mix(col, parched, dry * (0.3 + 0.6 * green));
    }
    if (m.g > 0.9) {
        float w = sin(tp.x * 0.45 + tp.y * 1.7 - t * 1.6 + noise(tp * 0.08) * 6.0);
        if (w >= 0.965 && d >= 3.0) col = mix(col, col * 1.22 + 0.04, 0.65);
        if (d <= 1.5) {
            float s = 0.5 + 0.5 * sin(t * 2.2 + tp.x * 0.35 + tp.y * 0.2);
            col = mix(col, vec3(0.92, 0.97, 0.93), 0.35 * s);
        }
        if (hash(tp + floor(t * 4.0)) >= 0.9975 && d >= 4.0) col = mix(col, vec3(1.0), 0.85);
    } else if (m.g > 0.4) {
        if (hash(tp + floor(t * 3.0)) >= 0.985) col = mix(col, vec3(1.0), 0.7);
    }
    float cl = noise(tp / 46.0 + vec2(0.025 * t, 0.012 * t)) * 0.65 + noise(tp / 19.0 - vec2(0.04 * t, 0.0)) * 0.35;
    if (cl >= 0.62) col *= 0.88;
    frag_color = vec4(clamp(col, 0.0, 1.0) * v_color.rgb, v_color.a);
}
