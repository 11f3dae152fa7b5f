#include "app/content_contracts.h"

#include "tables/ref_map.h"

const std::vector<ChildContract>& ChildContracts() {
  static const std::vector<ChildContract> contracts = {};
  return contracts;
}

const std::vector<TableContract>& TableContracts() {
  static const std::vector<TableContract> contracts = {
      {"map", "no row for the first map, 101", [] { return RefMap::GetRef(101) != nullptr; }},
  };
  return contracts;
}
