#pragma once
// The navigation service of a build without Recast/Detour: agents sail straight at their
// destinations over the surfaces of the last build, turn aside along an obstacle that stands in
// the way, and stop where no course is free. No mesh is made, so paths are straight lines; the
// Recast backend plans round obstacles instead.
#include <memory>

#include "platform/navigation/nav_mesh.h"

namespace engine {

std::unique_ptr<Navigation> CreateStraightCourseNavigation();

}  // namespace engine
