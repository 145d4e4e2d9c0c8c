// The player's mark on a stone, on a quad one stone across lying on the stone's top: a dot
// (_Shape 0), a ring (1), a cross (2) or a square (3), in an ink that stands off the stone's
// colour (_Color): dark on a light stone, light on a dark one. _Strength scales its opacity
// (fainter under a move number). Edges from the shape's distance and its screen derivative.
#include "Include/SurfaceVertex.glsl"

#ifdef FRAGMENT
uniform vec4 _Color;
uniform float _Shape;
uniform float _Strength;
in vec2 uv;
out vec4 fragColor;

const float Width = 0.085; // half the stroke, of the quad's half width (1 = the stone's rim)

#include "Include/MarkInk.glsl"

void main() {
    vec2 p = uv * 2.0 - 1.0;
    vec2 q = abs(p);
    float d;
    if (_Shape < 0.5) {
        d = length(p) - 0.24;
    } else if (_Shape < 1.5) {
        d = abs(length(p) - 0.46) - Width;
    } else if (_Shape < 2.5) {
        d = max(abs(q.x - q.y) * 0.70710678 - Width, max(q.x, q.y) - 0.44);
    } else {
        d = abs(max(q.x, q.y) - 0.38) - Width;
    }
    float aa = max(fwidth(d), 1e-4);
    float body = 1.0 - smoothstep(-aa, aa, d);
    vec3 ink = InkOff(_Color.rgb);
    fragColor = vec4(ink, body * 0.9 * _Strength);
}
#endif
