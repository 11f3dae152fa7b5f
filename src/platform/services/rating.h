#pragma once
// The platform's rating plugin, reached as a static method of a native class. Offline there is
// no store to open: the local backend writes the request to the log and remembers it.
#include <string>
#include <vector>

namespace engine {

class IRatingService {
 public:
  virtual ~IRatingService() = default;
  // Calls a static method without arguments or result on a native class of the platform.
  virtual void CallStatic(const std::string& nativeClass, const std::string& method) = 0;
};

class LocalRatingService : public IRatingService {
 public:
  void CallStatic(const std::string& nativeClass, const std::string& method) override;
  // "class.method" of every call, in order.
  const std::vector<std::string>& Requests() const { return requests_; }

 private:
  std::vector<std::string> requests_;
};

}  // namespace engine
