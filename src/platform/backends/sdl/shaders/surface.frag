// Everything but the sea. The renderer builds one program per combination of these switches,
// so a fragment runs only the work its material needs (a software rasteriser would otherwise
// run every branch for every pixel):
//   UNLIT           the colour as it is, no light and no fog (interface, labels, effects)
//   TEXTURED        the material's picture multiplies the colour
//   SMOOTH_NORMALS  the mesh's own normals; without it each triangle is lit by its own facing,
//                   the low-poly look
//   VERTEX_COLORS   the mesh's colours multiply the material's (meshes without any skip them)
//   FACETED         the facet's light comes worked out from the vertex stage (model.vert)
//   INSTANCED       each copy's colour comes from the vertex stage instead of uColor
in vec3 vWorld;
in vec3 vNormal;
#ifdef VERTEX_COLORS
in vec4 vColor;
#endif
in vec2 vUv;
in float vFog;
#ifdef FACETED
flat in vec3 vLight;
#endif
#ifdef INSTANCED
flat in vec4 vTint;
#define COLOR vTint
#else
uniform vec4 uColor;
#define COLOR uColor
#endif
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
#ifndef UNLIT
uniform vec3 uCameraPos;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
#endif
out vec4 fragColor;

void main() {
  vec4 base = COLOR;
#ifdef VERTEX_COLORS
  base *= vColor;
#endif
#ifdef TEXTURED
  base *= texture(uTexture, vUv);
#endif
#if defined(UNLIT)
  fragColor = base;
#elif defined(FACETED)
  fragColor = vec4(mix(base.rgb * vLight, uFogColor, vFog), base.a);
#else
#ifdef SMOOTH_NORMALS
  vec3 n = normalize(vNormal);
#else
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
#endif
  // Faces we see face us; this also settles mirrored transforms and two-sided quads.
  if (dot(n, uCameraPos - vWorld) < 0.0) n = -n;
  float diffuse = max(dot(n, uToSun), 0.0);
  // Sky light from above, a bounce of sea colour from below: soft toy-like shadows.
  vec3 ambient = uAmbient * mix(0.75, 1.1, n.y * 0.5 + 0.5);
  vec3 rgb = base.rgb * (ambient + uSunColor * diffuse * 0.75);
  fragColor = vec4(mix(rgb, uFogColor, vFog), base.a);
#endif
}
