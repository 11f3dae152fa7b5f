// The water surface: long, slow swells crossed by shorter ones, kept low so the sea reads calm
// from the camera height.
//
// The sea is faceted: each triangle is lit by its own facing. Every vertex of the sea's mesh
// arrives with the other two corners of its triangle (aNextCorner, aLastCorner), so the light
// of the whole facet is worked out here. The fragment stage runs for nearly every pixel of the
// screen, so everything but the crest bands is worked out here too: the water's colour is
//   trough + rise * smoothstep(0, 0.6, crest) + foam * smoothstep(0.66, 1, crest)
// where crest is 0 in a trough and 1 on a top. Trough, rise and foam carry the facet's light,
// the sun's glint and the fog (a texture, which would multiply the colour a pixel at a time,
// leaves the fog to the fragment stage).
layout(location = 0) in vec3 aPos;
#ifdef VERTEX_COLORS
layout(location = 2) in vec4 aColor;
#endif
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec3 aNextCorner;
layout(location = 5) in vec3 aLastCorner;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec4 uColor;
uniform vec4 uSecondary;
uniform vec3 uFogColor;
uniform float uTime;
uniform vec3 uCameraPos;
uniform vec2 uFogRange;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
// The colour in a trough, what the swell adds up to its shoulder, and what the crest band adds
// on a top. A software rasteriser pays for every value it spreads over a pixel: the water's
// alpha and the crest band's colour, which change little from one facet to the next, are the
// facet's own. (Spreading the colours without perspective would save more, but llvmpipe then
// loses triangles that cross the edge of the view.)
out vec3 vTrough;
flat out float vAlpha;
out vec3 vRise;
flat out vec3 vFoam;
out float vCrest;
#ifdef TEXTURED
out vec2 vUv;
out float vFog;
#endif

float Swell(vec2 p, vec2 dir, float len, float speed, float t) {
  return sin(dot(p, normalize(dir)) * 6.2831853 / len + t * speed);
}

float Height(vec2 p) {
  return 0.55 * Swell(p, vec2(1.0, 0.6), 9.0, 1.1, uTime)
       + 0.30 * Swell(p, vec2(-0.4, 1.0), 5.5, 1.7, uTime)
       + 0.15 * Swell(p, vec2(0.8, -0.9), 3.1, 2.3, uTime);
}

// A corner of the mesh in the world, lifted by the waves; h is its wave height in -1..1.
vec3 Waved(vec3 corner, out float h) {
  vec4 world = uModel * vec4(corner, 1.0);
  h = Height(world.xz);
  world.y += 0.22 * h;
  return world.xyz;
}

void main() {
  float h, hNext, hLast;
  vec3 world = Waved(aPos, h);
  vec3 next = Waved(aNextCorner, hNext);
  vec3 last = Waved(aLastCorner, hLast);
  vec3 n = normalize(cross(next - world, last - world) + vec3(0.0, 1e-9, 0.0));
  // Facets we see face us, whichever way the mesh is wound.
  if (dot(n, uCameraPos - (world + next + last) / 3.0) < 0.0) n = -n;
  float diffuse = max(dot(n, uToSun), 0.0);
  vec3 ambient = uAmbient * mix(0.75, 1.1, n.y * 0.5 + 0.5);
  // What the sun and the sky give the facet, and the sun's glint off it seen from here.
  vec3 light = ambient * 0.6 + uSunColor * (0.3 + 0.4 * diffuse);
  vec3 toEye = normalize(uCameraPos - world);
  vec3 glint = uSunColor * (0.2 * pow(max(dot(reflect(-uToSun, n), toEye), 0.0), 64.0));

  vec4 base = uColor;
#ifdef VERTEX_COLORS
  base *= aColor;
#endif
  // Troughs darker, the tops of the swells towards the crest colour.
  vec3 deep = base.rgb * vec3(0.6, 0.72, 0.85);
  vec3 crest = uSecondary.a > 0.0 ? uSecondary.rgb : mix(base.rgb, vec3(1.0), 0.4);
  float fog = smoothstep(uFogRange.x, uFogRange.y, length(uCameraPos - world));
#ifdef TEXTURED
  vUv = aUv;
  vFog = fog;
  float clear = 1.0;
  vec3 haze = vec3(0.0);
#else
  float clear = 1.0 - fog;
  vec3 haze = uFogColor * fog;
#endif
  // The crest band starts above the shoulder, where the swell's own rise is complete, so the
  // two add up to the mix of the deep colour, the base and the crest colour.
  vTrough = (deep * light + glint) * clear + haze;
  vAlpha = base.a;
  vRise = (base.rgb - deep) * light * clear;
  vFoam = 0.8 * (crest - base.rgb) * light * clear;
  vCrest = clamp(h * 0.5 + 0.5, 0.0, 1.0);
  gl_Position = uViewProj * vec4(world, 1.0);
}
