// The grid overlay: _BoardSize lines per side over the board's unit square (the integer logical
// positions 0 .. n - 1) and the star points _StarEdgeOffset lines in from the edges (see
// StarDistance). Line width is set in screen pixels through screen-space derivatives, so
// lines stay crisp at any window size; the overlay is drawn alpha-blended over the surface.
#include "Include/SurfaceVertex.glsl"

#ifdef FRAGMENT
uniform float _BoardSize;
uniform float _StarEdgeOffset;
in vec2 uv;
out vec4 fragColor;

const vec3 Ink = vec3(0.12, 0.09, 0.06);
const float LineWidthPixels = 1.4;
const float StarRadius = 0.15; // in line spacings

// Distances from v to the nearest edge star line and to the centre line on one axis (large
// when there is none).
vec2 StarDistances(float v, float span) {
    float e = _StarEdgeOffset;
    float edge = e > span * 0.5 ? 1e6 : min(abs(v - e), abs(v - (span - e)));
    float centre = mod(span, 2.0) < 0.5 ? abs(v - span * 0.5) : 1e6; // odd line count
    return vec2(edge, centre);
}

// The star points: the four corner points, the centre of an odd board, and on boards of 13 lines
// or more the points half way along each side.
float StarDistance(vec2 logical, float span) {
    vec2 x = StarDistances(logical.x, span);
    vec2 y = StarDistances(logical.y, span);
    float d = length(vec2(x.x, y.x));
    d = min(d, length(vec2(x.y, y.y)));
    if (span >= 12.0) d = min(d, min(length(vec2(x.x, y.y)), length(vec2(x.y, y.x))));
    return d;
}

void main() {
    float span = max(_BoardSize, 2.0) - 1.0;
    vec2 logical = uv * span;
    vec2 pixel = max(fwidth(logical), vec2(1e-5));
    vec2 toLine = abs(fract(logical + 0.5) - 0.5) / pixel;
    float line = 1.0 - smoothstep(LineWidthPixels * 0.5 - 0.5, LineWidthPixels * 0.5 + 0.5, min(toLine.x, toLine.y));
    float starEdge = max(pixel.x, pixel.y);
    float star = 1.0 - smoothstep(StarRadius - starEdge, StarRadius + starEdge, StarDistance(logical, span));
    fragColor = vec4(Ink, max(line, star) * 0.9);
}
#endif
