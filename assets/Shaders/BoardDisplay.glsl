// The board surface coloured by influence. The distribution map holds each player's influence in
// one channel (r, g, b, a for players 0..3) over the board's unit square; where the summed
// influence reaches the threshold, the dominant player's colour (ties to the lower index) is laid
// over the wood. The sum is filtered bilinearly, so territory edges are smooth, and the edge is
// anti-aliased over one screen pixel.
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

const vec3 Wood = vec3(0.86, 0.69, 0.42);
const float TerritoryStrength = 0.62;

vec3 WoodAt(vec2 p) {
    float grain = sin(p.y * 90.0 + sin(p.x * 7.0) * 3.0) * 0.5 + 0.5;
    return Wood * (0.94 + 0.06 * grain);
}

void main() {
    vec4 influence = texture(_DistributionMap, uv);
    float total = influence.r + influence.g + influence.b + influence.a;
    vec4 owner = _PlayerColor0;
    float best = influence.r;
    if (influence.g > best) { best = influence.g; owner = _PlayerColor1; }
    if (influence.b > best) { best = influence.b; owner = _PlayerColor2; }
    if (influence.a > best) { best = influence.a; owner = _PlayerColor3; }
    float edge = max(fwidth(total), 1e-4);
    float owned = smoothstep(-edge, edge, total - _Threshold);
    vec3 colour = mix(WoodAt(uv), owner.rgb, owned * TerritoryStrength);
    fragColor = vec4(colour, 1.0);
}
#endif
