// The refused-move marker on a quad one stone across: a ring at the stone's rim and a cross
// inside it, filled with _Color and outlined in a dark or light ink (whichever stands off the
// colour), so it reads on wood, on any territory and over stones. Edges come from the shape's
// distance and its screen derivative: smooth at any zoom.
#include "Include/SurfaceVertex.glsl"

#ifdef FRAGMENT
uniform vec4 _Color;
in vec2 uv;
out vec4 fragColor;

const float RingRadius = 0.82;   // of the quad's half width (1 = the stone's rim)
const float RingHalfWidth = 0.09;
const float CrossReach = 0.56;
const float CrossHalfWidth = 0.08;
const float OutlineWidth = 0.07;

#include "Include/MarkInk.glsl"

void main() {
    vec2 p = uv * 2.0 - 1.0;
    float r = length(p);
    float ring = abs(r - RingRadius) - RingHalfWidth;
    float diagonal = min(abs(p.x - p.y), abs(p.x + p.y)) * 0.70710678 - CrossHalfWidth;
    float cross = max(diagonal, r - CrossReach);
    float shape = min(ring, cross);
    float aa = max(fwidth(shape), 1e-4);
    float body = 1.0 - smoothstep(-aa, aa, shape);
    float outline = 1.0 - smoothstep(-aa, aa, shape - OutlineWidth);
    vec3 ink = InkOff(_Color.rgb);
    fragColor = vec4(mix(ink, _Color.rgb, body), outline * 0.95);
}
#endif
