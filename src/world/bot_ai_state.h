/*
 * Names the states that bots move through, with text for each.
 */
#pragma once
#include <cstdint>
#include <string_view>

enum class BotAIState : int32_t { Idle = 0, ToTarget = 1, Fishing = 2, ToHome = 3 };

std::string_view BotAIStateName(BotAIState state);
