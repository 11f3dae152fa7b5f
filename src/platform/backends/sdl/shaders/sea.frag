// The water's colour a pixel at a time: only the crest bands, whose edges are too crisp to be
// mixed a vertex at a time; everything else comes worked out from sea.vert. This runs for nearly
// every pixel of the screen: keep it this small.
in vec3 vTrough;
flat in float vAlpha;
in vec3 vRise;
flat in vec3 vFoam;
in float vCrest;
#ifdef TEXTURED
in vec2 vUv;
in float vFog;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
#endif
out vec4 fragColor;

void main() {
  vec3 rgb = vTrough + vRise * smoothstep(0.0, 0.6, vCrest) +
             vFoam * smoothstep(0.66, 1.0, vCrest);
#ifdef TEXTURED
  vec4 picture = texture(uTexture, vUv);
  fragColor = vec4(mix(rgb * picture.rgb, uFogColor, vFog), vAlpha * picture.a);
#else
  fragColor = vec4(rgb, vAlpha);
#endif
}
