#pragma once
// The sprite half of the content check: every atlas loads, and every sprite a template, a table
// row or the code names is in its atlas.
#include <vector>

#include "app/content_check.h"

// Runs after the tables have loaded, over the current content root.
void CheckSprites(std::vector<ContentProblem>& out);
