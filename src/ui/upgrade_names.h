#pragma once
// What the list windows call each upgrade kind: words a player reads, where the saved keys and
// analytics keep the kinds' own names ("FishSpeed" is "Fishing speed" on the screen).
#include <string>

#include "tables/data_types.h"

std::string PlayerName(BoatDataType type);
std::string PlayerName(ExtraDataType type);
std::string PlayerName(BotDataType type);
std::string PlayerName(FishFarmDataType type);
