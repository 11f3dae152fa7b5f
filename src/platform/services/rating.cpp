/*
 * Keeps each rating request as one "class.method" entry, in call order, and logs it.
 */
#include "platform/services/rating.h"

#include "platform/log/log.h"

namespace engine {

void LocalRatingService::CallStatic(const std::string& nativeClass, const std::string& method) {
  requests_.push_back(nativeClass + "." + method);
  Log::Info("Rating: " + nativeClass + "." + method + " requested; no store to open offline");
}

}  // namespace engine
