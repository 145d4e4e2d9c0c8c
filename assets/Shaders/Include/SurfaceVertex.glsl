// The vertex stage of a flat surface drawn in the scene: world placement and the texture
// coordinate `uv` (0..1 over the surface) for the fragment stage.
uniform mat4 _ModelMatrix;
uniform mat4 _ViewProjection;

#ifdef VERTEX
in vec3 aPosition;
in vec2 aTexCoord;
out vec2 uv;
void main() {
    uv = aTexCoord;
    gl_Position = _ViewProjection * _ModelMatrix * vec4(aPosition, 1.0);
}
#endif
