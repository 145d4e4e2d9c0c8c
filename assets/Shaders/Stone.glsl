// A stone: its colour lit by one directional light with ambient, a soft diffuse term and a
// highlight, so a black stone still reads as a rounded stone on a dark territory. The colour's
// alpha is the output alpha (the transparent preview material blends with it).
uniform mat4 _ModelMatrix;
uniform mat4 _ViewProjection;
uniform mat3 _NormalMatrix;

#ifdef VERTEX
in vec3 aPosition;
in vec3 aNormal;
out vec3 worldNormal;
out vec3 worldPosition;
void main() {
    vec4 world = _ModelMatrix * vec4(aPosition, 1.0);
    worldPosition = world.xyz;
    worldNormal = _NormalMatrix * aNormal;
    gl_Position = _ViewProjection * world;
}
#endif

#ifdef FRAGMENT
uniform vec4 _Color;
uniform vec3 _LightDirection;
uniform vec4 _LightColor;
uniform vec4 _AmbientColor;
uniform vec3 _CameraPosition;
in vec3 worldNormal;
in vec3 worldPosition;
out vec4 fragColor;

void main() {
    vec3 n = normalize(worldNormal);
    vec3 l = normalize(_LightDirection);
    vec3 v = normalize(_CameraPosition - worldPosition);
    float diffuse = max(dot(n, l), 0.0);
    float highlight = pow(max(dot(n, normalize(l + v)), 0.0), 40.0);
    // A dark stone still shows its shape: a lifted base, a sheen towards the rim and a highlight.
    vec3 base = _Color.rgb * 0.9 + 0.06;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 2.5);
    vec3 lit = base * (_AmbientColor.rgb + _LightColor.rgb * diffuse * 0.8)
             + _LightColor.rgb * (highlight * 0.45 + rim * 0.10);
    fragColor = vec4(lit, _Color.a);
}
#endif
