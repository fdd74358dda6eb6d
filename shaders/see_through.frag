// See-through: an occluder (a house front, a crown) opens around the player
// while the player stands behind it, and the player's veil (its silhouette
// drawn over the occluder) shows where the player is.
//
// Uniforms:
//   int   u_mode     0 the occluder: fades around u_center; 1 the veil:
//                    the sprite's silhouette in the request's colour
//   vec2  u_center   world point to open around (the player's body)
//   float u_radius   radius of the opening in world pixels
//   float u_amount   0..1, how far the opening has faded in (0: solid)
// The request's colour modulates the result.
in vec2 v_uv;
in vec4 v_color;
in vec2 v_world;
uniform sampler2D u_texture;
uniform int u_mode;
uniform vec2 u_center;
uniform float u_radius;
uniform float u_amount;
out vec4 frag_color;

void main() {
    vec4 c = tex_color(u_texture, v_uv);
    if (u_mode == 1) {
        if (c.a < 0.5) discard;
        frag_color = v_color;
        return;
    }
    vec2 d = floor(v_world) - u_center;
    d.y *= 1.25;   // a little taller than wide, like the body behind it
    float r = max(u_radius, 1.0);
    float hole = 1.0 - smoothstep(r * 0.55, r, length(d));
    // The edge of the opening steps in quarters, keeping the pixel look.
    hole = floor(hole * 4.0 + 0.5) / 4.0;
    float keep = 1.0 - 0.78 * hole * clamp(u_amount, 0.0, 1.0);
    frag_color = vec4(c.rgb, c.a * keep) * v_color;
}
