#pragma once
// Recast and Detour pass positions as float[3]; these are the only crossings between them and
// engine vectors.
#include "platform/math/vec.h"

namespace engine::recast {

inline void ToRecast(Vec3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

inline Vec3 FromRecast(const float* v) {
  return {v[0], v[1], v[2]};
}

// The poly flag bit that stands for an area id, so a query filter can pick one area by flags
// (the installed Detour has no virtual filters).
inline unsigned short AreaFlag(int areaId) {
  return static_cast<unsigned short>(1u << areaId);
}

inline constexpr unsigned short kAllAreaFlags = 0xffff;

}  // namespace engine::recast
