/*
 * Registers one callback per value from kSendTypeFirst to kSendTypeLast and appends a Message for
 * each send, so Messages gives the order across kinds and Of filters by one kind. The callbacks
 * capture this, so a recorder can't be copied.
 */
#pragma once
// Listens to every message kind and keeps what was sent, in order, as readable text.
#include <string>
#include <vector>

#include "core/send.h"

class BusRecorder {
 public:
  struct Message {
    SendType type;
    std::vector<std::string> values;  // SendValue::Describe() of each value
    bool operator==(const Message&) const = default;
  };

  BusRecorder() {
    for (int t = kSendTypeFirst; t <= kSendTypeLast; ++t)
      Send::RegisterMsg(static_cast<SendType>(t), Callback(static_cast<SendType>(t)));
  }
  ~BusRecorder() {
    // Managers may have been reset before the recorder goes away; then there is no Send left to
    // unregister from.
    if (!Send::HasInstance()) return;
    for (int t = kSendTypeFirst; t <= kSendTypeLast; ++t)
      Send::UnregisterMsg(static_cast<SendType>(t), Callback(static_cast<SendType>(t)));
  }
  BusRecorder(const BusRecorder&) = delete;
  BusRecorder& operator=(const BusRecorder&) = delete;

  const std::vector<Message>& Messages() const { return messages_; }
  std::vector<Message> Of(SendType type) const {
    std::vector<Message> out;
    for (const auto& m : messages_)
      if (m.type == type) out.push_back(m);
    return out;
  }
  void Clear() { messages_.clear(); }

 private:
  BroadcastCallBack Callback(SendType type) {
    // The destructor builds its callbacks anew through here, with the same owner pointer and
    // member name as the registered ones.
    return BroadcastCallBack(this, std::string(EnumMemberName(type)),
                             [this, type](const SendArgs& args) {
                               Message m{type, {}};
                               for (const auto& v : args) m.values.push_back(v.Describe());
                               messages_.push_back(std::move(m));
                             });
  }
  std::vector<Message> messages_;
};
