// The vector solver must give exactly Bullet's results: a stored level solution replays only if
// every step comes out the same to the last bit.

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "platform/physics/VectorConstraintSolver.h"

namespace engine {
namespace {

// Runs the same inputs through Bullet's solver and ours and compares the raw bits of the results,
// first for single constraint rows, then for a whole simulated world. For rows, RowFixture draws
// random RowInputs, which are written to two separate sets of bodies and rows, one for each
// solver. For the world, two ChainWorld objects that differ only in their solver are stepped side
// by side. The row test needs SSE2; the world test does not. Vectors compare x, y and z and leave
// out btVector3's fourth component.
bool SameBits(const btVector3& a, const btVector3& b) {
  return std::memcmp(&a.x(), &b.x(), 3 * sizeof(btScalar)) == 0;
}

// Unlike ==, a bit comparison tells 0 from -0 and accepts two NaNs with the same bits.
bool SameBits(btScalar a, btScalar b) {
  return std::memcmp(&a, &b, sizeof(btScalar)) == 0;
}

#if defined(__SSE2__)

struct RowCase {
  const char* name;
  btScalar lower, upper;
  bool staticB;  // the second body has no rigid body (the world)
};

// One row and its two bodies, drawn at random; applied alike to Bullet's copy and ours.
struct RowInputs {
  btVector3 linearA, angularA, linearB, angularB;  // the bodies' velocity changes so far
  btVector3 angularFactor, linearFactor, inverseMassA, inverseMassB;
  btVector3 relpos1, normal1, relpos2, normal2, angularComponentA, angularComponentB;
  btScalar applied, jacobian, rhs, cfm;

  // Solving a row changes the bodies and the row in place, so each solver needs its own set filled
  // from the same inputs. The case decides the limits and whether b has a rigid body.
  void Apply(btSolverBody& a, btSolverBody& b, btSolverConstraint& row, const RowCase& c,
             btRigidBody& rigid) const {
    for (btSolverBody* body : {&a, &b}) {
      body->m_angularFactor = angularFactor;
      body->m_linearFactor = linearFactor;
    }
    a.m_deltaLinearVelocity = linearA;
    a.m_deltaAngularVelocity = angularA;
    a.m_invMass = inverseMassA;
    a.m_originalBody = &rigid;
    b.m_deltaLinearVelocity = linearB;
    b.m_deltaAngularVelocity = angularB;
    b.m_invMass = inverseMassB;
    b.m_originalBody = c.staticB ? nullptr : &rigid;
    row.m_relpos1CrossNormal = relpos1;
    row.m_contactNormal1 = normal1;
    row.m_relpos2CrossNormal = relpos2;
    row.m_contactNormal2 = normal2;
    row.m_angularComponentA = angularComponentA;
    row.m_angularComponentB = angularComponentB;
    row.m_appliedImpulse = applied;
    row.m_jacDiagABInv = jacobian;
    row.m_rhs = rhs;
    row.m_cfm = cfm;
    row.m_lowerLimit = c.lower;
    row.m_upperLimit = c.upper;
  }
};

class RowFixture {
 public:
  explicit RowFixture(unsigned seed) : random_(seed) {}

  // The order of these calls is part of the input: they share one random stream, so moving or
  // adding one changes the draws after it for a given seed.
  RowInputs Draw() {
    RowInputs in;
    in.linearA = Vector(2.0f);
    in.angularA = Vector(5.0f);
    in.linearB = Vector(2.0f);
    in.angularB = Vector(5.0f);
    in.angularFactor = btVector3(1.0f, Chance() ? 0.0f : 1.0f, 1.0f);
    in.linearFactor = btVector3(1.0f, 1.0f, Chance() ? 0.0f : 1.0f);
    // Uniform(1) lies between -1 and 1, so the inverse mass stays between 0.1 and 2.1 and never
    // reaches zero; the 1.05 for the jacobian does the same.
    in.inverseMassA = btVector3(1.0f, 1.0f, 1.0f) * (1.1f + Uniform(1.0f));
    in.inverseMassB = btVector3(1.0f, 1.0f, 1.0f) * (1.1f + Uniform(1.0f));
    in.relpos1 = Vector(1.0f);
    in.normal1 = Vector(1.0f).normalized();
    in.relpos2 = Vector(1.0f);
    in.normal2 = -in.normal1;
    in.angularComponentA = Vector(3.0f);
    in.angularComponentB = Vector(3.0f);
    in.applied = Uniform(2.0f);
    in.jacobian = 1.05f + Uniform(1.0f);
    in.rhs = Uniform(10.0f);
    in.cfm = Chance() ? 0.0f : 1e-3f * (1.0f + Uniform(1.0f));
    return in;
  }

