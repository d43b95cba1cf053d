#pragma once
// Bullet's sequential impulse solver with its inner step (one constraint row: the impulse that
// corrects the bodies' relative velocity along it, clamped, applied to both bodies) written with
// SSE2 vectors. Bullet as the distributions package it is built without its SIMD paths, and
// these rows are most of a fight's solver work: the fighter's joints alone make about a hundred
// rows a step, each solved ten times.
//
// Every product and sum is the one Bullet's scalar rows work out, in the same order and at the
// same precision, so the results are the same bits: only the work is done four lanes at a time.
// That keeps a replayed level playing exactly as before. Without SSE2 it is Bullet's solver.

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace engine {

class VectorConstraintSolver : public btSequentialImpulseConstraintSolver {
 protected:
  // Bullet picks its row functions again at every set-up; ours replace them after it.
  btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                        btPersistentManifold** manifolds, int numManifolds,
                                        btTypedConstraint** constraints, int numConstraints,
                                        const btContactSolverInfo& info,
                                        btIDebugDraw* debugDrawer) override;
};

#if defined(__SSE2__)
// A row clamped to [lower, upper] (joints, friction).
btScalar SolveConstraintRowGeneric(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c);
// A row with only a lower bound (a contact's normal).
btScalar SolveConstraintRowLowerLimit(btSolverBody& a, btSolverBody& b,
                                      const btSolverConstraint& c);
#endif

}  // namespace engine
