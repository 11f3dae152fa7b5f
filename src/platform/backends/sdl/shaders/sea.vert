// The water surface: long, slow swells crossed by shorter ones, kept low so the sea reads calm
// from the camera height. vCrest (0 in a trough, 1 on a top) lets the fragment stage colour
// the swells.
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform float uTime;
uniform vec3 uCameraPos;
uniform vec2 uFogRange;
out vec3 vWorld;
out vec4 vColor;
out vec2 vUv;
out float vCrest;
out float vFog;

float Swell(vec2 p, vec2 dir, float len, float speed, float t) {
  return sin(dot(p, normalize(dir)) * 6.2831853 / len + t * speed);
}

void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vec2 p = world.xz;
  float h = 0.55 * Swell(p, vec2(1.0, 0.6), 9.0, 1.1, uTime)
          + 0.30 * Swell(p, vec2(-0.4, 1.0), 5.5, 1.7, uTime)
          + 0.15 * Swell(p, vec2(0.8, -0.9), 3.1, 2.3, uTime);
  world.y += 0.22 * h;
  vWorld = world.xyz;
  vColor = aColor;
  vUv = aUv;
  vCrest = clamp(h * 0.5 + 0.5, 0.0, 1.0);
  vFog = smoothstep(uFogRange.x, uFogRange.y, length(uCameraPos - world.xyz));
  gl_Position = uViewProj * world;
}
