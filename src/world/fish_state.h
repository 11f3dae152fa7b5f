/*
 * States that FishProxy switches between and FishPose reads for animation.
 */
#pragma once
#include <cstdint>
#include <string_view>

enum class FishState : int32_t {
  Idle = 0,
  SwimSlow = 1,
  Avoid = 2,
  Hurt = 3,
  Escape = 4,
  BeCatched = 5
};

std::string_view FishStateName(FishState state);
