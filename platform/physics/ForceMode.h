#pragma once
// How a force or torque added to a body acts.

namespace engine {

enum class ForceMode {
  Force = 0,           // mass-dependent, spread over the next fixed step (N)
  Impulse = 1,         // mass-dependent, at once (N s): velocity changes by J / m
  VelocityChange = 2,  // mass-independent, at once (m/s)
  Acceleration = 5,    // mass-independent, spread over the next fixed step (m/s^2)
};

}  // namespace engine
