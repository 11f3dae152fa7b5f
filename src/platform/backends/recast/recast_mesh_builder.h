#pragma once
// Turns engine build input into the data of a single-tile Detour mesh.
#include <string>

#include "platform/navigation/nav_mesh.h"

namespace engine::recast {

struct MeshData {
  unsigned char* data = nullptr;  // dtAlloc'd; whoever takes it frees it (dtNavMesh does)
  int size = 0;
  int polygonCount = 0;
  std::string error;
};

// Area names met in the input are registered in `areas`. On failure `data` is null and `error`
// says why.
MeshData BuildMeshData(const NavBuildInput& input, const NavBuildSettings& settings,
                       NavAreaTable& areas);

}  // namespace engine::recast
