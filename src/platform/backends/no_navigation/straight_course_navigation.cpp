/*
 * Moves agents over a plain list of walkable triangles with obstacle footprints cut out. Build
 * replaces the triangles, obstacles and settings and puts the living agents down again; before the
 * first successful Build no point counts as open and agents stay off the mesh. Placement,
 * destinations, paths and steering rest on Open, which tests one point against triangles and
 * footprints, either directly or through the ring search of Snap. Update gives each agent on the
 * mesh one Steer step, which sets velocity, position and heading. Ids pair a slot index with a
 * generation, so the id of a removed agent finds nothing even after its slot is taken again.
 */
#include "platform/backends/no_navigation/straight_course_navigation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/log/log.h"

namespace engine {
namespace {

// Closer than this to its destination an agent is there (as the Recast backend has it).
constexpr float kArriveEpsilon = 0.05f;
// How far apart a straight course is sampled for obstacles.
constexpr float kCourseStep = 0.25f;
// The turns tried, in this order, when the way ahead is blocked.
constexpr float kSideTurns[] = {30, -30, 60, -60, 90, -90};

// The corners may go round either way, since HeightOver divides by the signed area.
struct Triangle {
  Vec3 a, b, c;
  int area = 1;
};

// The corners lie in the ground plane, with world z held in Vec2's y. They may go round either
// way, but Covers needs a convex outline.
struct Footprint {
  std::vector<Vec2> corners;
  float minY = -1, maxY = 1;
};

// Slots in agents_ are marked free and taken again, not erased, so an index handed out in an id
// keeps its place.
struct Agent {
  uint32_t generation = 0;  // 0: the slot is free
  Vec3 position;
  Vec3 velocity;
  NavAgentParams params;
  // Holds the snapped point rather than the one the caller asked for, so Steer can put the agent
  // exactly on it.
  std::optional<Vec3> destination;
  float heading = 0;
  bool stopped = false;
  bool onMesh = false;
};

// Twice the signed area of the triangle o, a, b: (0,0), (1,0), (0,1) gives 1, and swapping the
// last two gives -1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = ab.x * ab.x + ab.y * ab.y;
  // The clamp keeps the nearest point on the segment: for p (5,3) and a segment from (0,0) to
  // (4,0), t is 20/16, cut to 1, so the distance is taken to (4,0). A segment without length
  // counts as the point a.
  float t =
      len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
  Vec2 d = p - (a + ab * t);
  return std::sqrt(d.x * d.x + d.y * d.y);
}

// The height of the triangle under p, when p lies inside it seen from above.
std::optional<float> HeightOver(const Triangle& t, Vec2 p) {
  Vec2 a{t.a.x, t.a.z}, b{t.b.x, t.b.z}, c{t.c.x, t.c.z};
  float area = Cross(a, b, c);
  // A triangle that is a sliver or stands upright has next to no area from above, and dividing by
  // it would give wild weights.
  if (std::abs(area) < 1e-8f) return std::nullopt;
  // The weights of the three corners add up to 1 and are all positive inside, whichever way the
  // triangle winds. The small tolerance below keeps a point on a shared edge from slipping between
  // two triangles.
  float u = Cross(b, c, p) / area, v = Cross(c, a, p) / area, w = Cross(a, b, p) / area;
  if (u < -1e-5f || v < -1e-5f || w < -1e-5f) return std::nullopt;
  return u * t.a.y + v * t.b.y + w * t.c.y;
}

// True inside the footprint or closer than margin to its outline, which grows the shape with
// rounded corners.
bool Covers(const Footprint& f, Vec2 p, float margin) {
  size_t n = f.corners.size();
  if (n < 3) return false;
  bool inside = true;
  float sign = 0;
  for (size_t i = 0; i < n; ++i) {
    float c = Cross(f.corners[i], f.corners[(i + 1) % n], p);
    // The first nonzero side sets the sign the others must match; a point exactly on an edge's
    // line gives 0 and rules nothing out.
    if (c != 0 && sign == 0) sign = c;
    if (c * sign < 0) inside = false;
  }
  if (inside) return true;
  for (size_t i = 0; i < n; ++i)
    if (SegmentDistance(p, f.corners[i], f.corners[(i + 1) % n]) < margin) return true;
  return false;
}

// Height is left out, so slopes do not count towards arrival or remaining distance.
float Flat(Vec3 a, Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// fmod keeps the sign of its input, so -30 stays -30 and needs the added turn to become 330.
float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  return d < 0 ? d + 360.0f : d;
}

class StraightCourseNavigation : public Navigation {
 public:
  NavBuildResult Build(const NavBuildInput& input, const NavBuildSettings& settings) override {
    NavBuildResult r;
    // Gathered apart from triangles_, so an error return leaves the surfaces of the last good
    // build in use.
    std::vector<Triangle> triangles;
    for (const NavSurface& s : input.surfaces) {
      std::optional<int> area = Areas().Register(s.area);
      if (!area) {
        r.error = "too many navigation areas (at most " + std::to_string(kMaxNavAreas) + ")";
        return r;
      }
      // One or two indices left over at the end are ignored: 7 indices make two triangles.
      for (size_t i = 0; i + 2 < s.indices.size(); i += 3) {
        int ia = s.indices[i], ib = s.indices[i + 1], ic = s.indices[i + 2];
        int n = static_cast<int>(s.vertices.size());
        if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) {
          r.error = "a surface of area \"" + s.area + "\" has a vertex index out of range";
          return r;
        }
        triangles.push_back({s.vertices[ia], s.vertices[ib], s.vertices[ic], *area});
      }
    }
    if (triangles.empty()) {
      r.error = "there is no walkable surface";
      return r;
    }
    triangles_ = std::move(triangles);
    obstacles_.clear();
    for (const NavObstacle& o : input.obstacles)
      obstacles_.push_back({o.footprint, o.minY, o.maxY});
    // Settings and built_ must be in place before the agents are put down below, because Snap
    // reads both.
    settings_ = settings;
    built_ = true;
    if (!warned_)
      Log::Warning(
          "Navigation: this build has no Recast/Detour library, so there is no navigation mesh: "
          "agents sail straight courses, turn aside along obstacles and stop where none is free");
    warned_ = true;
    // An agent with nothing open within reach keeps its position but leaves the mesh, and Update
    // passes it by until a later Build or Warp finds it a place.
    for (Agent& a : agents_)
      if (a.generation) Place(a, a.position);
    r.ok = true;
    r.polygonCount = static_cast<int>(triangles_.size());
    return r;
  }
  bool HasMesh() const override { return built_; }

