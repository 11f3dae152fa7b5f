/*
 * Turns an upgrade kind into the words a player sees, with one overload per enum, so the
 * argument's type picks the table. Each switch returns straight from the matching case and has no
 * default; a value without a case drops out of the switch and gets its text from EnumToName.
 */
#include "ui/upgrade_names.h"

std::string PlayerName(BoatDataType type) {
  switch (type) {
    case BoatDataType::FishSpeed:
      return "Fishing speed";
    case BoatDataType::Capacity:
      return "Cargo space";
    case BoatDataType::FishingRods:
      return "Fishing rods";
    case BoatDataType::GroupFishing:
      return "Group fishing";
    case BoatDataType::BoatSpeed:
      return "Boat speed";
    case BoatDataType::FishingRadius:
      return "Fishing radius";
    case BoatDataType::Health:
      return "Hull strength";
  }
  // Reached only by a value that has no case above, such as a kind newly added to the enum, so the
  // function still returns a string.
  return EnumToName(type);
}

std::string PlayerName(ExtraDataType type) {
  switch (type) {
    case ExtraDataType::Turboengine:
      return "Turbo engine";
    case ExtraDataType::Storage:
      return "Storage";
    case ExtraDataType::HullHP:
      return "Hull plating";
    case ExtraDataType::StrongThread:
      return "Strong line";
    case ExtraDataType::Fridge:
      return "Fridge";
  }
  return EnumToName(type);
}

std::string PlayerName(BotDataType type) {
  switch (type) {
    case BotDataType::Catchers:
      return "Catcher bots";
    case BotDataType::FishingSpeed:
      // Differs from the boat's own "Fishing speed", so the two upgrades stay distinct on the
      // screen.
      return "Catcher speed";
    case BotDataType::Delivers:
      return "Deliverer bots";
    case BotDataType::DeliversCargo:
      return "Deliverer cargo";
  }
  return EnumToName(type);
}

std::string PlayerName(FishFarmDataType type) {
  switch (type) {
    case FishFarmDataType::Income:
      return "Farm income";
    case FishFarmDataType::Capacity:
      return "Farm storage";
  }
  return EnumToName(type);
}
