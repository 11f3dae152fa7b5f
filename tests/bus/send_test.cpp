/*
 * Checks the message bus: which listeners a send calls, in what order and with which values, and
 * what happens when a listener changes the bus in the middle of a send. Handlers append short
 * entries to the journal, and the delivery tests compare the journal as a whole, so a missing,
 * extra or misplaced call shows up. Both the bus and the journal are global, so the fixture resets
 * them before each test. Listeners are locals that may still be registered when a test ends, so
 * nothing may be sent between that point and the reset.
 */
#include "core/send.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/singleton.h"

namespace {

// Every delivery is written to one shared journal, so tests can check order across listeners.
std::vector<std::string> g_journal;

// The name marks whose call an entry records. OnMsg adds the number of values, so "a:0" is a call
// to a with an empty list and "a:1" one with a single value.
struct Listener {
  std::string name;
  explicit Listener(std::string n) : name(std::move(n)) {}

  void OnMsg(const SendArgs& args) {
    g_journal.push_back(name + ":" + std::to_string(args.size()));
  }
  void Other(const SendArgs&) { g_journal.push_back(name + ":other"); }
  void ReadBool(const SendArgs& args) {
    g_journal.push_back(name + ":" + (ArgAt(args, 0).AsBool() ? "true" : "false"));
  }
  // The value is read before anything is written, so when AsInt throws, the journal gets no entry
  // for this call.
  void ReadInt(const SendArgs& args) {
    g_journal.push_back(name + ":" + std::to_string(ArgAt(args, 0).AsInt()));
  }
  // Builds a new callback on each call. That is enough to unregister with, because callbacks are
  // compared by target and handler, not by which copy was registered.
  BroadcastCallBack Cb() { return BroadcastCallBack::Of(this, &Listener::OnMsg); }
};

// A listener that changes the bus while it is being called.
struct SelfRemover {
  void OnMsg(const SendArgs&) {
    g_journal.push_back("remover");
    // Removes itself with a newly built callback that equals the registered one. The entry is
    // written first, so the journal shows the call even though the registration is gone by the
    // time it returns.
    Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of(this, &SelfRemover::OnMsg));
  }
};

// The late listener must be set before the first send, as it is used without a null check. A
// second call registers the same callback again, which the bus ignores.
struct Adder {
  Listener* late = nullptr;
  void OnMsg(const SendArgs&) {
    g_journal.push_back("adder");
    Send::RegisterMsg(SendType::GoldChange, late->Cb());
  }
};

// Sends a different message from the one it listens to, so it does not call itself without end.
// The two entries bracket the inner send: whatever is delivered between them ran before this
// handler returned.
struct Nester {
  void OnMsg(const SendArgs&) {
    g_journal.push_back("outer-begin");
    Send::SendMsg(SendType::FishCoinChange);
    g_journal.push_back("outer-end");
  }
};

void FreeHandler(const SendArgs&) {
  g_journal.push_back("free");
}
void OtherFreeHandler(const SendArgs&) {
  g_journal.push_back("free2");
}

// Resetting on both sides keeps registrations from leaking into the next test or into tests
// outside this fixture. The first test relies on it when it expects an empty table.
class SendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SingletonRegistry::ResetAll();
    g_journal.clear();
  }
  void TearDown() override { SingletonRegistry::ResetAll(); }
};

TEST_F(SendTest, MessageWithoutListenersDoesNothingAndCreatesNoEntry) {
  EXPECT_NO_THROW(Send::SendMsg(SendType::GoldChange, {1.0, 2.0}));
  EXPECT_NO_THROW(Send::SendMsg(SendType::TutorialChange));
  // Sending only looks a message up. If it made an empty list for an unknown one, the table would
  // hold two entries here.
  EXPECT_TRUE(Send::Instance().BroadcastTable().empty());
  EXPECT_TRUE(g_journal.empty());
}