  std::optional<Vec3> NearestPoint(Vec3 pos, float maxDistance,
                                   std::string_view area) const override {
    std::optional<int> id = Areas().Find(area);
    if (!id || !built_) return std::nullopt;
    if (auto p = Open(pos, *id)) return p;
    // Rings round the point, nearest first, until one holds open water of the area.
    float step = std::max(0.1f, settings_.cellSize);
    // The small slack keeps the outermost ring when the repeated additions round slightly above
    // maxDistance.
    for (float r = step; r <= maxDistance + 1e-4f; r += step) {
      // Larger rings get more points, so neighbours stay about a step apart: a step of 0.5 at
      // radius 5 gives 62 points, and small rings get at least 8.
      int count = std::max(8, static_cast<int>(2 * 3.14159265f * r / step));
      for (int i = 0; i < count; ++i) {
        float a = 2 * 3.14159265f * i / count;
        if (auto p = Open({pos.x + r * std::sin(a), pos.y, pos.z + r * std::cos(a)}, *id)) return p;
      }
    }
    return std::nullopt;
  }

  std::optional<std::vector<Vec3>> FindPath(Vec3 from, Vec3 to) const override {
    std::optional<Vec3> start = Snap(from), end = Snap(to);
    if (!start || !end) return std::nullopt;
    // Straight on as far as the water is open: that is the reachable point nearest `to`
    // that this service can vouch for.
    Vec3 last = *start;
    // When both ends snap to the same point the length is 0 and the loop does not run, so the
    // division by length is never reached.
    float length = Flat(*start, *end);
    // The bound runs one step past the length so that the end itself is tested: for 1.1 the last d
    // is 1.25, which t cuts to 1.
    for (float d = kCourseStep; d < length + kCourseStep; d += kCourseStep) {
      float t = std::min(1.0f, d / length);
      Vec3 p = *start + (*end - *start) * t;
      std::optional<Vec3> open = Open(p, 0, settings_.agentRadius);
      if (!open) break;
      last = *open;
    }
    // Two points in every case, equal when the first sample is already blocked.
    return std::vector<Vec3>{*start, last};
  }

