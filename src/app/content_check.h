#pragma once
// Checks the content folder against what the code relies on: every template and window template
// loads (known components, fields and layers), every quoted child path exists in its template,
// every table the game reads loads with rows, and every sprite named is in its atlas. Each problem
// names the file it belongs to.
#include <string>
#include <vector>

struct ContentProblem {
  std::string file;
  std::string what;
};

// Runs over the current content root (engine::Resources::Root()).
std::vector<ContentProblem> CheckContent();