TEST_F(SendTest, DoubleRegistrationDeliversOnceAndOneUnregisterRemovesIt) {
  Listener a("a");
  Send::RegisterMsg(SendType::GoldChange, a.Cb());
  Send::RegisterMsg(SendType::GoldChange, a.Cb());
  Send::SendMsg(SendType::GoldChange);
  EXPECT_EQ(g_journal, std::vector<std::string>{"a:0"});

  Send::UnregisterMsg(SendType::GoldChange, a.Cb());
  Send::SendMsg(SendType::GoldChange);
  // The journal was not cleared after the first send, so the same single entry proves that the
  // second one reached nobody.
  EXPECT_EQ(g_journal, std::vector<std::string>{"a:0"});
  // The emptied list stays in the table.
  ASSERT_EQ(Send::Instance().BroadcastTable().count(SendType::GoldChange), 1u);
  EXPECT_TRUE(Send::Instance().BroadcastTable().at(SendType::GoldChange).empty());
}

TEST_F(SendTest, CallbackIdentityIsTargetPlusHandler) {
  Listener a("a"), b("b");
  // Same handler, two targets: both stay.
  Send::RegisterMsg(SendType::GoldChange, a.Cb());
  Send::RegisterMsg(SendType::GoldChange, b.Cb());
  // Same target, second handler: a separate listener.
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of(&a, &Listener::Other));
  Send::SendMsg(SendType::GoldChange);
  // Calls follow the order of registration, even where two callbacks share a target.
  EXPECT_EQ(g_journal, (std::vector<std::string>{"a:0", "b:0", "a:other"}));

  // A freshly built callback for (a, OnMsg) removes only that registration.
  Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of(&a, &Listener::OnMsg));
  g_journal.clear();
  Send::SendMsg(SendType::GoldChange);
  EXPECT_EQ(g_journal, (std::vector<std::string>{"b:0", "a:other"}));
}

TEST_F(SendTest, CallbackEqualityTable) {
  Listener a("a"), b("b");
  int token = 0;
  // Builds a callback from a target and a name, with a body that does nothing. Equality in these
  // rows therefore has to come from the target and the name.
  auto named = [&](const void* target, const char* name) {
    return BroadcastCallBack(target, name, [](const SendArgs&) {});
  };
  struct Case {
    const char* what;
    BroadcastCallBack x, y;
    bool equal;
  };
  // The last row uses the text "OnMsg" on the same object as the member callback, yet the two
  // differ. A callback registered by name must be unregistered by name.
  const std::vector<Case> cases = {
      {"same object and method", a.Cb(), BroadcastCallBack::Of(&a, &Listener::OnMsg), true},
      {"other object", a.Cb(), b.Cb(), false},
      {"other method", a.Cb(), BroadcastCallBack::Of(&a, &Listener::Other), false},
      {"same free function", BroadcastCallBack::Of(&FreeHandler),
       BroadcastCallBack::Of(&FreeHandler), true},
      {"other free function", BroadcastCallBack::Of(&FreeHandler),
       BroadcastCallBack::Of(&OtherFreeHandler), false},
      {"same name and target", named(&token, "h"), named(&token, "h"), true},
      {"same name, other target", named(&token, "h"), named(&a, "h"), false},
      {"other name", named(&token, "h"), named(&token, "g"), false},
      {"named vs member on same target", named(&a, "OnMsg"), a.Cb(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.x == c.y, c.equal) << c.what;
}

// The remover comes first on purpose. If its removal shifted the list under a running send, the
// listener after it would move into its place and be skipped; instead "after:0" appears in both
// sends.
TEST_F(SendTest, ListenerRemovingItselfIsStillCalledForTheCurrentSendOnly) {
  SelfRemover r;
  Listener after("after");
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of(&r, &SelfRemover::OnMsg));
  Send::RegisterMsg(SendType::GoldChange, after.Cb());
  Send::SendMsg(SendType::GoldChange);
  Send::SendMsg(SendType::GoldChange);
  EXPECT_EQ(g_journal, (std::vector<std::string>{"remover", "after:0", "after:0"}));
}

TEST_F(SendTest, ListenerUnregisteringALaterOneDuringSendDoesNotSkipItThisTime) {
  Listener victim("victim");
  struct Killer {
    Listener* victim;
    void OnMsg(const SendArgs&) {
      g_journal.push_back("killer");
      // The victim is still called in this send, because a send goes through the listeners it had
      // when it began. Unregistering during a send is thus not enough to allow the target to be
      // destroyed: it must live until that send ends. On the second send this call finds nothing
      // to remove and is ignored.
      Send::UnregisterMsg(SendType::GoldChange, victim->Cb());
    }
  } killer{&victim};
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of(&killer, &Killer::OnMsg));
  Send::RegisterMsg(SendType::GoldChange, victim.Cb());
  Send::SendMsg(SendType::GoldChange);
  Send::SendMsg(SendType::GoldChange);
  EXPECT_EQ(g_journal, (std::vector<std::string>{"killer", "victim:0", "killer"}));
}

