// The scroll wheel's look: its image offset cyclically by _ScrollValue.xy (each 0..1), with
// ridges drawn across the turning direction so the movement shows even on a plain texture.
#include "../Shaders/Include/UiVertex.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _ScrollValue;
in vec2 uv;
in vec4 tint;
out vec4 fragColor;
void main() {
    vec2 shifted = fract(uv + _ScrollValue.xy);
    // Eight ridges per turn along y, shaded like a cylinder seen from the front.
    float ridge = 0.75 + 0.25 * cos(shifted.y * 6.2831853 * 8.0);
    float shade = 0.55 + 0.45 * sin(uv.y * 3.1415927);
    vec4 base = texture(_MainTex, shifted);
    fragColor = vec4(base.rgb * tint.rgb * ridge * shade, base.a * tint.a);
}
#endif