  btRigidBody& Rigid() { return rigid_; }

 private:
  float Uniform(float size) { return std::uniform_real_distribution<float>(-size, size)(random_); }
  bool Chance() { return Uniform(1.0f) < 0.0f; }
  // Braces fix the evaluation order, x then y then z; as plain call arguments the three draws
  // could come in any order.
  btVector3 Vector(float size) { return {Uniform(size), Uniform(size), Uniform(size)}; }

  std::mt19937 random_;
  // Has neither shape nor motion state; it serves as the non-null original body of the solver
  // bodies, whose inverse masses are drawn separately.
  btRigidBody rigid_{btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, nullptr)};
};

TEST(VectorConstraintSolver, RowsGiveBulletsBits) {
  // Draw gives an applied impulse from -2 to 2, so a limit of 0.5 often cuts in: in the generic
  // row, with 1.5 applied and a change of 0.2, the sum 1.7 is clamped to 0.5 and the change
  // becomes -1.
  const RowCase cases[] = {
      {"joint row, both bodies", -BT_LARGE_FLOAT, BT_LARGE_FLOAT, false},
      {"limited row, clamped often", -0.5f, 0.5f, false},
      {"one-sided row", 0.0f, BT_LARGE_FLOAT, false},
      {"row against the world", -1.0f, 1.0f, true},
  };
  btSequentialImpulseConstraintSolver bullet;
  // Bullet's scalar rows are asked for by name, since its active ones may be SIMD versions.
  const btSingleConstraintRowSolver referenceGeneric = bullet.getScalarConstraintRowSolverGeneric();
  const btSingleConstraintRowSolver referenceLower =
      bullet.getScalarConstraintRowSolverLowerLimit();
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The same seed for each case repeats the same 2000 draws, so cases differ only in their
    // limits and second body.
    RowFixture fixture(7);
    for (int i = 0; i < 2000; ++i) {
      const RowInputs inputs = fixture.Draw();
      for (bool lowerOnly : {false, true}) {
        btSolverBody a, b, a2, b2;
        btSolverConstraint row, row2;
        inputs.Apply(a, b, row, c, fixture.Rigid());
        inputs.Apply(a2, b2, row2, c, fixture.Rigid());
        const btScalar expected =
            lowerOnly ? referenceLower(a, b, row) : referenceGeneric(a, b, row);
        const btScalar got = lowerOnly ? SolveConstraintRowLowerLimit(a2, b2, row2)
                                       : SolveConstraintRowGeneric(a2, b2, row2);
        ASSERT_TRUE(SameBits(expected, got)) << i << ": " << expected << " against " << got;
        ASSERT_TRUE(SameBits(row.m_appliedImpulse, row2.m_appliedImpulse)) << i;
        ASSERT_TRUE(SameBits(a.m_deltaLinearVelocity, a2.m_deltaLinearVelocity)) << i;
        ASSERT_TRUE(SameBits(a.m_deltaAngularVelocity, a2.m_deltaAngularVelocity)) << i;
        ASSERT_TRUE(SameBits(b.m_deltaLinearVelocity, b2.m_deltaLinearVelocity)) << i;
        ASSERT_TRUE(SameBits(b.m_deltaAngularVelocity, b2.m_deltaAngularVelocity)) << i;
      }
    }
  }
}

#endif

