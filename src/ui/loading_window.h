#pragma once
// Shown while the tables load and the managers start; start-up closes it again within the same
// call, so it has nothing to do of its own.
#include "ui/base_window.h"

class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {};
