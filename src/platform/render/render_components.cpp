// What templates may say about drawing: the mesh renderer's shape and material, cameras, the sun.
#include "platform/render/effects.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model_file.h"
#include "platform/render/world_text.h"
#include "platform/templates/component_registry.h"

namespace engine {

namespace {

// Template fields that set the mesh: checked alone, then applied to the renderer's shape.
template <class V>
std::function<std::string(MeshRenderer*, const Json&)> ShapeField(
    V PrimitiveShape::*member, std::string (*check)(const V&) = nullptr) {
  // The returned string is the error, empty on success. With a null renderer the value is still
  // parsed and checked, so a template can be tested with no component to fill.
  return [member, check](MeshRenderer* r, const Json& j) -> std::string {
    V value{};
    if (auto err = FieldParser<V>::Parse(j, value); !err.empty()) return err;
    if (check)
      if (auto err = check(value); !err.empty()) return err;
    if (r) {
      // The whole shape is copied, one member replaced and the result handed back through
      // SetPrimitive, so shape fields read earlier keep their values.
      PrimitiveShape shape = r->Primitive();
      shape.*member = std::move(value);
      r->SetPrimitive(std::move(shape));
    }
    return {};
  };
}

// Works as ShapeField does but takes no check function, and writes straight into the renderer's
// material. The get() is needed because ->* with a member pointer wants a raw pointer.
template <class V>
std::function<std::string(MeshRenderer*, const Json&)> MaterialField(V Material::*member) {
  return [member](MeshRenderer* r, const Json& j) -> std::string {
    V value{};
    if (auto err = FieldParser<V>::Parse(j, value); !err.empty()) return err;
    if (r) r->SharedMaterial().get()->*member = std::move(value);
    return {};
  };
}

// Refuses a bad name while the template is read, before BuildPrimitive would refuse it. The name
// "model" passes without a model path; BuildPrimitive is what rejects an empty path.
std::string CheckPrimitiveName(const std::string& name) {
  if (IsPrimitiveName(name)) return {};
  return "unknown primitive \"" + name + "\" (known: " + PrimitiveNames() + ")";
}

// Zero is allowed because this check sees only the size, not the shape it belongs to. A size of 2,
// 0, 3 suits a disc, whose y is not read, while BuildPrimitive turns the same size down for a box.
std::string CheckSize(const Vec3& s) {
  if (s.x < 0 || s.y < 0 || s.z < 0) return "expected a size with no negative side";
  return {};
}

// Names match exactly, case included. The material is touched only after a name has matched, so an
// unknown one leaves its shader as it was.
std::string ReadShader(MeshRenderer* r, const Json& j) {
  std::string name;
  if (auto err = FieldParser<std::string>::Parse(j, name); !err.empty()) return err;
  ShaderKind kind;
  if (name == "lit")
    kind = ShaderKind::Lit;
  else if (name == "unlit")
    kind = ShaderKind::Unlit;
  else if (name == "sea")
    kind = ShaderKind::Sea;
  else
    return "unknown shader \"" + name + "\" (known: lit, unlit, sea)";
  if (r) r->SharedMaterial()->shader = kind;
  return {};
}

}  // namespace

// The strings are the keys templates use, so changing one breaks the templates that carry it,
// while a C++ member can be renamed freely. Custom takes a function that reads the value and
// returns an error text; Field binds a member directly.
void RegisterRenderComponents() {
  auto& registry = ComponentRegistry::Instance();
  registry.Register<MeshRenderer>("MeshRenderer")
      .Custom("primitive", ShapeField<std::string>(&PrimitiveShape::name, CheckPrimitiveName))
      .Custom("size", ShapeField<Vec3>(&PrimitiveShape::size, CheckSize))
      .Custom("segments", ShapeField<int>(&PrimitiveShape::segments))
      .Custom("inner", ShapeField<float>(&PrimitiveShape::inner))
      .Custom("outline", ShapeField<std::vector<Vec2>>(&PrimitiveShape::outline))
      // A model file: read (and checked) when the template loads, so a broken one is reported
      // with the template's path.
      .Custom("model",
              [](MeshRenderer* r, const Json& j) -> std::string {
                std::string path;
                if (auto err = FieldParser<std::string>::Parse(j, path); !err.empty()) return err;
                // Loads even when there is no renderer to fill. The work is not repeated later:
                // the result is remembered by path, and BuildPrimitive asks for the same path when
                // the mesh is built.
                if (ModelResult m = LoadModelResource(path); !m.mesh) return m.error;
                if (r) {
                  PrimitiveShape shape = r->Primitive();
                  // Naming a model is enough to select the shape, so "primitive" may be left out.
                  // If both are given, "primitive" comes later in key order and its name is the
                  // one that stays.
                  shape.name = "model";
                  shape.model = path;
                  r->SetPrimitive(std::move(shape));
                }
                return {};
              })
      // Fields arrive in key order, so "alpha" comes before "color"; the colour keeps it.
      .Custom("color",
              [](MeshRenderer* r, const Json& j) -> std::string {
                Color c;
                if (auto err = FieldParser<Color>::Parse(j, c); !err.empty()) return err;
                if (!r) return {};
                // A colour brings an alpha of its own, which would overwrite one given separately.
                // With "alpha" 0.5 and an opaque "color", the material ends with the new colour at
                // 0.5; without "alpha", the colour's own value is used.
                if (r->alphaFromTemplate_) c.a = r->SharedMaterial()->color.a;
                r->SharedMaterial()->color = c;
                return {};
              })
      .Custom("secondaryColor", MaterialField<Color>(&Material::secondary))
      .Custom("alpha",
              [](MeshRenderer* r, const Json& j) -> std::string {
                float a = 1;
                if (auto err = FieldParser<float>::Parse(j, a); !err.empty()) return err;
                // Both ends are valid. The test comes before any write, so a refused value changes
                // neither the material nor the flag.
                if (a < 0 || a > 1) return "expected an alpha from 0 to 1";
                if (r) {
                  r->SharedMaterial()->color.a = a;
                  r->alphaFromTemplate_ = true;
                }
                return {};
              })
      .Custom("transparent", MaterialField<bool>(&Material::transparent))
      .Custom("doubleSided", MaterialField<bool>(&Material::doubleSided))
      .Custom("renderQueue", MaterialField<int>(&Material::renderQueue))
      .Custom("shader", ReadShader)
      .Field("sortingOrder", &MeshRenderer::sortingOrder)
      .Field("outlineWidth", &MeshRenderer::outlineWidth)
      .Field("outlineColor", &MeshRenderer::outlineColor);
  // Where a trail is drawn is not a field: RenderSystem puts it among the interface's items when a
  // screen-space canvas lies above it, and in the world list otherwise.
  registry.Register<TrailRenderer>("TrailRenderer")
      .Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("emitting", &TrailRenderer::emitting)
      .Field("flat", &TrailRenderer::flat)
      .Field("crossAlpha", &TrailRenderer::crossAlpha);
  registry.Register<ParticleEmitter>("ParticleEmitter")
      .Field("rate", &ParticleEmitter::rate)
      .Field("burst", &ParticleEmitter::burst)
      .Field("duration", &ParticleEmitter::duration)
      .Field("looping", &ParticleEmitter::looping)
      .Field("playOnAwake", &ParticleEmitter::playOnAwake)
      .Field("lifetime", &ParticleEmitter::lifetime)
      .Field("speed", &ParticleEmitter::speed)
      .Field("spread", &ParticleEmitter::spread)
      .Field("gravity", &ParticleEmitter::gravity)
      .Field("startSize", &ParticleEmitter::startSize)
      .Field("endSize", &ParticleEmitter::endSize)
      .Field("startColor", &ParticleEmitter::startColor)
      .Field("endColor", &ParticleEmitter::endColor)
      .Field("maxParticles", &ParticleEmitter::maxParticles)
      .Field("seed", &ParticleEmitter::seed);
  registry.Register<TextMesh>("TextMesh")
      .Field("text", &TextMesh::text)
      .Field("size", &TextMesh::size)
      .Field("color", &TextMesh::color)
      .Field("shadowColor", &TextMesh::shadow)
      .Custom("anchor", [](TextMesh* t, const Json& j) -> std::string {
        // The position in this table becomes the enum value, so the order must match
        // TextMesh::Anchor. RenderSystem::Draw also splits it into column and row: MiddleRight is
        // 5, giving column 5 % 3 = 2 and row 5 / 3 = 1.
        static const char* const kNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                             "MiddleLeft", "MiddleCenter", "MiddleRight",
                                             "LowerLeft",  "LowerCenter",  "LowerRight"};
        // A value that is not a string matches no name and ends in the error below, since
        // is_string is tested before the text is fetched.
        for (int i = 0; i < 9; ++i)
          if (j.is_string() && j.get<std::string>() == kNames[i]) {
            if (t) t->anchor = static_cast<TextMesh::Anchor>(i);
            return {};
          }
        return "expected UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, "
               "MiddleRight, LowerLeft, LowerCenter or LowerRight";
      });
  // In RenderSystem::BuildList, a width above 0 here replaces both the outline width and the
  // outline colour of a mesh renderer it applies to; at 0 the renderer's own values stand.
  registry.Register<Outlinable>("Outlinable")
      .Field("color", &Outlinable::color)
      .Field("width", &Outlinable::width);
  // BuildList takes its lighting from Light::Main() alone, and falls back to the LightParams
  // defaults when there is none.
  registry.Register<Light>("Light")
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("ambient", &Light::ambient)
      .Field("fogColor", &Light::fogColor)
      .Field("fogStart", &Light::fogStart)
      .Field("fogEnd", &Light::fogEnd);
}

}  // namespace engine
