// Text lying on the board (move numbers, coordinates): atlas coverage in the texture's alpha, the
// ink in the vertex colour, placed in the scene like any surface.
uniform mat4 _ModelMatrix;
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
    gl_Position = _ViewProjection * _ModelMatrix * vec4(aPosition, 1.0);
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
in vec2 uv;
in vec4 tint;
out vec4 fragColor;
void main() {
    fragColor = vec4(tint.rgb, tint.a * texture(_MainTex, uv).a);
}
#endif
