// The board surface coloured by influence. The distribution map holds each player's influence in
// one channel (r, g, b, a for players 0..3), one texel per analysis cell over the board's unit
// square. Two things are shown, as the analysis counts them:
// - the scored area: every cell whose summed influence exceeds _AreaEpsilon counts for the player
//   with the strongest influence there (ties to the lower index); it gets a light wash of that
//   player's colour, so the percentages can be seen on the board;
// - the owned territory: where the summed influence reaches _Threshold (the ground that makes
//   chains and liberties), the same colour is laid on strongly.
//
// Readability: the players' colours are pure (black, white, red, ...), which on wood is either
// lost (white on light wood) or garish (pure green). Each colour is shown as a softened tint, and
// every region gets a contour in a darker shade of its tint where it ends and where two owners
// meet. Light tints get a stronger fill than dark ones.
//
// Smooth edges: the map is read texel by texel and interpolated here, the influence on a log
// scale (a Gaussian's logarithm is a smooth bowl, so the faint far edge of the scored area and the
// border between two weak influences stay round instead of following the cells), and every edge is
// anti-aliased over its distance in screen pixels from the field's gradient.
#include "Include/SurfaceVertex.glsl"

#ifdef FRAGMENT
uniform sampler2D _DistributionMap;
uniform float _Threshold;
uniform float _AreaEpsilon;
uniform vec4 _PlayerColor0;
uniform vec4 _PlayerColor1;
uniform vec4 _PlayerColor2;
uniform vec4 _PlayerColor3;
in vec2 uv;
out vec4 fragColor;

const vec3 Wood = vec3(0.83, 0.65, 0.40);
const float DarkFill = 0.62;   // fill strength of a dark tint over owned ground
const float LightFill = 0.80;  // of a light tint (white must stand off the wood)
const float DarkWash = 0.24;   // the scored area's wash, dark and light tints
const float LightWash = 0.42;
const float ContourPixels = 1.6;
const float WashContourPixels = 1.3;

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

// Influence on a log scale. Every stamp below the area epsilon is dropped by the analysis, so
// any influence there is reaches it; an empty cell reads a little below it, and the scored
// area's edge falls between a counted cell and an empty one.
float LogFloor() { return log(_AreaEpsilon) - 1.0; }
vec4 LogOf(vec4 v) { return max(log(max(v, vec4(1e-30))), vec4(LogFloor())); }
float LogOf(float v) { return max(log(max(v, 1e-30)), LogFloor()); }

// How much of this pixel lies where `field` > 0: 0..1 over one pixel across the edge.
float Coverage(float field) {
    float d = field / max(length(vec2(dFdx(field), dFdy(field))), 1e-6);
    return clamp(d + 0.5, 0.0, 1.0);
}

// 1 on a line `pixels` wide just inside where `field` crosses 0 (field > 0 inside), else 0.
float Contour(float field, float pixels) {
    float d = field / max(length(vec2(dFdx(field), dFdy(field))), 1e-6);
    return clamp(d + 0.5, 0.0, 1.0) * clamp(pixels + 0.5 - d, 0.0, 1.0);
}

ivec2 mapSize;
vec4 Cell(ivec2 p) { return texelFetch(_DistributionMap, clamp(p, ivec2(0), mapSize - 1), 0); }
// How far a cell's summed influence is above the area epsilon, on the log scale (> 0: it counts).
float Above(ivec2 p) { return LogOf(dot(Cell(p), vec4(1.0))) - log(_AreaEpsilon); }

// For a cell that does not count next to cell c that does (`above` its value), the value the faint
// field would have had there had it not been cut off: the line through the cell beyond c and c,
// carried on by one cell. The edge of the scored area then follows the field, not the cells.
float Extend(ivec2 empty, ivec2 c, float above) {
    float beyond = Above(c + (c - empty));
    return beyond > above ? min(2.0 * above - beyond, -1e-3) : above - 1.0;
}

