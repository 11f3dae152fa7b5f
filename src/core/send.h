#pragma once
// The process-wide message bus. Delivery is synchronous, on the sender's stack, in registration
// order, and nothing is caught: a listener that throws ends the delivery of that message.
#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/send_value.h"
#include "core/singleton.h"

// A listener: one target object and one handler. Two callbacks are equal when both match, so a
// freshly built callback removes the one registered earlier.
class BroadcastCallBack {
 public:
  using Handler = std::function<void(const SendArgs&)>;

  // BroadcastCallBack::Of(this, &TopPanel::GoldChange)
  template <class C, class Obj>
  requires std::derived_from<Obj, C>
  static BroadcastCallBack Of(Obj* target, void (C::*method)(const SendArgs&)) {
    C* self = target;
    BroadcastCallBack cb(self, typeid(method));
    StoreBytes(cb, method);
    cb.fn_ = std::make_shared<const Handler>(
        [self, method](const SendArgs& args) { (self->*method)(args); });
    return cb;
  }
  template <class C, class Obj>
  requires std::derived_from<Obj, C>
  static BroadcastCallBack Of(const Obj* target, void (C::*method)(const SendArgs&) const) {
    const C* self = target;
    BroadcastCallBack cb(self, typeid(method));
    StoreBytes(cb, method);
    cb.fn_ = std::make_shared<const Handler>(
        [self, method](const SendArgs& args) { (self->*method)(args); });
    return cb;
  }
  // A free function; its address is its identity and there is no target.
  static BroadcastCallBack Of(void (*function)(const SendArgs&));

  // Any callable, identified by a target and a name chosen by the caller (lambdas in tests and
  // tools, where there is no member function to compare).
  BroadcastCallBack(const void* target, std::string handlerName, Handler handler);

  void operator()(const SendArgs& args) const {
    if (fn_) (*fn_)(args);
  }
  bool operator==(const BroadcastCallBack& other) const;

  const void* Target() const { return target_; }

 private:
  BroadcastCallBack(const void* target, std::type_index kind) : target_(target), kind_(kind) {}

  template <class M>
  static void StoreBytes(BroadcastCallBack& cb, M method) {
    static_assert(sizeof(M) <= sizeof(cb.handlerBytes_), "handler pointer too large");
    std::memcpy(cb.handlerBytes_.data(), &method, sizeof(M));
  }

  const void* target_ = nullptr;
  // The handler's pointer type keeps pointers of unrelated classes or kinds from comparing equal.
  std::type_index kind_;
  std::array<unsigned char, 2 * sizeof(void*)> handlerBytes_{};
  std::string handlerName_;
  // Shared, so a copy (every delivery takes one of its list) takes no memory of its own.
  std::shared_ptr<const Handler> fn_;
};

template <class T, class K>
class BaseSend : public Singleton<K> {
 public:
  void BaseRegisterMsg(T type, BroadcastCallBack callback) {
    auto& list = broadcastTable[type];
    for (const auto& cb : list)
      if (cb == callback) return;
    list.push_back(std::move(callback));
  }

  void BaseUnregisterMsg(T type, const BroadcastCallBack& callback) {
    auto it = broadcastTable.find(type);
    if (it == broadcastTable.end()) return;
    auto& list = it->second;
    for (auto cb = list.begin(); cb != list.end(); ++cb) {
      if (*cb == callback) {
        list.erase(cb);
        return;
      }
    }
  }

  void BaseSendMsg(T type, const SendArgs& objs) {
    auto it = broadcastTable.find(type);
    if (it == broadcastTable.end()) return;
    // Listeners may register or unregister while we deliver; those changes count from the next
    // send on, so deliver to a copy. The copies are kept, one per nesting depth (a listener may
    // send too), so once they have grown a send takes no memory.
    if (snapshots_.size() <= depth_) snapshots_.emplace_back();
    std::vector<BroadcastCallBack>& snapshot = snapshots_[depth_];
    snapshot.assign(it->second.begin(), it->second.end());
    struct Depth {
      size_t& depth;
      std::vector<BroadcastCallBack>& snapshot;
      ~Depth() {
        snapshot.clear();
        --depth;
      }
    } nested{++depth_, snapshot};
    for (const auto& cb : snapshot) cb(objs);
  }

  // Keys stay once created, even when their list has emptied.
  const std::unordered_map<T, std::vector<BroadcastCallBack>>& BroadcastTable() const {
    return broadcastTable;
  }

 protected:
  std::unordered_map<T, std::vector<BroadcastCallBack>> broadcastTable;

 private:
  std::deque<std::vector<BroadcastCallBack>> snapshots_;  // a deque: growing keeps references
  size_t depth_ = 0;
};

enum class SendType : int32_t {
  TimeUpdate = 1,
  LoadingProgress = 2,
  SignChane = 3,
  GradeChange = 4,
  ExpChange = 5,
  GoldChange = 6,
  ScoreChange = 7,
  RoleChange = 8,
  SignDayChange = 9,
  TryUnLockItem = 10,
  UnLockItemSuccess = 11,
  UseItemChange = 12,
  TaskComplete = 13,
  TaskValueChange = 14,
  FishCoinChange = 15,
  DiamondChange = 16,
  CtrlDown = 17,
  CtrlDrag = 18,
  CtrlUp = 19,
  SetCamera = 20,
  SetPlayer = 21,
  FenceUnlock = 22,
  LockCtrl = 23,
  FishRespawn = 24,
  BoatUpgrade = 25,
  ShowFlyCoin = 26,
  CapacityChange = 27,
  CapacityFull = 28,
  BotUpgrade = 29,
  BoatModelLvUp = 30,
  ExtraUpgrade = 31,
  FishFarmUpgrade = 32,
  FishFarmCoinChange = 33,
  TutorialChange = 34,
  CheckTutorial = 35,
};

inline constexpr int kSendTypeFirst = 1;
inline constexpr int kSendTypeLast = 35;

inline std::string_view EnumTypeName(SendType) {
  return "SendType";
}
// The member's name; "" for a number outside the enumeration.
std::string_view EnumMemberName(SendType type);

// The game's bus: static calls over Send::Instance().
class Send : public BaseSend<SendType, Send> {
 public:
  static void RegisterMsg(SendType type, BroadcastCallBack callback);
  static void UnregisterMsg(SendType type, const BroadcastCallBack& callback);
  static void SendMsg(SendType type, const SendArgs& objs = {});
};
