// Test program for every uniform kind: the output is built from all of them,
// so a value that does not arrive shows as a wrong pixel.
in vec2 v_uv;
in vec2 v_world;
uniform sampler2D u_texture;
uniform sampler2D u_mask;
uniform int u_pick;
uniform float u_gain[3];
uniform vec4 u_cols[2];
uniform vec2 u_off;
uniform vec3 u_add;
uniform vec4 u_scale;
uniform vec2 u_pair[2];
uniform vec3 u_trip[2];
out vec4 frag_color;
void main() {
    float m = texture(u_mask, vec2(0.5)).r;
    vec3 c = (u_cols[u_pick].rgb * u_gain[2] * m + u_add) * u_scale.rgb * u_scale.a;
    // The second entries of the vec2 and vec3 arrays, so a short upload shows.
    c += vec3(u_pair[1].y, u_trip[1].z, 0.0);
    // Left of world x = u_off.x shows the sprite texture instead.
    if (v_world.x < u_off.x) c = texture(u_texture, v_uv).rgb;
    frag_color = vec4(c, 1.0);
}
