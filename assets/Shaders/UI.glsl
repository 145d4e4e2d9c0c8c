// Screen-space UI: positions already in world space (pixels for a screen canvas), the vertex
// colour times the texture, straight alpha. Text pages are white with coverage in alpha, and a
// solid image samples the white texture the material falls back to.
#include "Include/UiVertex.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainTex;
in vec2 uv;
in vec4 tint;
out vec4 fragColor;
void main() {
    fragColor = tint * texture(_MainTex, uv);
}
#endif
