#pragma once
// The navigation service in the frame loop: after the components' frame update it feeds the
// agents' settings to the crowd, moves the crowd on by the frame time and writes every agent's
// position (and, while it moves, its heading) back to its node.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/system.h"
#include "platform/navigation/nav_mesh.h"

namespace engine {

class Engine;
class NavMeshAgent;

class NavigationSystem : public System {
 public:
  explicit NavigationSystem(std::unique_ptr<Navigation> navigation);
  ~NavigationSystem() override;

  // Hands the service to the engine (which owns it) and hooks it into the loop.
  static NavigationSystem& Install(Engine& engine, std::unique_ptr<Navigation> navigation);
  // The current engine's navigation; null when none is installed.
  static NavigationSystem* Current();
  // The nearest mesh point within maxDistance in one area; nullopt when there is none or no
  // navigation is installed (callers fall back to the point itself).
  static std::optional<Vec3> NearestPoint(Vec3 pos, float maxDistance, std::string_view area);

  Navigation& Mesh() { return *navigation_; }

  // After the components' updates, so destinations set this frame are followed this frame.
  int Order() const override { return 100; }
  void OnFrameUpdate(float dt, float unscaledDt) override;

  // Called by the agents as they are enabled and disabled.
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  int RegisteredAgents() const { return static_cast<int>(agents_.size()); }

 private:
  void PushSettings(NavMeshAgent& agent);
  void WriteBack(NavMeshAgent& agent);

  std::unique_ptr<Navigation> navigation_;
  std::vector<NavMeshAgent*> agents_;
};

}  // namespace engine
