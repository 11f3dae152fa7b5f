// The water's colour: troughs darker, the tops of the swells towards the crest colour, the
// facet's light (worked out in sea.vert), a faint glint of the sun, fog far away. This runs for
// nearly every pixel; keep what does not change across a facet in the vertex stage.
in vec3 vWorld;
#ifdef VERTEX_COLORS
in vec4 vColor;
#endif
in vec2 vUv;
in float vCrest;
in float vFog;
flat in vec3 vLight;
in float vGlint;
uniform vec4 uColor;
uniform vec4 uSecondary;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
out vec4 fragColor;

void main() {
  vec4 base = uColor;
#ifdef VERTEX_COLORS
  base *= vColor;
#endif
#ifdef TEXTURED
  base *= texture(uTexture, vUv);
#endif
  vec3 deep = base.rgb * vec3(0.6, 0.72, 0.85);
  vec3 water = mix(deep, base.rgb, smoothstep(0.0, 0.6, vCrest));
  vec3 crest = uSecondary.a > 0.0 ? uSecondary.rgb : mix(base.rgb, vec3(1.0), 0.4);
  water = mix(water, crest, 0.8 * smoothstep(0.66, 1.0, vCrest));
  vec3 rgb = water * vLight + uSunColor * vGlint * 0.2;
  fragColor = vec4(mix(rgb, uFogColor, vFog), base.a);
}
