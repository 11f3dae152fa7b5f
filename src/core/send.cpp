/*
 * Gives bus callbacks their identity and names the message types, and forwards the static Send
 * calls to the shared instance. Registering and unregistering both rely on operator==, so what a
 * constructor stores decides which callbacks count as the same.
 */
#include "core/send.h"

#include <array>

BroadcastCallBack BroadcastCallBack::Of(void (*function)(const SendArgs&)) {
  BroadcastCallBack cb(nullptr, typeid(function));
  StoreBytes(cb, function);
  cb.fn_ = std::make_shared<const Handler>(function);
  return cb;
}

// The string kind keeps named callbacks from equalling pointer-based ones. The handler is not
// compared, so a second callback with the same target and name counts as a duplicate.
BroadcastCallBack::BroadcastCallBack(const void* target, std::string handlerName, Handler handler)
    : target_(target),
      kind_(typeid(std::string)),
      handlerName_(std::move(handlerName)),
      fn_(std::make_shared<const Handler>(std::move(handler))) {}

// fn_ is left out because each callback built afresh owns a new handler object and would never
// match.
bool BroadcastCallBack::operator==(const BroadcastCallBack& other) const {
  return target_ == other.target_ && kind_ == other.kind_ && handlerBytes_ == other.handlerBytes_ &&
         handlerName_ == other.handlerName_;
}

std::string_view EnumMemberName(SendType type) {
  // The index is the enumeration value, so rows must keep its order; the empty first row fills the
  // unused 0.
  static constexpr std::array<std::string_view, kSendTypeLast + 1> kNames = {
      "",
      "TimeUpdate",
      "LoadingProgress",
      "SignChane",
      "GradeChange",
      "ExpChange",
      "GoldChange",
      "ScoreChange",
      "RoleChange",
      "SignDayChange",
      "TryUnLockItem",
      "UnLockItemSuccess",
      "UseItemChange",
      "TaskComplete",
      "TaskValueChange",
      "FishCoinChange",
      "DiamondChange",
      "CtrlDown",
      "CtrlDrag",
      "CtrlUp",
      "SetCamera",
      "SetPlayer",
      "FenceUnlock",
      "LockCtrl",
      "FishRespawn",
      "BoatUpgrade",
      "ShowFlyCoin",
      "CapacityChange",
      "CapacityFull",
      "BotUpgrade",
      "BoatModelLvUp",
      "ExtraUpgrade",
      "FishFarmUpgrade",
      "FishFarmCoinChange",
      "TutorialChange",
      "CheckTutorial",
  };
  const auto n = static_cast<int32_t>(type);
  // Checked while still signed, as a negative number would become a huge index.
  if (n < kSendTypeFirst || n > kSendTypeLast) return "";
  return kNames[static_cast<size_t>(n)];
}

void Send::RegisterMsg(SendType type, BroadcastCallBack callback) {
  Instance().BaseRegisterMsg(type, std::move(callback));
}

void Send::UnregisterMsg(SendType type, const BroadcastCallBack& callback) {
  Instance().BaseUnregisterMsg(type, callback);
}

void Send::SendMsg(SendType type, const SendArgs& objs) {
  Instance().BaseSendMsg(type, objs);
}