  NavAgentId AddAgent(Vec3 pos, const NavAgentParams& params) override {
    uint32_t index = 0;
    while (index < agents_.size() && agents_[index].generation != 0) ++index;
    // Growing the vector may move the agents, so the reference is taken only afterwards.
    if (index == agents_.size()) agents_.emplace_back();
    Agent& a = agents_[index];
    a = Agent{};
    // One counter serves all slots, so a slot taken again gets a number its former ids do not
    // have.
    a.generation = ++generations_;
    a.params = params;
    // Place reads the radius, so the parameters have to be set first.
    Place(a, pos);
    return {index, a.generation};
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
    // The destination survives a warp; an agent that lands on the mesh sets off for it again from
    // rest.
    Place(*a, pos);
    a->velocity = {};
    return a->onMesh;
  }
  bool SetDestination(NavAgentId id, Vec3 destination) override {
    Agent* a = Find(id);
    if (!a || !a->onMesh) return false;
    // Snapped with the agent's own radius, so the point keeps that much room from obstacles. When
    // nothing is open near it, the earlier destination stays.
    std::optional<Vec3> there = Snap(destination, a->params.radius);
    if (!there) return false;
    a->destination = *there;
    return true;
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
  bool IsOnMesh(NavAgentId id) const override {
    const Agent* a = Find(id);
    return a && a->onMesh;
  }
  float RemainingDistance(NavAgentId id) const override {
    const Agent* a = Find(id);
    // The straight distance, not the length of a course round obstacles. 0 also stands for no
    // destination or an unknown id, so it does not prove arrival.
    return a && a->destination ? Flat(*a->destination, a->position) : 0.0f;
  }
  // Worked out afresh on each call, so it turns false again when the agent is warped away or given
  // a farther destination.
  bool HasArrived(NavAgentId id) const override {
    const Agent* a = Find(id);
    return a && a->destination &&
           Flat(*a->destination, a->position) <=
               std::max(a->params.stoppingDistance, kArriveEpsilon) + 1e-4f;
  }
  Vec3 Position(NavAgentId id) const override {
    const Agent* a = Find(id);
    return a ? a->position : Vec3{};
  }
  Vec3 Velocity(NavAgentId id) const override {
    const Agent* a = Find(id);
    return a ? a->velocity : Vec3{};
  }
  float Heading(NavAgentId id) const override {
    const Agent* a = Find(id);
    return a ? a->heading : 0.0f;
  }
  void SetHeading(NavAgentId id, float degrees) override {
    if (Agent* a = Find(id)) a->heading = WrapDegrees(degrees);
  }
  int AgentCount() const override {
    int n = 0;
    for (const Agent& a : agents_) n += a.generation != 0;
    return n;
  }

  void Update(float dt) override {
    if (dt <= 0) return;
    for (Agent& a : agents_)
      if (a.generation && a.onMesh) Steer(a, dt);
  }

 private:
  // Open water under p: on a surface of `area` (any area when 0) near p's height and clear of
  // every obstacle by `margin`. Gives p at the surface's height.
  std::optional<Vec3> Open(Vec3 p, int area, float margin = -1) const {
    // Any negative margin means the agent radius of the build, while 0 is a real margin.
    if (margin < 0) margin = settings_.agentRadius;
    Vec2 flat{p.x, p.z};
    std::optional<float> height;
    for (const Triangle& t : triangles_) {
      if (area != 0 && t.area != area) continue;
      std::optional<float> h = HeightOver(t, flat);
      // With surfaces stacked closer than the vertical extent, the first match in build order
      // wins, not the nearest one.
      if (h && std::abs(*h - p.y) <= settings_.snapExtents.y) {
        height = h;
        break;
      }
    }
    if (!height) return std::nullopt;
    // The blocked range reaches an agent's height below the obstacle, where its head would strike:
    // with minY 3 and a height of 2, surfaces from 1 up to maxY are closed.
    for (const Footprint& f : obstacles_)
      if (*height >= f.minY - settings_.agentHeight && *height <= f.maxY && Covers(f, flat, margin))
        return std::nullopt;
    return Vec3{p.x, *height, p.z};
  }

  // The open water nearest p within the snap extents, over any area.
  std::optional<Vec3> Snap(Vec3 p, float margin = -1) const {
    if (!built_) return std::nullopt;
    if (auto open = Open(p, 0, margin)) return open;
    // The search is round, so the larger of the two horizontal extents serves as its radius.
    float reach = std::max(settings_.snapExtents.x, settings_.snapExtents.z);
    float step = std::max(0.1f, settings_.cellSize);
    for (float r = step; r <= reach + 1e-4f; r += step)
      for (int i = 0; i < 16; ++i) {
        float a = 2 * 3.14159265f * i / 16;
        if (auto open = Open({p.x + r * std::sin(a), p.y, p.z + r * std::cos(a)}, 0, margin))
          return open;
      }
    return std::nullopt;
  }

  // Without open water in reach the agent keeps the raw position and is marked off the mesh.
  void Place(Agent& a, Vec3 pos) {
    std::optional<Vec3> open = built_ ? Snap(pos, a.params.radius) : std::nullopt;
    a.onMesh = open.has_value();
    a.position = open ? *open : pos;
  }

  void Steer(Agent& a, float dt) {
    // Stays zero for an agent that is stopped, there, or without a destination, so it slows down
    // within its acceleration instead of halting at once.
    Vec3 desired{};
    if (a.destination && !a.stopped) {
      Vec3 to = *a.destination - a.position;
      to.y = 0;
      float distance = to.Length();
      // What remains before the stopping distance sets the top speed below: at distance 5 with a
      // stopping distance of 1, an acceleration of 2 allows sqrt(2 * 2 * 4) = 4.
      float left = distance - std::max(a.params.stoppingDistance, 0.0f);
      if (distance <= kArriveEpsilon) {
        a.position = *a.destination;
      } else if (left > 0) {
        // Full speed until the braking distance, then slowing so it stops on the point.
        float speed = std::min(a.params.speed, std::sqrt(2 * a.params.acceleration * left));
        desired = to * (speed / distance);
      }
    }
    Vec3 change = desired - a.velocity;
    // Velocity may change by this much in one step: an acceleration of 2 over 0.1 seconds allows
    // 0.2.
    float most = a.params.acceleration * dt;
    if (change.Length() > most) change = change * (most / change.Length());
    a.velocity = a.velocity + change;
    // Returning here also leaves the heading of a resting agent alone, as a direction taken from
    // so small a velocity means nothing.
    if (a.velocity.Length() < 1e-4f) {
      a.velocity = {};
      return;
    }
    // Open answers with the surface's height, which is how an agent follows slopes.
    std::optional<Vec3> next = Open(a.position + a.velocity * dt, 0, a.params.radius);
    if (!next) {
      // Blocked ahead: the first course aside that is open, at the same speed.
      for (float turn : kSideTurns) {
        // A turn about the up axis. Positive angles lead from +z towards +x, the same sense as the
        // heading.
        float r = turn * 3.14159265f / 180.0f;
        Vec3 v{a.velocity.x * std::cos(r) + a.velocity.z * std::sin(r), 0,
               -a.velocity.x * std::sin(r) + a.velocity.z * std::cos(r)};
        next = Open(a.position + v * dt, 0, a.params.radius);
        if (next) {
          a.velocity = v;
          break;
        }
      }
    }
    // The destination stays, so the next Update starts again from rest and tries anew.
    if (!next) {
      a.velocity = {};
      return;
    }
    a.position = *next;
    float want = std::atan2(a.velocity.x, a.velocity.z) * 180.0f / 3.14159265f;
    // The shorter way round, from -180 to 180: wanting 10 at heading 350 gives fmod(200, 360) -
    // 180 = 20. Adding 540 keeps the fmod input from going negative.
    float delta = std::fmod(want - a.heading + 540.0f, 360.0f) - 180.0f;
    float most_turn = a.params.angularSpeed * dt;
    a.heading = WrapDegrees(a.heading + std::clamp(delta, -most_turn, most_turn));
  }

  // The pointer leads into agents_, so it must not be held across AddAgent, which may move the
  // slots.
  Agent* Find(NavAgentId id) {
    return id.IsValid() && id.index < agents_.size() &&
                   agents_[id.index].generation == id.generation
               ? &agents_[id.index]
               : nullptr;
  }
  const Agent* Find(NavAgentId id) const {
    // Casting const away does no harm here, since the other overload changes nothing.
    return const_cast<StraightCourseNavigation*>(this)->Find(id);
  }

  std::vector<Triangle> triangles_;
  std::vector<Footprint> obstacles_;
  NavBuildSettings settings_ = DefaultNavBuildSettings();
  std::vector<Agent> agents_;
  uint32_t generations_ = 0;
  bool built_ = false;
  bool warned_ = false;
};

}  // namespace

std::unique_ptr<Navigation> CreateStraightCourseNavigation() {
  return std::make_unique<StraightCourseNavigation>();
}

}  // namespace engine
