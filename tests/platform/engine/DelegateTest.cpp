// Callback identity and multicast events.
#include <gtest/gtest.h>

#include "platform/engine/Event.h"
#include "platform/engine/TypeName.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

struct Listener : Component {
    int calls = 0;
    void Hear() { ++calls; }
    void Other() {}
};

class DelegateTest : public enginetest::EngineTest {};

TEST_F(DelegateTest, IdentityOfBoundMembersClosuresAndFunctions) {
    auto* a = Make("a")->AddComponent<Listener>();
    auto* b = Make("b")->AddComponent<Listener>();
    using D = Delegate<void()>;
    const auto lambda = [] {};
    // Identity is given when a delegate is made from a closure and kept by its copies. To remove a
    // closure from an event, keep the delegate that was added: wrapping the same lambda again
    // gives an unequal one.
    const D closure(lambda);
    const D copy = closure;
    struct Case {
        const char* what;
        D x, y;
        bool equal;
    };
    const std::vector<Case> cases = {
        {"same member, same target", D::Bind(a, &Listener::Hear), D::Bind(a, &Listener::Hear),
         true},
        {"same member, other target", D::Bind(a, &Listener::Hear), D::Bind(b, &Listener::Hear),
         false},
        {"other member", D::Bind(a, &Listener::Hear), D::Bind(a, &Listener::Other), false},
        {"copies of a closure", closure, copy, true},
        {"two closures of one lambda", D(lambda), D(lambda), false},
        {"empty", D(), D(), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.x == c.y, c.equal) << c.what;
    }
}

TEST_F(DelegateTest, ADelegateOfADestroyedTargetIsNeverCalled) {
    GameObject* go = Make("a");
    auto* a = go->AddComponent<Listener>();
    const auto d = Delegate<void()>::Bind(a, &Listener::Hear);
    d();
    EXPECT_EQ(a->calls, 1);
    // From here on `a` dangles, so the checks ask the delegate and no longer read the call count.
    DestroyImmediate(*go);
    EXPECT_TRUE(d.targetDestroyed());
    d();  // must not touch the freed component (ASan would tell)
}

TEST_F(DelegateTest, EventsRemoveTheLastEqualEntryAndInvokeASnapshot) {
    auto* a = Make("a")->AddComponent<Listener>();
    Event<> event;
    const auto hear = Delegate<void()>::Bind(a, &Listener::Hear);
    event += hear;
    event += hear;
    event();
    EXPECT_EQ(a->calls, 2);
    // Takes out one of the two equal entries, so the next call adds one: 2 + 1 = 3.
    event -= hear;
    event();
    EXPECT_EQ(a->calls, 3);

    Event<> selfRemoving;
    // Declared before it is assigned because the closure names it by reference, to remove the very
    // delegate that was added.
    Delegate<void()> remover;
    int removerCalls = 0;
    remover = Delegate<void()>([&] {
        ++removerCalls;
        selfRemoving -= remover;
    });
    selfRemoving += remover;
    selfRemoving += hear;
    // The first call runs both entries although the remover takes itself out meanwhile (calls 3 to
    // 4); the second runs only `hear` (4 to 5).
    selfRemoving();
    selfRemoving();
    EXPECT_EQ(removerCalls, 1);
    EXPECT_EQ(a->calls, 5);
}

TEST_F(DelegateTest, AThrowingHandlerStopsTheRestAndReachesTheInvoker) {
    Event<int> event;
    int later = 0;
    event += Delegate<void(int)>([](int) { throw std::runtime_error("no"); });
    event += Delegate<void(int)>([&](int v) { later += v; });
    // An event does not catch for its handlers: whoever invokes it gets the exception, and
    // handlers further down are skipped.
    EXPECT_THROW(event(1), std::runtime_error);
    EXPECT_EQ(later, 0);
}

struct Named {
    static constexpr std::string_view kTypeName = "CrossPromotion.Network.HttpManager";
};

TEST(TypeNameTest, BuiltinsAndDeclaredNames) {
    EXPECT_EQ(TypeName<bool>(), "bool");
    EXPECT_EQ(TypeName<std::string>(), "string");
    // A declared kTypeName replaces the C++ name, and the short form keeps what follows the last
    // dot.
    EXPECT_EQ(TypeName<Named>(), "CrossPromotion.Network.HttpManager");
    EXPECT_EQ(ShortTypeName<Named>(), "HttpManager");
    EXPECT_EQ((TypeNameList<bool, std::string>()), "bool, string");
}

}  // namespace
