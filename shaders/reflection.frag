// Reflections in the water: a sprite drawn mirrored (flip_v) with its top at
// the waterline. The picture wavers sideways by whole pixels along the
// water, stays inside its own sprite (atlas neighbours never show), fades
// with depth below the waterline and takes on the water's tint.
//
// Uniforms:
//   float u_time   seconds of the scene
//   vec3  u_tint   the water colour mixed in (black: the picture's own colours)
//   vec2  u_texture_size  set by the painter
// The request's colour modulates the result: its alpha is the reflection's
// strength (about 0.4 looks like still water).
in vec2 v_uv;
in vec4 v_color;
in vec2 v_world;
in vec4 v_uv_rect;
uniform sampler2D u_texture;
uniform vec2 u_texture_size;
uniform float u_time;
uniform vec3 u_tint;
out vec4 frag_color;

void main() {
    vec2 texel = 1.0 / max(u_texture_size, vec2(1.0));
    float row = floor(v_world.y);
    // One pixel left or right, changing row by row and slowly in time.
    float shift = floor(sin(row * 0.9 + u_time * 2.6) * 1.2 + 0.5);
    vec2 uv = v_uv + vec2(shift * texel.x, 0.0);
    // Keep every sample inside the sprite's own rectangle.
    vec2 lo = min(v_uv_rect.xy, v_uv_rect.zw) + texel * 0.5;
    vec2 hi = max(v_uv_rect.xy, v_uv_rect.zw) - texel * 0.5;
    uv = clamp(uv, lo, hi);
    vec4 c = tex_color(u_texture, uv);
    // Depth below the waterline: 0 at the quad's top (the sprite's bottom, mirrored), 1 at its end.
    float span = max(abs(v_uv_rect.w - v_uv_rect.y), texel.y);
    float depth = clamp((max(v_uv_rect.y, v_uv_rect.w) - v_uv.y) / span, 0.0, 1.0);
    float fade = 1.0 - depth * depth;
    // Every other row a little darker: the ripples of the surface.
    float ripple = mod(row, 2.0) < 1.0 ? 1.0 : 0.85;
    float tint_k = (u_tint == vec3(0.0)) ? 0.0 : 0.35;
    vec3 rgb = mix(c.rgb, u_tint, tint_k) * ripple;
    frag_color = vec4(rgb, c.a * fade) * v_color;
}
