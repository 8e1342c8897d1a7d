// The contact solver: Bullet's sequential impulse solver with its inner step, one constraint
// row, done four lanes at a time. The Bullet this game links is built without its own SSE rows,
// and that step is most of a busy world's time. Each lane does the very operations the scalar
// step does, in the same order, so the results are the same to the bit. Where SSE2 is not
// there (another processor, the web), or where Bullet has SSE rows of its own, the solver
// keeps Bullet's.
#include "engine/physics/physics_world.h"

#if defined(__SSE2__) && !defined(BT_USE_SSE)
#include <emmintrin.h>
#endif

namespace curbside::physics {

#if defined(__SSE2__) && !defined(BT_USE_SSE)
namespace {

__m128 load(const btVector3& v) { return _mm_loadu_ps(v.m_floats); }
void store(btVector3& v, __m128 x) { _mm_storeu_ps(v.m_floats, x); }

/// x0·y0 + x1·y1 + x2·y2, summed in that order as btVector3::dot does.
float dot3(__m128 x, __m128 y) {
  __m128 p = _mm_mul_ps(x, y);
  __m128 p1 = _mm_shuffle_ps(p, p, _MM_SHUFFLE(1, 1, 1, 1));
  __m128 p2 = _mm_shuffle_ps(p, p, _MM_SHUFFLE(2, 2, 2, 2));
  return _mm_cvtss_f32(_mm_add_ss(_mm_add_ss(p, p1), p2));
}

/// The impulse the row asks for, before its limits.
float wantedImpulse(const btSolverBody& a, const btSolverBody& b, const btSolverConstraint& c) {
  float impulse = c.m_rhs - c.m_appliedImpulse * c.m_cfm;
  const float va = dot3(load(c.m_contactNormal1), load(a.m_deltaLinearVelocity)) +
                   dot3(load(c.m_relpos1CrossNormal), load(a.m_deltaAngularVelocity));
  const float vb = dot3(load(c.m_contactNormal2), load(b.m_deltaLinearVelocity)) +
                   dot3(load(c.m_relpos2CrossNormal), load(b.m_deltaAngularVelocity));
  impulse -= va * c.m_jacDiagABInv;
  impulse -= vb * c.m_jacDiagABInv;
  return impulse;
}

/// btSolverBody::internalApplyImpulse with the linear part `normal × inverse mass`.
void push(btSolverBody& body, const btVector3& normal, const btVector3& angular, float impulse) {
  if (!body.m_originalBody) return;
  const __m128 s = _mm_set1_ps(impulse);
  __m128 linear = _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(load(normal), load(body.m_invMass)), s),
                             load(body.m_linearFactor));
  store(body.m_deltaLinearVelocity, _mm_add_ps(load(body.m_deltaLinearVelocity), linear));
  __m128 turn = _mm_mul_ps(load(angular), _mm_mul_ps(s, load(body.m_angularFactor)));
  store(body.m_deltaAngularVelocity, _mm_add_ps(load(body.m_deltaAngularVelocity), turn));
}

btScalar applyRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c, float impulse) {
  push(a, c.m_contactNormal1, c.m_angularComponentA, impulse);
  push(b, c.m_contactNormal2, c.m_angularComponentB, impulse);
  return impulse * (1.0f / c.m_jacDiagABInv);  // only ever tested against zero
}

btScalar rowWithinLimits(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
  float impulse = wantedImpulse(a, b, c);
  const float sum = c.m_appliedImpulse + impulse;
  if (sum < c.m_lowerLimit) {
    impulse = c.m_lowerLimit - c.m_appliedImpulse;
    c.m_appliedImpulse = c.m_lowerLimit;
  } else if (sum > c.m_upperLimit) {
    impulse = c.m_upperLimit - c.m_appliedImpulse;
    c.m_appliedImpulse = c.m_upperLimit;
  } else {
    c.m_appliedImpulse = sum;
  }
  return applyRow(a, b, c, impulse);
}

btScalar rowAboveLowerLimit(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
  float impulse = wantedImpulse(a, b, c);
  const float sum = c.m_appliedImpulse + impulse;
  if (sum < c.m_lowerLimit) {
    impulse = c.m_lowerLimit - c.m_appliedImpulse;
    c.m_appliedImpulse = c.m_lowerLimit;
  } else {
    c.m_appliedImpulse = sum;
  }
  return applyRow(a, b, c, impulse);
}

}  // namespace

ContactSolver::ContactSolver() {
  m_resolveSingleConstraintRowGeneric = rowWithinLimits;
  m_resolveSingleConstraintRowLowerLimit = rowAboveLowerLimit;
  // Bullet picks its own rows again whenever the solver mode differs from this one; the world
  // keeps the default mode, so these stay.
  m_cachedSolverMode = btContactSolverInfo().m_solverMode;
}
#else
ContactSolver::ContactSolver() = default;
#endif

}  // namespace curbside::physics
