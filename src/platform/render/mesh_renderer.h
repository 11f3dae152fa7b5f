#pragma once
// Draws a mesh at its object's node: a named primitive from a template, or a mesh built in code.
// Renderers share one material until one asks for its own copy (EditMaterial), so tinting one
// boat does not tint the fleet.
#include <memory>
#include <string>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/primitive.h"
#include "platform/scene/component.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer();

  // The mesh: built from the primitive on first use unless one was set.
  std::shared_ptr<const Mesh> GetMesh();
  void SetMesh(std::shared_ptr<const Mesh> mesh);
  const PrimitiveShape& Primitive() const { return primitive_; }
  void SetPrimitive(PrimitiveShape shape);

  // The material as shared with others; changes show on every renderer sharing it.
  const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material, copied from the shared one the first time it is asked for.
  Material& EditMaterial();
  bool HasOwnMaterial() const { return ownMaterial_; }

  // Shorthands that edit this renderer's own copy.
  Color GetColor() const { return material_->color; }
  void SetColor(Color c) { EditMaterial().color = c; }
  float Alpha() const { return material_->color.a; }
  void SetAlpha(float a) { EditMaterial().color.a = a; }

  int sortingOrder = 0;
  float outlineWidth = 0;
  Color outlineColor{1, 1, 1, 1};

 private:
  friend void RegisterRenderComponents();
  PrimitiveShape primitive_;
  std::shared_ptr<const Mesh> mesh_;
  bool meshFromCode_ = false;
  bool buildFailed_ = false;
  std::shared_ptr<Material> material_;
  bool ownMaterial_ = false;
  bool alphaFromTemplate_ = false;
};

// Registers MeshRenderer, Camera and Light with the component registry for templates.
void RegisterRenderComponents();

}  // namespace engine
