#include "gl_shaders.h"

#include <string>

#include "platform/log/log.h"

namespace engine {

namespace {

// Both stages start with the version line of the GL in use (gl_api.h).
const char* kVertexHead = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform float uOutline;
uniform float uTime;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vCrest;
out vec2 vUv;
)";

const char* kVertexLit = R"(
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
  vCrest = 0.0;
  gl_Position = uViewProj * world;
}
)";

// Long, slow swells crossed by shorter ones; kept low so the sea reads calm from the camera height.
const char* kVertexSea = R"(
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
  vNormal = vec3(0.0, 1.0, 0.0);
  vColor = aColor;
  vUv = aUv;
  vCrest = clamp(h * 0.5 + 0.5, 0.0, 1.0);
  gl_Position = uViewProj * world;
}
)";

const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vCrest;
in vec2 vUv;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform vec4 uColor;
uniform vec4 uSecondary;
uniform int uMode;
uniform int uFlat;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec4 base = uColor * vColor;
  if (uHasTexture != 0) base *= texture(uTexture, vUv);
  if (uMode == 1) {
    fragColor = base;
    return;
  }
  vec3 toEye = uCameraPos - vWorld;
  vec3 n;
  if (uFlat != 0 || uMode == 2) {
    n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  } else {
    n = normalize(vNormal);
  }
  // Faces we see face us; this also settles mirrored transforms and two-sided quads.
  if (dot(n, toEye) < 0.0) n = -n;
  vec3 l = -normalize(uSunDir);
  float diffuse = max(dot(n, l), 0.0);
  // Sky light from above, a bounce of sea colour from below: soft toy-like shadows.
  vec3 ambient = uAmbient * mix(0.75, 1.1, n.y * 0.5 + 0.5);
  vec3 rgb;
  if (uMode == 2) {
    // Troughs darken towards the deep tone, only the tops of the swells take the crest colour.
    vec3 deep = base.rgb * vec3(0.6, 0.72, 0.85);
    vec3 water = mix(deep, base.rgb, smoothstep(0.0, 0.6, vCrest));
    vec3 crest = uSecondary.a > 0.0 ? uSecondary.rgb : mix(base.rgb, vec3(1.0), 0.4);
    water = mix(water, crest, 0.8 * smoothstep(0.66, 1.0, vCrest));
    rgb = water * (ambient * 0.6 + uSunColor * (0.3 + 0.4 * diffuse));
    vec3 v = normalize(toEye);
    float glint = pow(max(dot(reflect(-l, n), v), 0.0), 64.0);
    rgb += uSunColor * glint * 0.2;
  } else {
    rgb = base.rgb * (ambient + uSunColor * diffuse * 0.75);
  }
  float fog = smoothstep(uFogRange.x, uFogRange.y, length(toEye));
  rgb = mix(rgb, uFogColor, fog);
  fragColor = vec4(rgb, base.a);
}
)";

GLuint Compile(GLenum type, const std::string& source, const char* what) {
  GLuint s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof(log), nullptr, log);
    Log::Error(std::string("Renderer: ") + what + " shader does not compile: " + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

bool BuildProgram(bool sea, GlProgram& out) {
  const char* name = sea ? "sea" : "lit";
  GLuint vs =
      Compile(GL_VERTEX_SHADER,
              std::string(kGlslVersionLine) + kVertexHead + (sea ? kVertexSea : kVertexLit), name);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, std::string(kGlslVersionLine) + kFragment, name);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof(log), nullptr, log);
    Log::Error(std::string("Renderer: ") + name + " program does not link: " + log);
    glDeleteProgram(p);
    return false;
  }
  out.id = p;
  out.model = glGetUniformLocation(p, "uModel");
  out.viewProj = glGetUniformLocation(p, "uViewProj");
  out.normalMatrix = glGetUniformLocation(p, "uNormalMatrix");
  out.color = glGetUniformLocation(p, "uColor");
  out.secondary = glGetUniformLocation(p, "uSecondary");
  out.mode = glGetUniformLocation(p, "uMode");
  out.flat = glGetUniformLocation(p, "uFlat");
  out.outline = glGetUniformLocation(p, "uOutline");
  out.cameraPos = glGetUniformLocation(p, "uCameraPos");
  out.sunDir = glGetUniformLocation(p, "uSunDir");
  out.sunColor = glGetUniformLocation(p, "uSunColor");
  out.ambient = glGetUniformLocation(p, "uAmbient");
  out.fogColor = glGetUniformLocation(p, "uFogColor");
  out.fogRange = glGetUniformLocation(p, "uFogRange");
  out.time = glGetUniformLocation(p, "uTime");
  out.hasTexture = glGetUniformLocation(p, "uHasTexture");
  glUseProgram(p);
  glUniform1i(glGetUniformLocation(p, "uTexture"), 0);
  glUseProgram(0);
  return true;
}

}  // namespace engine
