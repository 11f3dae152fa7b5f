// The navigation service of a build that has no Recast/Detour (the browser build when
// scripts/web-deps could not get its source): the straight-course service stands in for it, so
// bots still sail to their fish and home, only without planned paths.
#include "platform/backends/no_navigation/straight_course_navigation.h"
#include "platform/navigation/recast_navigation.h"

namespace engine {

std::unique_ptr<Navigation> CreateRecastNavigation() {
  return CreateStraightCourseNavigation();
}

}  // namespace engine
