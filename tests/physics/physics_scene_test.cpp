/*
 * Checks physics as game code meets it, through scene objects, colliders, rigid bodies and the
 * static queries. The fixture installs a Bullet world into its own engine, with gravity off and
 * three named layers. Tests build objects with Make, add components and call Frame, which runs one
 * frame of 0.02 s. Code that has to run inside the frame goes into the hooks of a Driver. Results
 * are read from the nodes, from ray casts or from the list a TriggerLog keeps, so both directions
 * are covered: nodes moving bodies and bodies moving nodes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/physics/bullet_physics.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/layers.h"
#include "platform/templates/object_template.h"

using namespace engine;

namespace {

// One frame of this length runs one fixed step, which the sums below rely on: a speed of 50 moves
// a body 1 unit per frame.
constexpr double kStep = 0.02;

// Records the trigger hooks it hears, as "enter:<other object>" / "exit:<other object>".
class TriggerLog : public Component {
 public:
  std::vector<std::string> heard;
  // The name comes from the object holding the other collider, so a child's collider is logged
  // under the child's name and not its parent's.
  void OnTriggerEnter(Collider& other) override {
    heard.push_back("enter:" + other.GameObject().Name());
  }
  void OnTriggerExit(Collider& other) override {
    heard.push_back("exit:" + other.GameObject().Name());
  }
};

// Runs game code inside the frame phases.
class Driver : public Component {
 public:
  std::function<void()> fixed, update;
  void FixedUpdate() override {
    // Calling an empty std::function throws, so a test may set one hook and leave the other unset,
    // or clear it with nullptr.
    if (fixed) fixed();
  }
  void Update() override {
    if (update) update();
  }
};

// Sets up a new engine and physics system for every test. The component types are registered
// first, since templates name them by type.
class PhysicsScene : public ::testing::Test {
 protected:
  PhysicsScene() {
    RegisterPhysicsComponents();
    system = PhysicsSystem::Install(engine, CreateBulletPhysicsWorld());
    PhysicsSettings settings;
    settings.layers.Set(8, "Boat");
    settings.layers.Set(9, "Wall");
    settings.layers.Set(11, "Fish");
    // Without gravity the positions follow from the velocities alone.
    settings.gravity = {0, 0, 0};
    system->Configure(settings);
  }
  // Layer names are reached through static functions and so outlive the engine; resetting them
  // keeps one test's names out of the next.
  ~PhysicsScene() override { Layers::Reset(); }

  SceneObject* Make(const std::string& name, Vec3 position, int layer = 0) {
    SceneObject* o = engine.GetScene().CreateObject(name);
    o->SetLayer(layer);
    o->Transform().SetPosition(position);
    return o;
  }
  template <class C>
  C* WithCollider(SceneObject* o) {
    return o->AddComponent<C>();
  }
  void Frame() { engine.RunFrame(kStep); }

  Engine engine;
  PhysicsSystem* system = nullptr;
};

}  // namespace

TEST_F(PhysicsScene, TemplatesBuildRigidBodiesWithTheirAxisLocks) {
  auto t = TemplateLibrary::Parse(R"({
    "name": "Boat_1", "layer": "Boat", "position": [0, 1, 0],
    "components": [
      {"type": "Rigidbody", "mass": 2, "useGravity": true,
       "constraints": ["FreezePositionY", "FreezeRotationX", "FreezeRotationZ"]},
      {"type": "BoxCollider", "size": [2, 1, 4], "center": [0, 0.5, 0]}
    ]
  })",
                                  "boat.json");
  ASSERT_TRUE(t.value) << t.error;
  SceneObject* boat = TemplateLibrary::Instantiate(*t.value, nullptr);
  auto* rb = boat->GetComponent<Rigidbody>();
  auto* box = boat->GetComponent<BoxCollider>();
  ASSERT_TRUE(rb && box);
  // The list of lock names in the template becomes one set of flags on the component.
  EXPECT_EQ(rb->constraints, kFreezePositionY | kFreezeRotationX | kFreezeRotationZ);
  EXPECT_EQ(rb->BodyCollider(), box);
  // The layer name in the template has to reach the body as the number the fixture gave it, 8.
  EXPECT_EQ(system->World().GetLayer(box->Body()), 8);
  EXPECT_FALSE(system->World().IsKinematic(box->Body()));

  // The y speed of 3 is given on purpose: the lock must swallow it. Ten steps at 1 unit a second
  // make x = 0.2, while y stays exactly 1.
  rb->SetVelocity({1, 3, 0});
  for (int i = 0; i < 10; ++i) Frame();
  Vec3 p = boat->Transform().Position();
  EXPECT_NEAR(p.x, 0.2f, 1e-4f);
  EXPECT_EQ(p.y, 1.0f);
  // The centre offset shifts the box: its top is at 1 + 0.5 + 0.5.
  auto hit = Physics::Raycast({p.x, 5, 0}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 2.0f, 1e-3f);
  EXPECT_EQ(hit->rigidbody, rb);
}

TEST_F(PhysicsScene, TemplateFieldErrorsNameTheLock) {
  struct Case {
    const char* constraints;
    const char* message;
  };
  const Case cases[] = {
      {R"(["FreezeEverything"])", "unknown axis lock \"FreezeEverything\""},
      {"1", "constraint flags 1"},
      {R"("FreezeAll")", "expected a list of axis locks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.constraints);
    // The constraint text is spliced in as raw JSON, so the same template can carry a list, a
    // number or a string.
    auto t = TemplateLibrary::Parse(std::string(R"({"name": "X", "components": [
        {"type": "Rigidbody", "constraints": )") +
                                        c.constraints + "}]}",
                                    "x.json");
    EXPECT_FALSE(t.value);
    EXPECT_NE(t.error.find(c.message), std::string::npos) << t.error;
  }
  // Numbers are accepted as well as names, though not every number: 112 parses here, while 1 is
  // refused above with its value in the message.
  auto ok = TemplateLibrary::Parse(
      R"({"name": "X", "components": [{"type": "Rigidbody", "constraints": 112},
          {"type": "MeshCollider", "convex": true, "vertices": [[0,0,0],[1,0,0],[0,1,0],[0,0,1]]}]})",
      "x.json");
  EXPECT_TRUE(ok.value) << ok.error;
}

TEST_F(PhysicsScene, NodesMovedByGameCodeAreSeenByTheNextQuery) {
  SceneObject* wall = Make("Wall", {0, 0, 10}, 9);
  WithCollider<BoxCollider>(wall);
  Frame();
  LayerMask walls = Layers::GetMask({"Wall"});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20, walls));

  // Moved in a frame update; an after-update query sees the new place with no step between.
  auto* driver = Make("Driver", {})->AddComponent<Driver>();
  std::optional<RaycastHit> seen;
  // The query runs in the same hook, right after the move, so the new place has to reach the
  // physics world without waiting for a step.
  driver->update = [&] {
    wall->Transform().SetPosition({0, 0, 5});
    seen = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20, walls);
  };
  Frame();
  ASSERT_TRUE(seen);
  // The wall's centre is now at 5 and its near face half a unit closer.
  EXPECT_NEAR(seen->distance, 4.5f, 1e-3f);
  EXPECT_EQ(seen->gameObject, wall);
  EXPECT_EQ(seen->transform, &wall->Transform());
  EXPECT_EQ(seen->rigidbody, nullptr);

  // Scale and layer changes are pushed as well.
  driver->update = nullptr;
  wall->Transform().SetLocalScale({1, 1, 3});
  // Scaling z by 3 makes the half size 1.5, so the face is at 5 - 1.5 = 3.5. No frame runs between
  // the change and this query.
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20, walls)->distance, 3.5f, 1e-3f);
  wall->SetLayer(8);
  Frame();
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20, walls));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20, Layers::GetMask({"Boat"})));
}

TEST_F(PhysicsScene, QueriesAfterTheFrameSeeThisFramesStep) {
  SceneObject* fish = Make("Fish", {0, 0, 5}, 11);
  WithCollider<SphereCollider>(fish);
  auto* rb = fish->AddComponent<Rigidbody>();
  rb->SetVelocity({50, 0, 0});  // 1 unit per step
  Frame();
  EXPECT_NEAR(fish->Transform().Position().x, 1.0f, 1e-4f);
  auto hit = Physics::Raycast({1, 0, 0}, {0, 0, 1}, 20, Layers::GetMask({"Fish"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, fish->GetComponent<SphereCollider>());
  // The fish must be gone from its old place as well, not merely be found at the new one.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20, Layers::GetMask({"Fish"})));
}

// The step moves a rigid body's node; what hangs below it moves with it, for the queries right
// after the step and for the ones after the next, a nested rigid body included.
TEST_F(PhysicsScene, CollidersBelowAMovedBodyFollowItAtOnce) {
  SceneObject* boat = Make("Boat", {0, 0, 0}, 8);
  WithCollider<BoxCollider>(boat);
  auto* rb = boat->AddComponent<Rigidbody>();
  rb->useGravity = false;
  SceneObject* mast = Make("Mast", {}, 9);
  mast->Transform().SetParent(&boat->Transform(), false);
  // Local offsets add up along the chain: the mast sits at z = 3 and the dinghy, 3 beyond the
  // mast, at z = 6.
  mast->Transform().SetLocalPosition({0, 0, 3});
  WithCollider<SphereCollider>(mast);
  SceneObject* dinghy = Make("Dinghy", {}, 11);
  dinghy->Transform().SetParent(&mast->Transform(), false);
  dinghy->Transform().SetLocalPosition({0, 0, 3});
  WithCollider<SphereCollider>(dinghy);
  // With a rigid body of its own the dinghy is not part of the boat's body. It follows because its
  // node is carried by its parents.
  dinghy->AddComponent<Rigidbody>()->useGravity = false;
  Frame();
  rb->SetVelocity({50, 0, 0});  // 1 unit per step
  LayerMask walls = Layers::GetMask({"Wall"});
  LayerMask fish = Layers::GetMask({"Fish"});
  for (int step = 1; step <= 3; ++step) {
    SCOPED_TRACE(step);
    Frame();
    float x = static_cast<float>(step);
    EXPECT_NEAR(mast->Transform().Position().x, x, 1e-4f);
    // The rays point straight down at the expected x, so they tell one step's place from the last.
    // The second one, a unit behind, must miss, or the mast's collider would be lagging a step.
    auto hit = Physics::Raycast({x, 5, 3}, {0, -1, 0}, 10, walls);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, mast);
    EXPECT_FALSE(Physics::Raycast({x - 1, 5, 3}, {0, -1, 0}, 10, walls));
    // The dinghy's own body is carried along (a teleport: it keeps no speed of its own).
    auto carried = Physics::Raycast({x, 5, 6}, {0, -1, 0}, 10, fish);
    ASSERT_TRUE(carried);
    EXPECT_EQ(carried->gameObject, dinghy);
  }
}

TEST_F(PhysicsScene, TeleportingTheNodeMovesTheBodyAndKeepsItsVelocity) {
  SceneObject* boat = Make("Boat", {0, 0, 0}, 8);
  WithCollider<BoxCollider>(boat);
  auto* rb = boat->AddComponent<Rigidbody>();
  rb->SetVelocity({0, 0, 5});
  Frame();
  // Moved between frames through the node, not the body. The speed of 5 survives the teleport, so
  // the next frame adds 5 * 0.02 = 0.1 along z.
  boat->Transform().SetPosition({10, 0, 0});
  Frame();
  // One more step of 5 units/s from the new place.
  EXPECT_TRUE(ApproxEqual(boat->Transform().Position(), {10, 0, 0.1f}, 1e-4f));
  // Setting the position on the Rigidbody shows on body and node at once, with no frame between.
  rb->SetPosition({-3, 0, 0});
  EXPECT_EQ(rb->Position(), Vec3(-3, 0, 0));
  EXPECT_EQ(boat->Transform().Position(), Vec3(-3, 0, 0));
}

TEST_F(PhysicsScene, MovePositionReachesItsTargetInOneStep) {
  SceneObject* segment = Make("Trailer_1", {0, 0, 0});
  WithCollider<BoxCollider>(segment);
  auto* rb = segment->AddComponent<Rigidbody>();
  rb->SetKinematic(true);
  auto* driver = Make("Driver", {})->AddComponent<Driver>();
  int steps = 0;
  driver->fixed = [&] {
    ++steps;
    // The targets are absolute and grow with the step count: after three steps -9 along z and 30
    // degrees. Ending exactly there means that the move asked for in a fixed update is done by the
    // step of the same frame.
    rb->MovePosition({0, 0, -3.0f * steps});
    rb->MoveRotation(Quat::Euler(0, 10.0f * steps, 0));
  };
  for (int i = 0; i < 3; ++i) Frame();
  // Stops the test if frames and fixed steps do not go one to one, as the targets below would then
  // be wrong.
  ASSERT_EQ(steps, 3);
  EXPECT_TRUE(ApproxEqual(segment->Transform().Position(), {0, 0, -9}, 1e-4f));
  EXPECT_LT(Angle(segment->Transform().Rotation(), Quat::Euler(0, 30, 0)), 0.01f);
}

TEST_F(PhysicsScene, KinematicSwitchStopsTheBodyAndItsNode) {
  SceneObject* fish = Make("Fish", {0, 0, 0}, 11);
  WithCollider<SphereCollider>(fish);
  auto* rb = fish->AddComponent<Rigidbody>();
  rb->SetVelocity({5, 0, 0});
  Frame();
  rb->SetKinematic(true);
  // Read after the switch, so the later frames have to leave the node exactly where the switch
  // caught it.
  Vec3 at = fish->Transform().Position();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(fish->Transform().Position(), at);
  EXPECT_TRUE(rb->IsKinematic());
  rb->SetKinematic(false);
  EXPECT_EQ(rb->Velocity(), Vec3(0, 0, 0));
}

TEST_F(PhysicsScene, RaycastAllListsEveryColliderInOrderUnderTheMask) {
  std::vector<SceneObject*> fish;
  for (int i = 0; i < 5; ++i) {
    // The fish stand at z = 20, 17, 14, 11 and 8, so the last one made is the nearest and the hits
    // come in reverse order of creation.
    fish.push_back(Make("Fish" + std::to_string(i), {0, 0, 20.0f - 3 * i}, 11));
    WithCollider<SphereCollider>(fish.back());
  }
  SceneObject* wall = Make("Wall", {0, 0, 8}, 9);
  WithCollider<BoxCollider>(wall);
  // The wall shares z = 8 with the nearest fish, and just the mask keeps it out of the list.
  auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 30, Layers::GetMask({"Fish"}));
  ASSERT_EQ(hits.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(hits[i].gameObject, fish[4 - i]);

  // Inactive objects, disabled colliders and destroyed objects drop out.
  fish[4]->SetActive(false);
  fish[3]->GetComponent<SphereCollider>()->SetEnabled(false);
  // No frame runs before the next query, so all three ways of leaving must take effect at once.
  // What remains is fish 1 at 17 and fish 0 at 20.
  engine.GetScene().Destroy(fish[2]);
  hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 30, Layers::GetMask({"Fish"}));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject, fish[1]);
  EXPECT_EQ(hits[1].gameObject, fish[0]);
  // With the fish at 8 and 11 out of the way, the wall is the nearest thing on either layer.
  auto first = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 30, Layers::GetMask({"Fish", "Wall"}));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->gameObject, wall);

  fish[4]->SetActive(true);
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 30, Layers::GetMask({"Fish"})).size(), 3u);
}

TEST_F(PhysicsScene, TriggerHooksReachBothObjectsOnceEach) {
  SceneObject* area = Make("Area", {0, 0, 0});
  auto* areaCollider = WithCollider<BoxCollider>(area);
  areaCollider->size = {4, 4, 4};
  areaCollider->isTrigger = true;
  // Size and trigger flag were written straight to the fields, so the collider has to be told to
  // rebuild its shape from them.
  areaCollider->RefreshShape();
  auto* areaLog = area->AddComponent<TriggerLog>();

  SceneObject* boat = Make("Boat", {10, 0, 0}, 8);
  auto* boatRb = boat->AddComponent<Rigidbody>();
  boatRb->SetKinematic(true);
  WithCollider<SphereCollider>(boat);
  auto* boatLog = boat->AddComponent<TriggerLog>();
  // A collider on a child of the boat: the boat hears about its contacts too.
  SceneObject* bow = Make("Bow", {}, 8);
  bow->Transform().SetParent(&boat->Transform(), false);
  // The bow's collider rides 20 units ahead of the boat, far enough that the two are not inside
  // the area, which reaches 2 from the origin, at the same time.
  bow->Transform().SetLocalPosition({0, 0, 20});
  WithCollider<SphereCollider>(bow);
  auto* bowLog = bow->AddComponent<TriggerLog>();

  auto* driver = Make("Driver", {})->AddComponent<Driver>();
  int step = 0;
  driver->fixed = [&] {
    ++step;
    // Step 3 brings the boat into the area with its bow at z = 20. Step 8 takes the boat to -20
    // and so the bow to 0, inside. Step 12 takes the bow out to -30. The pauses give the hooks
    // time to be heard before the next move.
    if (step == 3) boatRb->MovePosition({0, 0, 0});
    if (step == 8) boatRb->MovePosition({0, 0, -20});
    if (step == 12) boatRb->MovePosition({0, 0, -50});
  };
  for (int i = 0; i < 16; ++i) Frame();
  EXPECT_EQ(areaLog->heard,
            (std::vector<std::string>{"enter:Boat", "exit:Boat", "enter:Bow", "exit:Bow"}));
  // The boat hears two visits, its own and then its child's, since the bow belongs to its rigid
  // body. The bow hears just the one.
  EXPECT_EQ(boatLog->heard,
            (std::vector<std::string>{"enter:Area", "exit:Area", "enter:Area", "exit:Area"}));
  EXPECT_EQ(bowLog->heard, (std::vector<std::string>{"enter:Area", "exit:Area"}));
}

TEST_F(PhysicsScene, DeactivatingInsideATriggerTellsTheOtherSide) {
  SceneObject* area = Make("Area", {0, 0, 0});
  auto* areaCollider = WithCollider<BoxCollider>(area);
  areaCollider->SetTrigger(true);
  auto* areaLog = area->AddComponent<TriggerLog>();
  SceneObject* fish = Make("Fish", {0, 0, 0}, 11);
  fish->AddComponent<Rigidbody>()->SetKinematic(true);
  WithCollider<SphereCollider>(fish);
  Frame();
  ASSERT_EQ(areaLog->heard, std::vector<std::string>{"enter:Fish"});
  // Going inactive inside the area counts as leaving it, and the area hears so in the next frame.
  fish->SetActive(false);
  Frame();
  EXPECT_EQ(areaLog->heard, (std::vector<std::string>{"enter:Fish", "exit:Fish"}));
  // Destroyed while inside: no hook with a dead collider.
  fish->SetActive(true);
  Frame();
  engine.GetScene().Destroy(fish);
  Frame();
  // The list ends with the second enter: destroying the fish adds no exit, so code that counts
  // what is inside cannot rely on one.
  EXPECT_EQ(areaLog->heard, (std::vector<std::string>{"enter:Fish", "exit:Fish", "enter:Fish"}));
}

TEST_F(PhysicsScene, RigidbodyAddedOrRemovedLaterRebuildsTheCollider) {
  SceneObject* crate = Make("Crate", {0, 0, 0});
  auto* box = WithCollider<BoxCollider>(crate);
  EXPECT_EQ(box->AttachedRigidbody(), nullptr);
  // The collider was there first, as scenery. Adding the Rigidbody attaches it at once, before a
  // frame has run.
  auto* rb = crate->AddComponent<Rigidbody>();
  EXPECT_EQ(rb->BodyCollider(), box);
  rb->SetVelocity({0, 0, 10});
  Frame();
  EXPECT_NEAR(crate->Transform().Position().z, 0.2f, 1e-4f);

  engine.GetScene().Destroy(rb);
  EXPECT_EQ(box->AttachedRigidbody(), nullptr);
  // Two frames, because a body that kept its speed of 10 would be at 0.6 by then instead of 0.2.
  Frame();
  Frame();
  EXPECT_NEAR(crate->Transform().Position().z, 0.2f, 1e-4f) << "scenery again";
  // Not kinematic either: the collider goes back to a static body, which the ray below still
  // finds.
  EXPECT_FALSE(system->World().IsKinematic(box->Body()));
  EXPECT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, 10));
}

TEST_F(PhysicsScene, RigidbodyWithoutColliderMovesItsNode) {
  SceneObject* marker = Make("Marker", {0, 0, 0});
  auto* rb = marker->AddComponent<Rigidbody>();
  rb->SetConstraints(kFreezePositionY);
  rb->SetVelocity({5, 5, 0});
  Frame();
  // The speed acts on the node directly, 5 * 0.02 = 0.1 along x, while the lock holds y although 5
  // was asked for there too.
  EXPECT_TRUE(ApproxEqual(marker->Transform().Position(), {0.1f, 0, 0}, 1e-5f));
  rb->MovePosition({3, 0, 3});
  Frame();
  // The move does not clear the speed: the same frame brings the node to x = 3 and adds another
  // 0.1.
  EXPECT_TRUE(ApproxEqual(marker->Transform().Position(), {3.1f, 0, 3}, 1e-5f));
}

TEST_F(PhysicsScene, BrokenCollidersAreLoggedAndLeftOut) {
  SceneObject* o = Make("Broken", {0, 0, 5});
  LogCapture log;
  auto* mesh = o->AddComponent<MeshCollider>();
  // The error comes as soon as the component is added, and it names the object so that the broken
  // one can be found.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "MeshCollider on \"Broken\" has no mesh"));
  EXPECT_TRUE(mesh->Body().IsNull());
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
  // A mesh given later makes the body.
  mesh->SetMesh({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, {0, 1, 2});
  auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, mesh);
  Frame();
}

TEST_F(PhysicsScene, WithoutASystemCollidersAreInert) {
  Engine other;  // a second engine with no physics becomes the current one
  LogCapture log;
  SceneObject* o = other.GetScene().CreateObject("Lonely");
  o->AddComponent<BoxCollider>();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no physics system"));
  // Queries go to the current engine, which has no physics, so they find nothing. Adding a
  // collider there costs a warning, and the frame below still has to run.
  EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, 10));
  other.RunFrame(kStep);
}
