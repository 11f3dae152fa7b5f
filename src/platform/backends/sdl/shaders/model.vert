// Models, interface quads, labels and effects: placed by their world matrix, pushed out along
// their normals for the outline pass. Fog is worked out here, once a vertex, since it changes
// slowly across any one triangle.
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform float uOutline;
uniform vec3 uCameraPos;
uniform vec2 uFogRange;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out float vFog;

void main() {
  vec3 n = aNormal;
  // Meshes without normals still get an outline pushed away from their centre.
  if (dot(n, n) < 1e-8) n = aPos;
  vec3 worldN = normalize(uNormalMatrix * n + vec3(1e-9));
  vec4 world = uModel * vec4(aPos, 1.0) + vec4(worldN * uOutline, 0.0);
  vWorld = world.xyz;
  vNormal = worldN;
  vColor = aColor;
  vUv = aUv;
  vFog = smoothstep(uFogRange.x, uFogRange.y, length(uCameraPos - world.xyz));
  gl_Position = uViewProj * world;
}
