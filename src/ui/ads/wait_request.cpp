/*
 * Lengthens the wait exponentially: from a count of 0, successive calls add 0.5, 1 and 2 seconds.
 */
#include "ui/ads/wait_request.h"

#include <cmath>

namespace Tern {

void WaitRequest::AddFailTime() {
  waitTime += std::pow(2.0f, static_cast<float>(RequestCount - 1));
  ++RequestCount;
}

}  // namespace Tern
