#include "platform/physics/VectorConstraintSolver.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

#if defined(__SSE2__)

namespace {

[[gnu::always_inline]] inline __m128 Load(const btVector3& v) {
  return _mm_loadu_ps(&v.x());
}

// Writes x, y and z; the fourth float stays as it was (Bullet's scalar code never writes it).
[[gnu::always_inline]] inline void Store3(btVector3& v, __m128 value) {
  btScalar* floats = v;
  _mm_storel_pi(reinterpret_cast<__m64*>(floats), value);
  _mm_store_ss(floats + 2, _mm_movehl_ps(value, value));
}

// The row's relative velocity along its direction, for body a and for body b:
//   a: (n1.x * va.x + n1.y * va.y) + n1.z * va.z  +  (r1.x * wa.x + r1.y * wa.y) + r1.z * wa.z
// and the same for b; the four dot products run side by side, each summed in Bullet's order.
[[gnu::always_inline]] inline void RelativeVelocities(const btSolverBody& a, const btSolverBody& b,
                                                      const btSolverConstraint& c, float& alongA,
                                                      float& alongB) {
  const __m128 linearA = _mm_mul_ps(Load(c.m_contactNormal1), Load(a.m_deltaLinearVelocity));
  const __m128 angularA = _mm_mul_ps(Load(c.m_relpos1CrossNormal), Load(a.m_deltaAngularVelocity));
  const __m128 linearB = _mm_mul_ps(Load(c.m_contactNormal2), Load(b.m_deltaLinearVelocity));
  const __m128 angularB = _mm_mul_ps(Load(c.m_relpos2CrossNormal), Load(b.m_deltaAngularVelocity));
  // Lanes: linear a, angular a, linear b, angular b; one register per coordinate.
  const __m128 xyA = _mm_unpacklo_ps(linearA, angularA);  // la.x aa.x la.y aa.y
  const __m128 xyB = _mm_unpacklo_ps(linearB, angularB);
  const __m128 zA = _mm_unpackhi_ps(linearA, angularA);  // la.z aa.z . .
  const __m128 zB = _mm_unpackhi_ps(linearB, angularB);
  const __m128 x = _mm_movelh_ps(xyA, xyB);
  const __m128 y = _mm_movehl_ps(xyB, xyA);
  const __m128 z = _mm_movelh_ps(zA, zB);
  const __m128 dots = _mm_add_ps(_mm_add_ps(x, y), z);
  // Linear plus angular, per body.
  const __m128 sums = _mm_add_ps(dots, _mm_shuffle_ps(dots, dots, _MM_SHUFFLE(3, 3, 1, 1)));
  alongA = _mm_cvtss_f32(sums);
  alongB = _mm_cvtss_f32(_mm_movehl_ps(sums, sums));
}

// Bullet's btSolverBody::internalApplyImpulse:
//   delta linear  += ((direction * inverse mass) * impulse) * linear factor
//   delta angular += angular component * (impulse * angular factor)
[[gnu::always_inline]] inline void ApplyImpulse(btSolverBody& body, const btVector3& direction,
                                                const btVector3& angular, __m128 impulse) {
  if (!body.m_originalBody) return;
  const __m128 linear =
      _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(Load(direction), Load(body.internalGetInvMass())), impulse),
                 Load(body.m_linearFactor));
  Store3(body.m_deltaLinearVelocity, _mm_add_ps(Load(body.m_deltaLinearVelocity), linear));
  const __m128 turn = _mm_mul_ps(Load(angular), _mm_mul_ps(impulse, Load(body.m_angularFactor)));
  Store3(body.m_deltaAngularVelocity, _mm_add_ps(Load(body.m_deltaAngularVelocity), turn));
}

// The impulse before clamping, as Bullet works it out.
[[gnu::always_inline]] inline float UnclampedImpulse(const btSolverBody& a, const btSolverBody& b,
                                                     const btSolverConstraint& c) {
  float alongA = 0.0f;
  float alongB = 0.0f;
  RelativeVelocities(a, b, c, alongA, alongB);
  float impulse = c.m_rhs - static_cast<btScalar>(c.m_appliedImpulse) * c.m_cfm;
  impulse -= alongA * c.m_jacDiagABInv;
  impulse -= alongB * c.m_jacDiagABInv;
  return impulse;
}

[[gnu::always_inline]] inline btScalar Finish(btSolverBody& a, btSolverBody& b,
                                              const btSolverConstraint& c, float impulse) {
  const __m128 spread = _mm_set1_ps(impulse);
  ApplyImpulse(a, c.m_contactNormal1, c.m_angularComponentA, spread);
  ApplyImpulse(b, c.m_contactNormal2, c.m_angularComponentB, spread);
  // In double, as Bullet returns it (the solver's residual).
  return static_cast<btScalar>(impulse * (1. / c.m_jacDiagABInv));
}

// The impulse clamped so that the row's total stays within its bounds (only the lower one for a
// contact's normal), the total kept, and the impulse applied to both bodies.
template <bool kUpperBound>
btScalar SolveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
  float impulse = UnclampedImpulse(a, b, c);
  const float applied = c.m_appliedImpulse;
  const float sum = applied + impulse;
  if (sum < c.m_lowerLimit) {
    impulse = c.m_lowerLimit - applied;
    c.m_appliedImpulse = c.m_lowerLimit;
  } else if (kUpperBound && sum > c.m_upperLimit) {
    impulse = c.m_upperLimit - applied;
    c.m_appliedImpulse = c.m_upperLimit;
  } else {
    c.m_appliedImpulse = sum;
  }
  return Finish(a, b, c, impulse);
}

}  // namespace

btScalar SolveConstraintRowGeneric(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
  return SolveRow<true>(a, b, c);
}

btScalar SolveConstraintRowLowerLimit(btSolverBody& a, btSolverBody& b,
                                      const btSolverConstraint& c) {
  return SolveRow<false>(a, b, c);
}

#endif

btScalar VectorConstraintSolver::solveGroupCacheFriendlySetup(
    btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
    btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
    btIDebugDraw* debugDrawer) {
  const btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
      bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
#if defined(__SSE2__)
  m_resolveSingleConstraintRowGeneric = &SolveConstraintRowGeneric;
  m_resolveSingleConstraintRowLowerLimit = &SolveConstraintRowLowerLimit;
#endif
  return result;
}

}  // namespace engine
