// The block of wood under the playing surface: the surface's wood colour with a soft grain, lit
// by the camera's light so the sides read as sides.
uniform mat4 _ModelMatrix;
uniform mat4 _ViewProjection;
uniform mat3 _NormalMatrix;

#ifdef VERTEX
in vec3 aPosition;
in vec3 aNormal;
in vec2 aTexCoord;
out vec3 worldNormal;
out vec2 uv;
void main() {
    uv = aTexCoord;
    worldNormal = _NormalMatrix * aNormal;
    gl_Position = _ViewProjection * _ModelMatrix * vec4(aPosition, 1.0);
}
#endif

#ifdef FRAGMENT
uniform vec4 _Color;
uniform vec3 _LightDirection;
uniform vec4 _LightColor;
uniform vec4 _AmbientColor;
in vec3 worldNormal;
in vec2 uv;
out vec4 fragColor;

void main() {
    vec3 n = normalize(worldNormal);
    float diffuse = max(dot(n, normalize(_LightDirection)), 0.0);
    float grain = sin(uv.y * 90.0 + sin(uv.x * 7.0) * 3.0) * 0.5 + 0.5;
    vec3 wood = _Color.rgb * (0.92 + 0.08 * grain);
    vec3 lit = wood * (_AmbientColor.rgb * 1.3 + _LightColor.rgb * diffuse * 0.75);
    fragColor = vec4(lit, 1.0);
}
#endif
