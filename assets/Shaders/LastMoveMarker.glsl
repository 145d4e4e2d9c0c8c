// The last-move marker on a quad one stone across, lying on the stone: a ring in an ink that
// stands off the stone's colour (_Color): dark on a light stone, light on a dark one, its radius
// and half stroke (_RingRadius, _RingHalfWidth) of the quad's half width (1 = the stone's rim):
// small in the middle, or near the rim round a move number. Edges come from the ring's distance
// and its screen derivative: smooth at any zoom.
#include "Include/SurfaceVertex.glsl"

#ifdef FRAGMENT
uniform vec4 _Color;
uniform float _RingRadius;
uniform float _RingHalfWidth;
in vec2 uv;
out vec4 fragColor;

#include "Include/MarkInk.glsl"

void main() {
    vec2 p = uv * 2.0 - 1.0;
    float ring = abs(length(p) - _RingRadius) - _RingHalfWidth;
    float aa = max(fwidth(ring), 1e-4);
    float body = 1.0 - smoothstep(-aa, aa, ring);
    vec3 ink = InkOff(_Color.rgb);
    fragColor = vec4(ink, body * 0.95);
}
#endif
