// The water's colour: each wave facet lit by its own facing, troughs darker, the tops of the
// swells towards the crest colour, a faint glint of the sun, fog far away.
in vec3 vWorld;
in vec4 vColor;
in vec2 vUv;
in float vCrest;
in float vFog;
uniform vec4 uColor;
uniform vec4 uSecondary;
uniform vec3 uCameraPos;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
out vec4 fragColor;

void main() {
  vec4 base = uColor * vColor;
#ifdef TEXTURED
  base *= texture(uTexture, vUv);
#endif
  vec3 toEye = uCameraPos - vWorld;
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  if (dot(n, toEye) < 0.0) n = -n;
  float diffuse = max(dot(n, uToSun), 0.0);
  vec3 ambient = uAmbient * mix(0.75, 1.1, n.y * 0.5 + 0.5);
  vec3 deep = base.rgb * vec3(0.6, 0.72, 0.85);
  vec3 water = mix(deep, base.rgb, smoothstep(0.0, 0.6, vCrest));
  vec3 crest = uSecondary.a > 0.0 ? uSecondary.rgb : mix(base.rgb, vec3(1.0), 0.4);
  water = mix(water, crest, 0.8 * smoothstep(0.66, 1.0, vCrest));
  vec3 rgb = water * (ambient * 0.6 + uSunColor * (0.3 + 0.4 * diffuse));
  float glint = pow(max(dot(reflect(-uToSun, n), normalize(toEye)), 0.0), 64.0);
  rgb += uSunColor * glint * 0.2;
  fragColor = vec4(mix(rgb, uFogColor, vFog), base.a);
}