// The scored field over the four cells around the point: where some count and some do not, the
// empty ones get the value their counted neighbours' slope gives them.
float ScoredField(ivec2 c0, vec2 f) {
    ivec2 at[4] = ivec2[4](c0, c0 + ivec2(1, 0), c0 + ivec2(0, 1), c0 + ivec2(1, 1));
    float g[4];
    bool mixed = false;
    for (int i = 0; i < 4; ++i) {
        g[i] = Above(at[i]);
        mixed = mixed || ((g[i] > 0.0) != (g[0] > 0.0));
    }
    if (mixed) {
        float e[4];
        for (int i = 0; i < 4; ++i) {
            e[i] = g[i];
            if (g[i] > 0.0) continue;
            int x = i ^ 1; // the neighbour along x in the quad, then along y, then the diagonal
            int y = i ^ 2;
            int d = i ^ 3;
            float sum = 0.0;
            float n = 0.0;
            if (g[x] > 0.0) { sum += Extend(at[i], at[x], g[x]); n += 1.0; }
            if (g[y] > 0.0) { sum += Extend(at[i], at[y], g[y]); n += 1.0; }
            if (n == 0.0) { sum = Extend(at[i], at[d], g[d]); n = 1.0; }
            e[i] = sum / n;
        }
        for (int i = 0; i < 4; ++i) g[i] = e[i];
    }
    return mix(mix(g[0], g[1], f.x), mix(g[2], g[3], f.x), f.y);
}

void main() {
    // The four cells around this point and the weights between them.
    mapSize = textureSize(_DistributionMap, 0);
    vec2 t = uv * vec2(mapSize) - 0.5;
    vec2 cell = floor(t);
    vec2 f = t - cell;
    ivec2 c0 = ivec2(cell);
    vec4 a = Cell(c0);
    vec4 b = Cell(c0 + ivec2(1, 0));
    vec4 c = Cell(c0 + ivec2(0, 1));
    vec4 d = Cell(c0 + ivec2(1, 1));
    vec4 one = vec4(1.0);
    float logTotal = mix(mix(LogOf(dot(a, one)), LogOf(dot(b, one)), f.x), mix(LogOf(dot(c, one)), LogOf(dot(d, one)), f.x), f.y);
    vec4 lg = mix(mix(LogOf(a), LogOf(b), f.x), mix(LogOf(c), LogOf(d), f.x), f.y);

    // The strongest influence (ties to the lower index) and the runner-up.
    vec4 owner = _PlayerColor0;
    float best = lg.r;
    float second = LogFloor();
    if (lg.g > best) { second = best; best = lg.g; owner = _PlayerColor1; } else { second = max(second, lg.g); }
    if (lg.b > best) { second = best; best = lg.b; owner = _PlayerColor2; } else { second = max(second, lg.b); }
    if (lg.a > best) { second = best; best = lg.a; owner = _PlayerColor3; } else { second = max(second, lg.a); }

    vec3 tint = Tint(owner.rgb);
    float light = smoothstep(0.45, 0.85, Luma(tint));
    float logEpsilon = log(_AreaEpsilon);
    float scoredField = ScoredField(c0, f);
    float ownedField = logTotal - log(_Threshold);
    float scored = Coverage(scoredField);
    float owned = Coverage(ownedField);

    vec3 colour = mix(WoodAt(uv), tint, scored * mix(DarkWash, LightWash, light));
    colour = mix(colour, tint, owned * mix(DarkFill, LightFill, light));

    // Contours: the rim of the owned territory, a finer one at the rim of the scored area, and
    // the border where another player's influence meets this one's (only where that player also
    // scores, so a lone region has no inner line).
    vec3 lineColour = tint * mix(0.55, 0.36, light);
    float rivalScores = clamp(second - logEpsilon, 0.0, 1.0);
    float border = Contour(best - second, ContourPixels * 0.75) * rivalScores;
    float ownedLine = owned * max(Contour(ownedField, ContourPixels), border);
    float scoredLine = scored * max(Contour(scoredField, WashContourPixels), border) * 0.75;
    colour = mix(colour, lineColour, max(ownedLine * 0.9, scoredLine));
    fragColor = vec4(colour, 1.0);
}
#endif