// The mirror of removal: a listener added during a send waits for the next one. In the second send
// the adder registers it again, but it is already there, so "late:0" appears once.
TEST_F(SendTest, ListenerAddedDuringSendIsCalledFromTheNextSendOn) {
  Listener late("late");
  Adder adder{&late};
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of(&adder, &Adder::OnMsg));
  Send::SendMsg(SendType::GoldChange);
  EXPECT_EQ(g_journal, std::vector<std::string>{"adder"});
  Send::SendMsg(SendType::GoldChange);
  EXPECT_EQ(g_journal, (std::vector<std::string>{"adder", "adder", "late:0"}));
}

TEST_F(SendTest, RegistrationOrderAndReRegisterMovesToTheEnd) {
  Listener a("a"), b("b"), c("c");
  for (Listener* l : {&a, &b, &c}) Send::RegisterMsg(SendType::BoatUpgrade, l->Cb());
  Send::SendMsg(SendType::BoatUpgrade);
  // Leaving gives up the old place. The first send runs a, b, c; after a leaves and returns, the
  // second runs b, c, a.
  Send::UnregisterMsg(SendType::BoatUpgrade, a.Cb());
  Send::RegisterMsg(SendType::BoatUpgrade, a.Cb());
  Send::SendMsg(SendType::BoatUpgrade);
  EXPECT_EQ(g_journal, (std::vector<std::string>{"a:0", "b:0", "c:0", "b:0", "c:0", "a:0"}));
}

// Sends are not queued. The inner message is delivered in full before the outer handler goes on,
// and only then does the outer message reach its second listener. A handler that sends must expect
// other listeners to run before its own next line.
TEST_F(SendTest, NestedSendIsDeliveredInsideTheCurrentDelivery) {
  Nester outer;
  Listener inner("inner"), second("second");
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of(&outer, &Nester::OnMsg));
  Send::RegisterMsg(SendType::GoldChange, second.Cb());
  Send::RegisterMsg(SendType::FishCoinChange, inner.Cb());
  Send::SendMsg(SendType::GoldChange);
  EXPECT_EQ(g_journal,
            (std::vector<std::string>{"outer-begin", "inner:0", "outer-end", "second:0"}));
}

TEST_F(SendTest, EmptyArrayAndPositionalValuesReachListeners) {
  Listener ignoring("ignore"), reader("reader");
  Send::RegisterMsg(SendType::TutorialChange, ignoring.Cb());
  Send::RegisterMsg(SendType::LockCtrl, BroadcastCallBack::Of(&reader, &Listener::ReadBool));
  // A send without values still hands its listeners a list, an empty one, hence "ignore:0".
  Send::SendMsg(SendType::TutorialChange);
  Send::SendMsg(SendType::LockCtrl, {true});
  Send::SendMsg(SendType::LockCtrl, {false});
  EXPECT_EQ(g_journal, (std::vector<std::string>{"ignore:0", "reader:true", "reader:false"}));
}