// A chain of boxes hung by spring joints swings into a floor, once with Bullet's solver and once
// with ours: every placement must match bit for bit, step after step.
class ChainWorld {
 public:
  explicit ChainWorld(std::unique_ptr<btSequentialImpulseConstraintSolver> solver)
      : solver_(std::move(solver)),
        dispatcher_(&config_),
        world_(&dispatcher_, &broadphase_, solver_.get(), &config_) {
    world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Mass 0 makes the floor static. Its centre at -1 and half height of 0.5 put its top at y =
    // -0.5.
    AddBody(0.0f, btVector3(0.0f, -1.0f, 0.0f), btVector3(10.0f, 0.5f, 10.0f));
    btRigidBody* previous = nullptr;
    for (int i = 0; i < 6; ++i) {
      // Links lie 0.6 apart in x, twice their half length of 0.3, so the joint pivots at their
      // ends meet in x; the small offsets in y and z are left for the joints to close.
      btRigidBody* link = AddBody(1.0f, btVector3(0.6f * i, 3.0f + 0.1f * i, 0.05f * i),
                                  btVector3(0.3f, 0.1f, 0.1f));
      link->setAngularVelocity(btVector3(0.3f * i, 1.0f, -0.5f));
      if (previous) {
        btTransform inA = btTransform::getIdentity(), inB = btTransform::getIdentity();
        inA.setOrigin(btVector3(0.3f, 0.0f, 0.0f));
        inB.setOrigin(btVector3(-0.3f, 0.0f, 0.0f));
        auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(*previous, *link, inA, inB);
        joint->setAngularLowerLimit(btVector3(-0.5f, -0.3f, -1.0f));
        joint->setAngularUpperLimit(btVector3(0.5f, 0.3f, 1.0f));
        joint->enableSpring(3, true);
        joint->setStiffness(3, 40.0f);
        joint->setDamping(3, 2.0f);
        world_.addConstraint(joint.get(), true);
        joints_.push_back(std::move(joint));
      }
      previous = link;
    }
  }

  // The world holds plain pointers, so joints and bodies leave it before their owners free them,
  // joints first because they refer to the bodies.
  ~ChainWorld() {
    for (auto& joint : joints_) world_.removeConstraint(joint.get());
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
  }

  // With 0 substeps allowed, Bullet advances once by exactly the time given, with no leftover time
  // carried over.
  void Step() { world_.stepSimulation(1.0f / 60.0f, 0, 1.0f / 60.0f); }
  const std::vector<std::unique_ptr<btRigidBody>>& Bodies() const { return bodies_; }
  btSequentialImpulseConstraintSolver& Solver() { return *solver_; }

 private:
  // The vectors own the shapes and bodies; growing them moves the unique_ptrs, not the objects, so
  // the pointers held by the world and the caller stay valid.
  btRigidBody* AddBody(float mass, btVector3 position, btVector3 half) {
    shapes_.push_back(std::make_unique<btBoxShape>(half));
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (mass > 0.0f) shapes_.back()->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shapes_.back().get(), inertia);
    info.m_startWorldTransform.setOrigin(position);
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    world_.addRigidBody(bodies_.back().get());
    return bodies_.back().get();
  }

  // Declaration order matters: the world is built from the members above it and is destroyed after
  // the shapes, bodies and joints below it.
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> joints_;
};

TEST(VectorConstraintSolver, WorldStepsLikeBulletsOwn) {
  ChainWorld bullet(std::make_unique<btSequentialImpulseConstraintSolver>());
  ChainWorld ours(std::make_unique<VectorConstraintSolver>());
  for (int step = 0; step < 300; ++step) {
    bullet.Step();
    ours.Step();
    for (size_t i = 0; i < bullet.Bodies().size(); ++i) {
      const btTransform& a = bullet.Bodies()[i]->getWorldTransform();
      const btTransform& b = ours.Bodies()[i]->getWorldTransform();
      ASSERT_TRUE(SameBits(a.getOrigin(), b.getOrigin())) << "step " << step << ", body " << i;
      for (int row = 0; row < 3; ++row) {
        ASSERT_TRUE(SameBits(a.getBasis()[row], b.getBasis()[row]))
            << "step " << step << ", body " << i;
      }
    }
  }
  // The chain must have reached the floor for the contacts' rows to have been solved too.
  EXPECT_LT(ours.Bodies().back()->getWorldTransform().getOrigin().y(), 0.0f);
#if defined(__SSE2__)
  // Makes sure the match above was reached with our rows, not with Bullet's own left in place.
  EXPECT_EQ(ours.Solver().getActiveConstraintRowSolverGeneric(), &SolveConstraintRowGeneric);
  EXPECT_EQ(ours.Solver().getActiveConstraintRowSolverLowerLimit(), &SolveConstraintRowLowerLimit);
#endif
}

}  // namespace
}  // namespace engine
