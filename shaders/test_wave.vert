// Test vertex stage: moves everything u_shift canvas pixels to the right.
in vec2 a_pos;
in vec2 a_uv;
in vec4 a_color;
uniform vec4 u_proj;
uniform float u_shift;
out vec2 v_uv;
out vec4 v_color;
void main() {
    gl_Position = vec4((a_pos + vec2(u_shift, 0.0)) * u_proj.xy + u_proj.zw, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
}
