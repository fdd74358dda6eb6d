// Dry land: the isles' ground and trees fade from green to straw and other
// land to dust as the land is harmed, isle by isle. Blue water keeps its
// colour. Used on the background picture and on every tree sprite.
//
// Uniforms:
//   float dry       the dryness of the whole group of isles, 0..1
//   vec4  isl[9]    isle ellipses: centre x, centre y, half-width, half-height (world pixels)
//   float idry[9]   each isle's own dryness, 0..1
//   int   n_isl     how many of the ellipses are in use
// The pixel's isle is the ellipse it lies nearest to (in ellipse units); the
// dryness used is the higher of the global one and that isle's.
in vec2 v_uv;
in vec4 v_color;
in vec2 v_world;
uniform sampler2D u_texture;
uniform float dry;
uniform vec4 isl[9];
uniform float idry[9];
uniform int n_isl;
out vec4 frag_color;

void main() {
    vec4 col = tex_color(u_texture, v_uv) * v_color;
    float d = dry;
    if (n_isl > 0) {
        float best = 1e30;
        float pick = 0.0;
        for (int i = 0; i < 9; ++i) {
            if (i >= n_isl) break;
            vec2 e = (v_world - isl[i].xy) / max(isl[i].zw, vec2(1e-4));
            float dist = length(e);
            if (dist < best) {
                best = dist;
                pick = idry[i];
            }
        }
        d = max(dry, pick);
    }
    vec3 c = col.rgb;
    float l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    float green = clamp((c.g - max(c.r, c.b)) * 3.0, 0.0, 1.0);
    vec3 straw = vec3(1.16 * l + 0.10, 0.98 * l + 0.06, 0.60 * l + 0.02);
    vec3 dust = mix(c, vec3(1.08 * l + 0.08, 0.96 * l + 0.05, 0.78 * l + 0.03), 0.45);
    float water = clamp((c.b - max(c.r, 0.9 * c.g)) * 6.0, 0.0, 1.0);
    vec3 target = mix(dust, straw, green);
    frag_color = vec4(mix(c, target, d * (1.0 - water)), col.a);
}
