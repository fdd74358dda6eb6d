// Whole-picture post-processing of the world by graphics level: drawn on a
// full-canvas rectangle (canvas layer 2) in the pass after the world, so
// u_screen is the world picture (see frame_renderer.hpp). Every effect is
// off at 0, and a level of 0 everywhere gives the picture back unchanged
// but for the brightness.
//
// Uniforms:
//   int   u_bloom    0..3  bright things glow (fire, lamps, sparkle, white walls)
//   int   u_sun      0/1   passing cloud shadows and patches of sun on the ground
//   int   u_rays     0/1   soft beams of light
//   int   u_blur     0..2  top and bottom of the screen go soft (a tiny model world)
//   int   u_grade    0/1   warmer light, cooler shade, richer colour
//   float u_bright   brightness in percent, 70..130 (0 counts as 100)
//   float u_time     seconds of the scene
//   float u_cloud    0..1 how cloudy (the weather's cloud amount)
//   float u_ray_k    0..1 strength of the beams (strongest morning and evening)
//   float u_warm     0..1 warmth of the hour's light for the grade
//   vec2  u_cam      world point at the canvas's top-left corner
//   float u_zoom     camera zoom (0 counts as 1)
//   vec2  u_canvas_size  set by the painter
// The result is opaque.
in vec2 v_pos;
in vec2 v_screen_uv;
uniform sampler2D u_screen;
uniform vec2 u_canvas_size;
uniform int u_bloom;
uniform int u_sun;
uniform int u_rays;
uniform int u_blur;
uniform int u_grade;
uniform float u_bright;
uniform float u_time;
uniform float u_cloud;
uniform float u_ray_k;
uniform float u_warm;
uniform vec2 u_cam;
uniform float u_zoom;
out vec4 frag_color;

float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = hash(i), b = hash(i + vec2(1.0, 0.0)), c = hash(i + vec2(0.0, 1.0)), d = hash(i + vec2(1.0, 1.0));
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}

vec3 sample_at(vec2 uv) { return texture(u_screen, clamp(uv, vec2(0.0005), vec2(0.9995))).rgb; }

void main() {
    vec2 px = 1.0 / max(u_canvas_size, vec2(1.0));
    vec2 uv = v_screen_uv;
    // The picture is stored top row first; v_pos counts canvas pixels from the top.
    vec2 q = v_pos * px;
    vec3 c = sample_at(uv);

    if (u_blur > 0) {
        float k = smoothstep(0.22, 0.5, abs(q.y - 0.5)) * float(u_blur) * 0.9;
        if (k > 0.0) {
            vec3 s = sample_at(uv + vec2(px.x, 0.0) * k) + sample_at(uv - vec2(px.x, 0.0) * k) +
                     sample_at(uv + vec2(0.0, px.y) * k) + sample_at(uv - vec2(0.0, px.y) * k);
            c = mix(c, s * 0.25, min(1.0, k));
        }
    }

    if (u_bloom > 0) {
        // A ring of taps, wider and fuller at each level, keeps only what is bright.
        int taps = 4 * u_bloom;
        float radius = 1.5 + 1.5 * float(u_bloom);
        vec3 glow = vec3(0.0);
        for (int i = 0; i < 12; ++i) {
            if (i >= taps) break;
            // Every other tap halfway in: an inner and an outer ring, no hollow halo.
            float a = 6.2831853 * (float(i) + 0.5) / float(taps);
            float r = mod(float(i), 2.0) < 1.0 ? radius : radius * 0.5;
            vec3 s = sample_at(uv + vec2(cos(a), sin(a)) * r * px);
            glow += s * smoothstep(0.72, 0.97, luma(s));
        }
        c += glow / float(taps) * (0.16 + 0.08 * float(u_bloom));
    }

    if (u_sun > 0) {
        // Cloud shadows drift over the world with the wind: fixed to the
        // ground, not to the screen.
        float z = u_zoom > 0.0 ? u_zoom : 1.0;
        vec2 w = floor(u_cam + v_pos / z);
        float n = noise(w / 90.0 + vec2(u_time * 0.02, u_time * 0.008));
        float cloud = smoothstep(0.45, 0.7, n) * (0.35 + 0.65 * clamp(u_cloud, 0.0, 1.0));
        float sunny = smoothstep(0.25, 0.1, n) * (1.0 - clamp(u_cloud, 0.0, 1.0));
        c *= 1.0 - 0.16 * cloud;
        c *= 1.0 + 0.06 * sunny;
    }

    if (u_rays > 0 && u_ray_k > 0.0) {
        float r = 0.0;
        for (int i = 0; i < 3; ++i) {
            float fi = float(i);
            r += 0.33 * smoothstep(0.55, 1.0, sin((q.x + 0.55 * q.y) * (6.0 + 3.0 * fi) + u_time * (0.12 + 0.05 * fi) + 1.7 * fi));
        }
        r *= (1.0 - q.y) * (1.0 - 0.6 * q.x);
        c += vec3(1.0, 0.86, 0.6) * r * 0.06 * clamp(u_ray_k, 0.0, 1.0);
    }

    if (u_grade > 0) {
        float l = luma(c);
        c = vec3(l) + (c - vec3(l)) * 1.12;                       // richer colour
        vec3 warm = mix(vec3(1.04, 1.0, 0.94), vec3(1.10, 0.98, 0.86), clamp(u_warm, 0.0, 1.0));
        c = mix(c * vec3(0.94, 0.98, 1.06), c * warm, smoothstep(0.2, 0.7, l));   // cool shade, warm light
    }

    float b = u_bright > 0.0 ? u_bright / 100.0 : 1.0;
    c *= b;
    frag_color = vec4(clamp(c, 0.0, 1.0), 1.0);
}
