// The film picture: drawn on a full-canvas rectangle on canvas layer 97 in
// the film pass, whose u_screen is the picture drawn under it, mipmapped.
// A tilted-plane perspective, depth of field around a focus line, a warm
// evening grade, drifting light rays, vignette and grain, and a soft cool
// blur behind cards (bokeh). Five samples per pixel at one mipmap level.
//
// Uniforms (all floats; the film player sets them every frame):
//   tilt     slant of the ground plane          yaw      sideways shift of the slant
//   dof      depth of field strength            bokeh    0..1 blur and cooling behind cards
//   focus_y  the sharp line, 0 top .. 1 bottom  grade    0..1 the warm evening grade
//   t        seconds since the film began       bar      share of the height under each letterbox bar
//   rays     strength of the light rays
// The result is opaque.
in vec2 v_screen_uv;
uniform sampler2D u_screen;
uniform vec2 u_canvas_size;
uniform float tilt;
uniform float yaw;
uniform float dof;
uniform float bokeh;
uniform float focus_y;
uniform float grade;
uniform float t;
uniform float bar;
uniform float rays;
out vec4 frag_color;

vec3 tap(vec2 p, float lod) {
    return textureLod(u_screen, clamp(p, vec2(0.0005), vec2(0.9995)), lod).rgb;
}

void main() {
    vec2 uv = v_screen_uv;
    float u = uv.x;
    float v = uv.y;
    float bh = clamp(bar, 0.0, 0.45);
    float y = clamp((v - bh) / (1.0 - 2.0 * bh), 0.0, 1.0);
    // The ground as a plane seen at a slant.
    float lean = tilt * (1.0 - 0.82 * bokeh);
    float sx = 0.5 + (u - 0.5) * (1.0 - lean * y) + yaw * lean * 0.5 * y;
    float ys = y >= 0.999 ? y : y + 1.1 * lean * y * (1.0 - y);
    float sv = bh + clamp(ys, 0.0, 1.0) * (1.0 - 2.0 * bh);
    vec2 src = vec2(sx, sv);
    // Depth of field as a mipmap level.
    float lod = dof * smoothstep(0.16, 0.55, abs(y - focus_y)) * (1.5 - 1.1 * bokeh) + 0.7 * bokeh;
    // Five taps, spread with the blur.
    vec2 px = (1.0 + 1.5 * lod) / max(u_canvas_size, vec2(1.0));
    vec3 col = 0.4 * tap(src, lod)
             + 0.15 * (tap(src + vec2(-px.x, 0.0), lod) + tap(src + vec2(px.x, 0.0), lod)
                     + tap(src + vec2(0.0, -px.y), lod) + tap(src + vec2(0.0, px.y), lod));
    // Saturation about the luma.
    float l = dot(col, vec3(0.299, 0.587, 0.114));
    col = l + (col - l) * (1.04 - 0.22 * bokeh);
    // Contrast.
    col = (col - 0.5) * 1.06 + 0.5;
    // Warm grade.
    col = mix(col, col * vec3(1.10, 0.97, 0.84), 0.7 * grade);
    // Shadow tint.
    col += vec3(0.02, 0.015, 0.03) * (1.0 - l);
    // Light rays from the top left, drifting slowly.
    float rs = 0.0;
    for (int i = 0; i < 3; ++i) {
        float fi = float(i);
        rs += 0.33 * smoothstep(0.55, 1.0, sin((u + 0.55 * v) * (6.0 + 3.0 * fi) + t * (0.12 + 0.05 * fi) + 1.7 * fi));
    }
    rs *= (1.0 - y) * (1.0 - 0.6 * u);
    col += vec3(1.0, 0.86, 0.6) * rs * 0.045 * rays * (1.0 - bokeh);
    // Vignette.
    col *= 1.0 - 0.42 * smoothstep(0.38, 0.86, 1.15 * distance(uv, vec2(0.5)));
    // Grain.
    vec2 gp = uv * 731.0 + fract(7.0 * t);
    float h = fract(sin(dot(gp, vec2(12.9898, 78.233))) * 43758.5453);
    col += (h - 0.5) * 0.011 * (1.0 - bokeh);
    // Cards cool the picture.
    col = mix(col, col * vec3(0.70, 0.73, 0.76), bokeh);
    // Opaque.
    frag_color = vec4(clamp(col, 0.0, 1.0), 1.0);
}
