// The vertex stage of screen-space UI: positions already in world space (pixels for a screen
// canvas), the texture coordinate `uv` and the vertex colour `tint` for the fragment stage.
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
