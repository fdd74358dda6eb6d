// Test effect: inverts the picture under the drawn shape by u_amount.
in vec2 v_screen_uv;
uniform sampler2D u_screen;
uniform float u_amount;
out vec4 frag_color;
void main() {
    vec3 s = texture(u_screen, v_screen_uv).rgb;
    frag_color = vec4(mix(s, vec3(1.0) - s, u_amount), 1.0);
}
