// Models, interface quads, labels and effects: placed by their world matrix, pushed out along
// their normals for the outline pass. Fog is worked out here, once a vertex, since it changes
// slowly across any one triangle.
//
// FACETED (lit low-poly models): every vertex arrives with the other two corners of its
// triangle (aNextCorner, aLastCorner), so the light of the whole facet is worked out here and
// handed on flat; the fragment stage only multiplies it in.
//
// INSTANCED: many copies of one mesh in one draw, each with its own world matrix (aModel) and
// colour (aTint) instead of uModel and uColor.
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
#ifdef VERTEX_COLORS
layout(location = 2) in vec4 aColor;
#endif
layout(location = 3) in vec2 aUv;
#ifdef INSTANCED
layout(location = 6) in mat4 aModel;
layout(location = 10) in vec4 aTint;
flat out vec4 vTint;
#define MODEL aModel
#else
uniform mat4 uModel;
#define MODEL uModel
#endif
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform float uOutline;
uniform vec3 uCameraPos;
uniform vec2 uFogRange;
#ifdef FACETED
layout(location = 4) in vec3 aNextCorner;
layout(location = 5) in vec3 aLastCorner;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
flat out vec3 vLight;
#endif
out vec3 vWorld;
out vec3 vNormal;
#ifdef VERTEX_COLORS
out vec4 vColor;
#endif
out vec2 vUv;
out float vFog;

void main() {
#ifdef FACETED
  vec4 world = MODEL * vec4(aPos, 1.0);
  vec3 next = (MODEL * vec4(aNextCorner, 1.0)).xyz;
  vec3 last = (MODEL * vec4(aLastCorner, 1.0)).xyz;
  vec3 n = normalize(cross(next - world.xyz, last - world.xyz) + vec3(0.0, 1e-9, 0.0));
  // Faces we see face us; this also settles mirrored transforms and two-sided quads.
  if (dot(n, uCameraPos - (world.xyz + next + last) / 3.0) < 0.0) n = -n;
  float diffuse = max(dot(n, uToSun), 0.0);
  // Sky light from above, a bounce of sea colour from below: soft toy-like shadows.
  vec3 ambient = uAmbient * mix(0.75, 1.1, n.y * 0.5 + 0.5);
  vLight = ambient + uSunColor * diffuse * 0.75;
  vec3 worldN = n;
#else
  vec3 n = aNormal;
  // Meshes without normals still get an outline pushed away from their centre.
  if (dot(n, n) < 1e-8) n = aPos;
#ifdef INSTANCED
  // Instanced copies draw no outline, so the normal only needs the matrix's turn.
  vec3 worldN = normalize(mat3(aModel) * n + vec3(1e-9));
#else
  vec3 worldN = normalize(uNormalMatrix * n + vec3(1e-9));
#endif
  vec4 world = MODEL * vec4(aPos, 1.0) + vec4(worldN * uOutline, 0.0);
#endif
  vWorld = world.xyz;
  vNormal = worldN;
#ifdef VERTEX_COLORS
  vColor = aColor;
#endif
  vUv = aUv;
  vFog = smoothstep(uFogRange.x, uFogRange.y, length(uCameraPos - world.xyz));
#ifdef INSTANCED
  vTint = aTint;
#endif
  gl_Position = uViewProj * world;
}
