// Flat shadows: every shadow sprite and polygon is drawn with this program
// into the shadow group, which is composed once at the group's alpha (0.5),
// so shadows that overlap never darken twice.
//
// A sprite becomes its silhouette (texels of alpha 0.5 and above) in the
// request's colour; a shape (polygon, ellipse) fills in that colour.
// Uniforms:
//   float u_soft   0: hard pixel edges; 1: the texels' own alpha is kept
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_soft;
out vec4 frag_color;

void main() {
    float a = tex_color(u_texture, v_uv).a;
    a = mix(step(0.5, a), a, clamp(u_soft, 0.0, 1.0));
    if (a <= 0.0) discard;
    frag_color = vec4(v_color.rgb, v_color.a * a);
}
