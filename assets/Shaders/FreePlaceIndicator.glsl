// The free-placement indicator: a pill with a knob, the knob at the left and the pill dim while
// _State is 0 (snapped to the intersections), the knob at the right and the pill lit while it is 1.
#include "Include/UiVertex.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform int _State;
in vec2 uv;
in vec4 tint;
out vec4 fragColor;
void main() {
    bool on = _State == 1;
    // The pill: a rounded rectangle twice as wide as high, in uv units.
    vec2 p = vec2(uv.x * 2.0, uv.y);
    vec2 q = vec2(clamp(p.x, 0.5, 1.5), 0.5);
    float d = length(p - q);
    float pill = 1.0 - smoothstep(0.46, 0.5, d);
    float knob = 1.0 - smoothstep(0.34, 0.38, length(p - vec2(on ? 1.5 : 0.5, 0.5)));
    vec3 off = vec3(0.33, 0.35, 0.39);
    vec3 lit = vec3(0.36, 0.74, 0.45);
    vec3 colour = mix(on ? lit : off, vec3(0.96), knob);
    vec4 base = texture(_MainTex, uv);
    fragColor = vec4(colour * tint.rgb * base.rgb, pill * tint.a * base.a);
}
#endif
