// Screen-space UI: positions already in world space (pixels for a screen canvas), the vertex
// colour times the texture, straight alpha. Text pages are white with coverage in alpha, and a
// solid image samples the white texture the material falls back to.
uniform mat4 _ViewProjection;

#ifdef VERTEX
in vec3 aPosition;
in vec2 aTexCoord;
in vec4 aColor;
out vec2 uv;
out vec4 tint;
void main() {
    uv = aTexCoord;
    tint = aColor;
    gl_Position = _ViewProjection * vec4(aPosition, 1.0);
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
in vec2 uv;
in vec4 tint;
out vec4 fragColor;
void main() {
    fragColor = tint * texture(_MainTex, uv);
}
#endif
