// The navigation service of a build that has no Recast/Detour (the browser build when
// scripts/web-deps could not get its source). No mesh is ever built, so the service answers as
// the Recast backend does before its first build: agents exist and wait off the mesh where they
// were put, and every query says there is no mesh. The build failure is logged once, naming what
// is missing, so a player's report shows why bots do not sail.
#include <vector>

#include "platform/log/log.h"
#include "platform/navigation/recast_navigation.h"

namespace engine {
namespace {

struct Agent {
  uint32_t generation = 0;  // 0: the slot is free
  Vec3 position;
  NavAgentParams params;
  std::optional<Vec3> destination;
  float heading = 0;
  bool stopped = false;
};

class NoNavigation : public Navigation {
 public:
  NavBuildResult Build(const NavBuildInput&, const NavBuildSettings&) override {
    NavBuildResult r;
    r.error = "this build has no Recast/Detour library, so no navigation mesh can be made";
    if (!warned_) Log::Warning("Navigation: " + r.error + "; bots stay where they are");
    warned_ = true;
    return r;
  }
  bool HasMesh() const override { return false; }
  std::optional<Vec3> NearestPoint(Vec3, float, std::string_view) const override {
    return std::nullopt;
  }
  std::optional<std::vector<Vec3>> FindPath(Vec3, Vec3) const override { return std::nullopt; }

  NavAgentId AddAgent(Vec3 pos, const NavAgentParams& params) override {
    uint32_t index = 0;
    while (index < agents_.size() && agents_[index].generation != 0) ++index;
    if (index == agents_.size()) agents_.emplace_back();
    Agent& a = agents_[index];
    uint32_t generation = ++generations_;
    a = Agent{};
    a.generation = generation;
    a.position = pos;
    a.params = params;
    return {index, generation};
  }
  void RemoveAgent(NavAgentId id) override {
    if (Agent* a = Find(id)) a->generation = 0;
  }
  bool IsAlive(NavAgentId id) const override { return Find(id) != nullptr; }
  void SetAgentParams(NavAgentId id, const NavAgentParams& params) override {
    if (Agent* a = Find(id)) a->params = params;
  }
  NavAgentParams AgentParams(NavAgentId id) const override {
    const Agent* a = Find(id);
    return a ? a->params : NavAgentParams{};
  }
  bool Warp(NavAgentId id, Vec3 pos) override {
    Agent* a = Find(id);
    if (!a) return false;
    a->position = pos;
    return true;
  }
  // Off the mesh, so no destination can be reached; it is kept for when one could be.
  bool SetDestination(NavAgentId id, Vec3 destination) override {
    if (Agent* a = Find(id)) a->destination = destination;
    return false;
  }
  void ClearDestination(NavAgentId id) override {
    if (Agent* a = Find(id)) a->destination.reset();
  }
  std::optional<Vec3> Destination(NavAgentId id) const override {
    const Agent* a = Find(id);
    return a ? a->destination : std::nullopt;
  }
  void SetStopped(NavAgentId id, bool stopped) override {
    if (Agent* a = Find(id)) a->stopped = stopped;
  }
  bool IsStopped(NavAgentId id) const override {
    const Agent* a = Find(id);
    return a && a->stopped;
  }
  bool IsOnMesh(NavAgentId) const override { return false; }
  float RemainingDistance(NavAgentId id) const override {
    const Agent* a = Find(id);
    return a && a->destination ? (*a->destination - a->position).Length() : 0.0f;
  }
  bool HasArrived(NavAgentId) const override { return false; }
  Vec3 Position(NavAgentId id) const override {
    const Agent* a = Find(id);
    return a ? a->position : Vec3{};
  }
  Vec3 Velocity(NavAgentId) const override { return {}; }
  float Heading(NavAgentId id) const override {
    const Agent* a = Find(id);
    return a ? a->heading : 0.0f;
  }
  void SetHeading(NavAgentId id, float degrees) override {
    if (Agent* a = Find(id)) a->heading = degrees;
  }
  int AgentCount() const override {
    int n = 0;
    for (const Agent& a : agents_) n += a.generation != 0;
    return n;
  }
  void Update(float) override {}

 private:
  Agent* Find(NavAgentId id) {
    return id.IsValid() && id.index < agents_.size() &&
                   agents_[id.index].generation == id.generation
               ? &agents_[id.index]
               : nullptr;
  }
  const Agent* Find(NavAgentId id) const { return const_cast<NoNavigation*>(this)->Find(id); }

  std::vector<Agent> agents_;
  uint32_t generations_ = 0;
  bool warned_ = false;
};

}  // namespace

std::unique_ptr<Navigation> CreateRecastNavigation() {
  return std::make_unique<NoNavigation>();
}

}  // namespace engine
