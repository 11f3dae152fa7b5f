#pragma once
// Paces the ad requests of one kind: after a request the kind waits before the next one.
#include <cstdint>

namespace Tern {

enum class RequestType { Inter = 0, Reward = 1, Banner = 2 };

class WaitRequest {
 public:
  static constexpr float DELAY_TIME = 1.0f;

  explicit WaitRequest(RequestType type) : m_requestType(type) {}

  RequestType CurType() const { return m_requestType; }
  bool IsReadyRequest() const { return waitTime <= 0; }
  // Counts the frame's time off the wait.
  void Tick(float dt) {
    if (waitTime > 0) waitTime -= dt;
  }
  void AddDelayTime() { waitTime += DELAY_TIME; }
  // Backs off 2^(failures - 1) s more per failure.
  void AddFailTime();
  void RemoveFailTime() {
    waitTime = 0;
    RequestCount = 0;
  }

  float waitTime = 0;
  int32_t RequestCount = 0;

 private:
  RequestType m_requestType;
};

}  // namespace Tern