TEST_F(SendTest, OneHandlerServesSeveralMessages) {
  Listener a("a");
  Send::RegisterMsg(SendType::BoatUpgrade, a.Cb());
  Send::RegisterMsg(SendType::ExtraUpgrade, a.Cb());
  Send::SendMsg(SendType::BoatUpgrade);
  Send::SendMsg(SendType::ExtraUpgrade, {1});
  // Removes the handler from this one message. The next BoatUpgrade is silent, and the last "a:0"
  // comes from ExtraUpgrade.
  Send::UnregisterMsg(SendType::BoatUpgrade, a.Cb());
  Send::SendMsg(SendType::BoatUpgrade);
  Send::SendMsg(SendType::ExtraUpgrade);
  EXPECT_EQ(g_journal, (std::vector<std::string>{"a:0", "a:1", "a:0"}));
}

// Covers two misses: a message with no list at all, which must not gain one, and a list that lacks
// the given callback, where a must stay registered.
TEST_F(SendTest, UnregisteringWhatIsNotThereIsIgnored) {
  Listener a("a"), b("b");
  EXPECT_NO_THROW(Send::UnregisterMsg(SendType::CapacityFull, a.Cb()));
  EXPECT_EQ(Send::Instance().BroadcastTable().count(SendType::CapacityFull), 0u);
  Send::RegisterMsg(SendType::CapacityFull, a.Cb());
  Send::UnregisterMsg(SendType::CapacityFull, b.Cb());
  Send::SendMsg(SendType::CapacityFull);
  EXPECT_EQ(g_journal, std::vector<std::string>{"a:0"});
}

