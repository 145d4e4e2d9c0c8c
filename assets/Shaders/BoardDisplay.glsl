// The board surface coloured by influence. The distribution map holds each player's influence in
// one channel (r, g, b, a for players 0..3) over the board's unit square; where the summed
// influence reaches the threshold, the dominant player's colour (ties to the lower index) is laid
// over the wood.
//
// Readability: the players' colours are pure (black, white, red, ...), which on wood is either
// lost (white on light wood) or garish (pure green). Each colour is shown as a softened tint, and
// every region gets a contour one or two screen pixels wide in a darker shade of its tint, both
// where the territory ends and where two owners meet, so a region reads at a glance whatever its
// colour while the wood and the grid stay visible. Light tints get a stronger fill than dark ones.
// Contours come from the filtered fields and their screen derivatives, so they are anti-aliased
// and keep their width at any zoom.
#include "Include/SurfaceVertex.glsl"

#ifdef FRAGMENT
uniform sampler2D _DistributionMap;
uniform float _Threshold;
uniform vec4 _PlayerColor0;
uniform vec4 _PlayerColor1;
uniform vec4 _PlayerColor2;
uniform vec4 _PlayerColor3;
in vec2 uv;
out vec4 fragColor;

const vec3 Wood = vec3(0.83, 0.65, 0.40);
const float DarkFill = 0.62;   // fill strength of a dark tint
const float LightFill = 0.80;  // fill strength of a light tint (white must stand off the wood)
const float ContourPixels = 1.6;

vec3 WoodAt(vec2 p) {
    float grain = sin(p.y * 90.0 + sin(p.x * 7.0) * 3.0) * 0.5 + 0.5;
    return Wood * (0.94 + 0.06 * grain);
}

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

// A player colour as it is shown: a little less saturated, black lifted to a warm ink, white
// lowered to ivory, and the brightest hues (green, yellow) toned down.
vec3 Tint(vec3 c) {
    vec3 t = mix(vec3(Luma(c)), c, 0.78);
    t *= 1.0 - 0.16 * max(Luma(c) - 0.5, 0.0) * (1.0 - step(0.99, min(c.r, min(c.g, c.b))));
    return mix(vec3(0.10, 0.09, 0.09), vec3(0.98, 0.97, 0.94), t);
}

// 1 on a line `pixels` wide just inside where `field` crosses 0 (field > 0 inside), else 0.
float Contour(float field, float pixels) {
    float d = field / max(fwidth(field), 1e-5);
    return 1.0 - smoothstep(pixels - 0.75, pixels + 0.75, d);
}

void main() {
    vec4 influence = texture(_DistributionMap, uv);
    float total = influence.r + influence.g + influence.b + influence.a;
    vec4 owner = _PlayerColor0;
    float best = influence.r;
    float second = 0.0;
    if (influence.g > best) { second = best; best = influence.g; owner = _PlayerColor1; } else { second = max(second, influence.g); }
    if (influence.b > best) { second = best; best = influence.b; owner = _PlayerColor2; } else { second = max(second, influence.b); }
    if (influence.a > best) { second = best; best = influence.a; owner = _PlayerColor3; } else { second = max(second, influence.a); }

    float edge = max(fwidth(total), 1e-4);
    float owned = smoothstep(-edge, edge, total - _Threshold);
    vec3 tint = Tint(owner.rgb);
    float light = smoothstep(0.45, 0.85, Luma(tint));
    float fill = mix(DarkFill, LightFill, light);
    vec3 colour = mix(WoodAt(uv), tint, owned * fill);

    // The contour: at the territory's rim, and where another player's influence meets this one's
    // (only where that other player also has a say, so a lone region has no inner line).
    float rim = Contour(total - _Threshold, ContourPixels);
    float border = Contour(best - second, ContourPixels * 0.75) * step(0.02, second);
    float line = owned * max(rim, border);
    vec3 lineColour = tint * mix(0.55, 0.36, light);
    colour = mix(colour, lineColour, line * 0.9);
    fragColor = vec4(colour, 1.0);
}
#endif
