/*
 * Animates water rings from a clock reading. RippleRing turns the time into a share of its swell
 * and writes that to its node's scale and its renderer's alpha; RippleField puts the same kind of
 * motion into the vertices and colours of a mesh it owns. Both work size and alpha out from the
 * time itself instead of adding up steps, so uneven frames cause no drift.
 */
#include "platform/render/ripple.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/math/vec.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/scene_object.h"
#include "platform/templates/component_registry.h"

namespace engine {

namespace {
double Now() {
  return Engine::HasCurrent() ? Engine::Current().Clock().time : 0.0;
}
}  // namespace

// A repeating ring keeps the fraction of its cycle: period 4, phase 0.5 and time 7 give 2.25, so
// 0.25. A single swell counts from shownAt_ and holds at 1, where the sine in Update leaves it all
// but invisible.
float RippleRing::ShareAt(double time) const {
  if (!(period > 0)) return 0;
  double u = time / period + phase;
  if (once) return static_cast<float>(std::clamp((time - shownAt_) / period + phase, 0.0, 1.0));
  return static_cast<float>(u - std::floor(u));
}

void RippleRing::OnEnable() {
  shownAt_ = Now();
}

void RippleRing::Update() {
  if (!bound_) {
    bound_ = true;
    renderer_ = GetComponent<MeshRenderer>();
  }
  const float u = ShareAt(Now());
  const float s = fromScale + (toScale - fromScale) * u;
  Transform().SetLocalScale({s, Transform().LocalScale().y, s});
  if (renderer_) renderer_->SetAlpha(alpha * std::sin(kPi * u));
}

// Without a renderer attached_ stays false, and LateUpdate comes back here each frame until one is
// found.
void RippleField::Awake() {
  if (auto* r = GetComponent<MeshRenderer>()) {
    r->SetMesh(mesh_);
    attached_ = true;
  }
  Build(Now());
}

void RippleField::AddRing(float diameter, float width, float a) {
  // Rings too faint to see are left out, so the vertex count can change from frame to frame.
  if (a <= 0.001f || diameter <= 0) return;
  const int n = std::max(segments, 3);
  // A width beyond the radius stops at the centre and gives a full disc.
  const float outer = 0.5f * diameter, inner = std::max(0.0f, outer - width);
  const auto base = static_cast<uint32_t>(mesh_->positions.size());
  Color c = color;
  c.a *= a;
  for (int i = 0; i < n; ++i) {
    float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    float x = std::cos(t), z = std::sin(t);
    mesh_->positions.push_back({x * inner, 0, z * inner});
    mesh_->positions.push_back({x * outer, 0, z * outer});
    mesh_->colors.push_back(c);
    mesh_->colors.push_back(c);
    mesh_->normals.push_back(Vec3::Up());
    mesh_->normals.push_back(Vec3::Up());
  }
  for (int i = 0; i < n; ++i) {
    // Vertices come in inner, outer pairs, so step i starts at 2 * i. The modulo joins the last
    // step to the first.
    uint32_t a0 = base + 2 * static_cast<uint32_t>(i), b0 = a0 + 1;
    uint32_t a1 = base + 2 * static_cast<uint32_t>((i + 1) % n), b1 = a1 + 1;
    // Wound to face up: inner, next inner, outer.
    mesh_->indices.insert(mesh_->indices.end(), {a0, a1, b0, b0, a1, b1});
  }
}

void RippleField::Build(double time) {
  mesh_->positions.clear();
  mesh_->colors.clear();
  mesh_->normals.clear();
  mesh_->indices.clear();
  if (rimSize > 0) AddRing(rimSize, rimSize * rimBand, rimAlpha);
  const int n = std::max(rings, 0);
  for (int k = 0; k < n && period > 0; ++k) {
    // Rings are spaced evenly through the cycle: three at time 0 have shares 0, 1/3 and 2/3, which
    // with the default sizes means diameters 2, 4.67 and 7.33. The first has alpha 0 then and is
    // skipped.
    double u = time / period + static_cast<double>(k) / n;
    float share = static_cast<float>(u - std::floor(u));
    float d = fromSize + (toSize - fromSize) * share;
    AddRing(d, d * band, alpha * std::sin(kPi * share));
  }
  mesh_->MarkChanged();
}

void RippleField::LateUpdate() {
  if (!attached_) Awake();
  Build(Now());
}

void RegisterRippleComponents() {
  ComponentRegistry::Instance()
      .Register<RippleRing>("RippleRing")
      .Field("period", &RippleRing::period)
      .Field("phase", &RippleRing::phase)
      .Field("fromScale", &RippleRing::fromScale)
      .Field("toScale", &RippleRing::toScale)
      .Field("alpha", &RippleRing::alpha)
      .Field("once", &RippleRing::once);
  ComponentRegistry::Instance()
      .Register<RippleField>("RippleField")
      .Field("rings", &RippleField::rings)
      .Field("period", &RippleField::period)
      .Field("fromSize", &RippleField::fromSize)
      .Field("toSize", &RippleField::toSize)
      .Field("band", &RippleField::band)
      .Field("alpha", &RippleField::alpha)
      .Field("rimSize", &RippleField::rimSize)
      .Field("rimAlpha", &RippleField::rimAlpha)
      .Field("rimBand", &RippleField::rimBand)
      .Field("segments", &RippleField::segments)
      .Field("color", &RippleField::color);
}

}  // namespace engine