// The bus does not catch what a listener throws. Calls already made stand, here "first:1"; the
// listeners after the faulty one are not called, and the sender gets the exception.
TEST_F(SendTest, WrongValueTypeStopsTheDeliveryAndReachesTheSender) {
  Listener first("first"), wrong("wrong"), never("never");
  Send::RegisterMsg(SendType::LockCtrl, first.Cb());
  Send::RegisterMsg(SendType::LockCtrl, BroadcastCallBack::Of(&wrong, &Listener::ReadInt));
  Send::RegisterMsg(SendType::LockCtrl, never.Cb());
  try {
    Send::SendMsg(SendType::LockCtrl, {true});
    FAIL() << "the mismatch did not reach the sender";
  } catch (const SendValueTypeError& e) {
    EXPECT_NE(std::string(e.what()).find("expected int"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("got bool true"), std::string::npos) << e.what();
  }
  EXPECT_EQ(g_journal, std::vector<std::string>{"first:1"});
  // The bus itself is unharmed: the next send reaches everyone up to the faulty listener again.
  g_journal.clear();
  // With no value at position 0, reading it throws the same error type as a value of the wrong
  // type, so a sender can catch both in one place.
  EXPECT_THROW(Send::SendMsg(SendType::LockCtrl, {}), SendValueTypeError);
  EXPECT_EQ(g_journal, std::vector<std::string>{"first:0"});
}

TEST_F(SendTest, FreeFunctionListeners) {
  Send::RegisterMsg(SendType::CapacityChange, BroadcastCallBack::Of(&FreeHandler));
  Send::RegisterMsg(SendType::CapacityChange, BroadcastCallBack::Of(&FreeHandler));
  Send::RegisterMsg(SendType::CapacityChange, BroadcastCallBack::Of(&OtherFreeHandler));
  Send::SendMsg(SendType::CapacityChange);
  // One unregister is enough although the function was registered twice, since the second
  // registration was ignored. For free functions the function itself is the identity, so the other
  // one stays.
  Send::UnregisterMsg(SendType::CapacityChange, BroadcastCallBack::Of(&FreeHandler));
  Send::SendMsg(SendType::CapacityChange);
  EXPECT_EQ(g_journal, (std::vector<std::string>{"free", "free2", "free2"}));
}

// Pins both the number and the spelling of each kind, so reordering, inserting or renaming one
// fails here. Names are compared exactly as the code spells them, SignChane included.
TEST_F(SendTest, EveryMessageKindHasItsNumberAndName) {
  struct Row {
    SendType type;
    int number;
    const char* name;
  };
  const Row rows[] = {
      {SendType::TimeUpdate, 1, "TimeUpdate"},
      {SendType::LoadingProgress, 2, "LoadingProgress"},
      {SendType::SignChane, 3, "SignChane"},
      {SendType::GradeChange, 4, "GradeChange"},
      {SendType::ExpChange, 5, "ExpChange"},
      {SendType::GoldChange, 6, "GoldChange"},
      {SendType::ScoreChange, 7, "ScoreChange"},
      {SendType::RoleChange, 8, "RoleChange"},
      {SendType::SignDayChange, 9, "SignDayChange"},
      {SendType::TryUnLockItem, 10, "TryUnLockItem"},
      {SendType::UnLockItemSuccess, 11, "UnLockItemSuccess"},
      {SendType::UseItemChange, 12, "UseItemChange"},
      {SendType::TaskComplete, 13, "TaskComplete"},
      {SendType::TaskValueChange, 14, "TaskValueChange"},
      {SendType::FishCoinChange, 15, "FishCoinChange"},
      {SendType::DiamondChange, 16, "DiamondChange"},
      {SendType::CtrlDown, 17, "CtrlDown"},
      {SendType::CtrlDrag, 18, "CtrlDrag"},
      {SendType::CtrlUp, 19, "CtrlUp"},
      {SendType::SetCamera, 20, "SetCamera"},
      {SendType::SetPlayer, 21, "SetPlayer"},
      {SendType::FenceUnlock, 22, "FenceUnlock"},
      {SendType::LockCtrl, 23, "LockCtrl"},
      {SendType::FishRespawn, 24, "FishRespawn"},
      {SendType::BoatUpgrade, 25, "BoatUpgrade"},
      {SendType::ShowFlyCoin, 26, "ShowFlyCoin"},
      {SendType::CapacityChange, 27, "CapacityChange"},
      {SendType::CapacityFull, 28, "CapacityFull"},
      {SendType::BotUpgrade, 29, "BotUpgrade"},
      {SendType::BoatModelLvUp, 30, "BoatModelLvUp"},
      {SendType::ExtraUpgrade, 31, "ExtraUpgrade"},
      {SendType::FishFarmUpgrade, 32, "FishFarmUpgrade"},
      {SendType::FishFarmCoinChange, 33, "FishFarmCoinChange"},
      {SendType::TutorialChange, 34, "TutorialChange"},
      {SendType::CheckTutorial, 35, "CheckTutorial"},
  };
  ASSERT_EQ(std::size(rows), 35u);
  for (const auto& r : rows) {
    EXPECT_EQ(static_cast<int>(r.type), r.number) << r.name;
    EXPECT_EQ(EnumMemberName(r.type), r.name);
  }
  // Values just outside the range 1 to 35 have no name and give an empty string. A new kind
  // numbered 36 would need a row above, a new count and a new upper bound here.
  EXPECT_EQ(EnumMemberName(static_cast<SendType>(0)), "");
  EXPECT_EQ(EnumMemberName(static_cast<SendType>(36)), "");
}

TEST_F(SendTest, KeysAreIndependent) {
  Listener a("a"), b("b");
  Send::RegisterMsg(SendType::CtrlDown, a.Cb());
  Send::RegisterMsg(SendType::CtrlUp, b.Cb());
  // The vector travels as one value, so the listener counts 1, not 2. The listener for CtrlDown
  // hears nothing.
  Send::SendMsg(SendType::CtrlUp, {engine::Vec2{0, 0}});
  EXPECT_EQ(g_journal, std::vector<std::string>{"b:1"});
}

}  // namespace
