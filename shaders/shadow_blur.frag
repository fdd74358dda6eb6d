// Soft shadow edges: the composite program of the shadow group at the higher
// shadow levels. It reads the group's picture (premultiplied alpha) and
// writes it blurred by a small cross of samples, still premultiplied.
//
// Uniforms:
//   float u_radius   blur radius in pixels of the group picture (0: none)
//   vec2  u_texture_size  set by the painter
// The request's colour (premultiplied by the painter) scales the result.
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec2 u_texture_size;
uniform float u_radius;
out vec4 frag_color;

void main() {
    vec2 d = max(u_radius, 0.0) / max(u_texture_size, vec2(1.0));
    vec4 c = texture(u_texture, v_uv) * 0.36;
    c += texture(u_texture, v_uv + vec2(d.x, 0.0)) * 0.16;
    c += texture(u_texture, v_uv - vec2(d.x, 0.0)) * 0.16;
    c += texture(u_texture, v_uv + vec2(0.0, d.y)) * 0.16;
    c += texture(u_texture, v_uv - vec2(0.0, d.y)) * 0.16;
    frag_color = c * v_color;
}
