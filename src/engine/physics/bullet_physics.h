// The Bullet world as an engine's physics: what the game's assembly hands each engine it makes.
#pragma once

#include <memory>

#include "engine/physics.h"

namespace curbside {

std::unique_ptr<PhysicsSystem> makeBulletPhysics(Engine& engine);

}  // namespace curbside
