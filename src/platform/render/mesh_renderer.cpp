/*
 * Keeps a renderer's mesh and material. GetMesh builds the primitive lazily and remembers success
 * or failure until SetPrimitive clears both; EditMaterial copies a shared material once, until
 * SetSharedMaterial replaces it.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace engine {

MeshRenderer::MeshRenderer() : material_(std::make_shared<Material>()) {}

std::shared_ptr<const Mesh> MeshRenderer::GetMesh() {
  if (mesh_ || meshFromCode_ || buildFailed_) return mesh_;
  std::string error;
  mesh_ = BuildPrimitive(primitive_, &error);
  if (!mesh_) {
    // Once per setting: a broken template should not fill the log every frame.
    buildFailed_ = true;
    Log::Error("MeshRenderer on \"" + GameObject().Name() + "\": " + error);
  }
  return mesh_;
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
  // Null is accepted too: meshFromCode_ then makes GetMesh return null instead of building the
  // primitive.
  mesh_ = std::move(mesh);
  meshFromCode_ = true;
}

void MeshRenderer::SetPrimitive(PrimitiveShape shape) {
  primitive_ = std::move(shape);
  mesh_.reset();
  meshFromCode_ = false;
  buildFailed_ = false;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  // Null becomes a default material because EditMaterial and GetColor dereference the pointer.
  material_ = material ? std::move(material) : std::make_shared<Material>();
  ownMaterial_ = false;
}

Material& MeshRenderer::EditMaterial() {
  if (!ownMaterial_) {
    material_ = std::make_shared<Material>(*material_);
    ownMaterial_ = true;
  }
  return *material_;
}

}  // namespace engine
