// The hint marker on a quad one stone across, lying on the board where the hint would play: a
// dashed ring at the stone's rim and a dot in its middle, filled with _Color (the player's) and
// outlined in a dark or light ink (whichever stands off the colour), so it reads on wood and on any
// territory, and cannot be taken for a stone or the refused-move mark. Edges come from the shape's
// distance and its screen derivative: smooth at any zoom.
#include "Include/SurfaceVertex.glsl"

#ifdef FRAGMENT
uniform vec4 _Color;
in vec2 uv;
out vec4 fragColor;

const float RingRadius = 0.80;   // of the quad's half width (1 = the stone's rim)
const float RingHalfWidth = 0.08;
const float Dashes = 10.0;
const float DotRadius = 0.20;
const float OutlineWidth = 0.07;

#include "Include/MarkInk.glsl"

void main() {
    vec2 p = uv * 2.0 - 1.0;
    float r = length(p);
    float ring = abs(r - RingRadius) - RingHalfWidth;
    // Along the ring: negative inside a dash, in the quad's units.
    float turn = atan(p.y, p.x) * Dashes / 6.2831853;
    float along = (abs(fract(turn) - 0.5) - 0.27) * RingRadius * 6.2831853 / Dashes;
    float shape = min(max(ring, along), r - DotRadius);
    float aa = max(fwidth(shape), 1e-4);
    float body = 1.0 - smoothstep(-aa, aa, shape);
    float outline = 1.0 - smoothstep(-aa, aa, shape - OutlineWidth);
    vec3 ink = InkOff(_Color.rgb);
    fragColor = vec4(mix(ink, _Color.rgb, body), outline * 0.95);
}
#endif
