/*
 * Exercises events between behaviours of one scene: a publisher raises, and its subscribers run in
 * the order they joined. Listeners write a number into a shared vector, so a single comparison
 * shows who was called, in what order and with which argument. The tests also cover subscriptions
 * that end with their owner, changes made in the middle of a raise, lookup by name through the
 * type registry, and copying a publisher.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace {

struct Args {
  int value = 0;
};

struct Publisher : dl::Behaviour {
  dl::Event<Args> Changed;
  dl::Event<> OnScare;
  std::vector<dl::SubscriptionId> plainList;  // not declared: not found by name
  static void describe(dl::TypeBuilder<Publisher>& t) {
    t.event("Changed", &Publisher::Changed);
    t.event("OnScare", &Publisher::OnScare);
  }
};

struct Listener : dl::Behaviour {
  std::vector<int>* calls = nullptr;
  int id = 0;
  // Packs listener and argument into one number: listener 2 hearing value 7 records 207.
  void OnChanged(dl::Component*, const Args& a) { calls->push_back(id * 100 + a.value); }
};

// Member order matters: the context must exist before the scene, and the scene before pub, which
// refers to a component the scene owns.
struct EventTest : ::testing::Test {
  dl::EngineContext ctx;
  dl::Scene scene{"T", ctx};
  std::vector<int> calls;
  Publisher& pub = scene.create("Pub").add<Publisher>();

  Listener& listener(int id) {
    auto& l = scene.create("L" + std::to_string(id)).add<Listener>();
    l.calls = &calls;
    l.id = id;
    return l;
  }
};

TEST_F(EventTest, SubscribersAreCalledInOrderWithSenderAndArguments) {
  auto& a = listener(1);
  auto& b = listener(2);
  b.setEnabled(false);  // a disabled subscriber still hears events, as a plain delegate would
  pub.Changed.subscribe(&a, &Listener::OnChanged);
  pub.Changed.subscribe(&b, &Listener::OnChanged);
  dl::Component* seenSender = nullptr;
  pub.Changed.subscribe([&](dl::Component* s, const Args&) { seenSender = s; });
  pub.Changed.raise(&pub, {7});
  EXPECT_EQ(calls, (std::vector<int>{107, 207}));
  EXPECT_EQ(seenSender, &pub);
}

TEST_F(EventTest, RaisingWithNoSubscribersDoesNothingAndUnsubscribeRemovesOne) {
  pub.Changed.raise(&pub, {1});
  auto& a = listener(1);
  auto& b = listener(2);
  pub.Changed.subscribe(&a, &Listener::OnChanged);
  pub.Changed.subscribe(&b, &Listener::OnChanged);
  pub.Changed.unsubscribe(&a, &Listener::OnChanged);
  pub.Changed.unsubscribe(&a, &Listener::OnChanged);  // twice: harmless
  pub.Changed.raise(&pub, {1});
  EXPECT_EQ(calls, (std::vector<int>{201}));
}

TEST_F(EventTest, ASubscriptionDiesWithItsSubscriber) {
  auto& a = listener(1);
  auto& b = listener(2);
  pub.Changed.subscribe(&a, &Listener::OnChanged);
  pub.Changed.subscribe(&b, &Listener::OnChanged);
  scene.destroy(a.object());
  // Destruction waits for the end of a frame, so without this tick the first listener would still
  // be alive at the raise.
  scene.tick(0.016f);
  pub.Changed.raise(&pub, {3});
  EXPECT_EQ(calls, (std::vector<int>{203}));
  EXPECT_EQ(pub.Changed.subscriberCount(), 1u);
}

TEST_F(EventTest, ChangesDuringARaiseApplyAsDocumented) {
  // Captured by reference and filled in after the first handler is subscribed. The handler reads
  // it only during a raise, when it already holds the real id.
  dl::SubscriptionId second = 0;
  pub.Changed.subscribe([&](dl::Component*, const Args&) {
    calls.push_back(1);
    pub.Changed.unsubscribe(second);                                                  // not yet called: skipped
    pub.Changed.subscribe([&](dl::Component*, const Args&) { calls.push_back(3); });  // next raise only
  });
  second = pub.Changed.subscribe([&](dl::Component*, const Args&) { calls.push_back(2); });
  pub.Changed.raise(&pub, {});
  EXPECT_EQ(calls, (std::vector<int>{1}));
  calls.clear();
  // The second raise calls handler 1 and the handler 3 added last time. Handler 1 adds yet another
  // 3, which again has to wait, so the result is 1, 3 and not 1, 3, 3. Unsubscribing the id that
  // is already gone has no effect.
  pub.Changed.raise(&pub, {});
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST_F(EventTest, DeclaredEventsAreFoundByNameAndTakeASenderOnlyHandler) {
  // The fixture built pub before this registration, yet pub.typeInfo() below is expected to find
  // the entry.
  const dl::TypeInfo& info = dl::registerType<Publisher>("EventTestPublisher");
  ASSERT_NE(info.event("OnScare"), nullptr);
  EXPECT_EQ(info.event("plainList"), nullptr);
  EXPECT_EQ(info.event("Missing"), nullptr);

  auto& owner = listener(9);
  int heard = 0;
  dl::Component* from = nullptr;
  for (const char* name : {"OnScare", "Changed"}) {
    dl::EventBase* ev = pub.typeInfo()->event(name)->get(pub);
    // The handler takes the sender alone, so one lambda serves events with different argument
    // types. The life token ties the subscription to owner, which is why heard stays at 2 once
    // owner is destroyed.
    ev->subscribeErased(owner.lifeToken(), [&](dl::Component* s) {
      ++heard;
      from = s;
    });
  }
  pub.OnScare.raise(&pub);
  pub.Changed.raise(&pub, {5});
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(from, &pub);

  scene.destroy(owner.object());
  scene.tick(0.016f);
  pub.OnScare.raise(&pub);
  EXPECT_EQ(heard, 2);
}

TEST_F(EventTest, ACopiedPublisherStartsWithoutSubscribers) {
  auto& a = listener(1);
  pub.Changed.subscribe(&a, &Listener::OnChanged);
  // If the copy had taken the subscriber list along, this raise would record 101.
  Publisher copy(pub);
  copy.Changed.raise(&copy, {1});
  EXPECT_TRUE(calls.empty());
}

}  // namespace
