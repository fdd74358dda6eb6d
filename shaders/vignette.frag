// Darker screen corners: drawn on a 640 x 360 rectangle in canvas pixels.
//
// Uniforms:
//   float u_strength  0..1, the darkness at the corners (lerp(0.24, 0.5, light))
//   int   u_level     the vignette setting: 0 draws nothing
//   vec2  u_canvas_size  set by the painter
// The request's colour is the shade's colour (ink); its alpha scales it.
in vec4 v_color;
in vec2 v_pos;
uniform float u_strength;
uniform int u_level;
uniform vec2 u_canvas_size;
out vec4 frag_color;

void main() {
    if (u_level <= 0) discard;
    // 0 in the middle, 1 in the corners, about 0.7 in the middle of each edge.
    vec2 q = v_pos / max(u_canvas_size, vec2(1.0)) - 0.5;
    float d = length(q) * 1.41421;
    float a = u_strength * smoothstep(0.5, 1.0, d);
    frag_color = vec4(v_color.rgb, a * v_color.a);
}
