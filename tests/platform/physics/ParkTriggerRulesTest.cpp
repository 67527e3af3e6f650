// The rules the park's trigger volumes rely on (platform/README.md, "Park triggers"), one row
// per rule: a flat box trigger on the ground, the avatar (tagged "Player", a body moved by
// translation in FixedUpdate) and a pooled visitor (a kinematic capsule, untagged).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

// A pay spot's view: enter and exit of the "Player" only, and every collider that leaves (the gem
// spot counts those).
class SpotListener : public Component {
  public:
    // Must be set before the first step, since both callbacks write through it without a check.
    // MakeSpot points it at the log of the world that owns the spot.
    Lines* log = nullptr;
    // Optional hook that runs inside the enter callback, after the line is logged, so a case can
    // change the spot while the engine is still delivering the event.
    std::function<void(SpotListener&)> onPlayerEnter;

    void OnTriggerEnter(Collider& other) override {
        if (other.CompareTag("Player")) {
            log->push_back("Enter(" + other.gameObject().name() + ")");
            if (onPlayerEnter) {
                onPlayerEnter(*this);
            }
        }
    }
    void OnTriggerExit(Collider& other) override {
        if (other.CompareTag("Player")) {
            log->push_back("Exit(" + other.gameObject().name() + ")");
        }
        // Logged for any collider, tagged or not, so a leaving player yields two lines, Exit and
        // then Left. An expected list without Left therefore proves that no exit callback came at
        // all.
        log->push_back("Left(" + other.gameObject().name() + ")");
    }
};

// Walks its object by translation once per physics step, as the avatar does.
class Walker : public Component {
  public:
    // Cases that never call Walk rely on the default value keeping the object where it was placed.
    Vector3 perStep;
    void FixedUpdate() override { transform().Translate(perStep, Space::World); }
};

// One engine per case; the log outlives it, so callbacks during teardown still have it.
class ParkTriggers {
  public:
    // Declared before the runtime because members are destroyed in reverse order. Swapping the two
    // would let teardown callbacks write to a destroyed vector.
    Lines log;
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();

    void Steps(int n) { runtime->RunFrames(n, 0.02f); }
    GameObject* Make(const std::string& name) { return GameObject::Create(name); }

    // A 2 × 2 pay spot, 0.1 thick, lying on the ground around (x, 0, 0).
    GameObject* MakeSpot(float x, bool active = true) {
        GameObject* go = Make("spot");
        // Done before the collider exists, so a spot made inactive never has an active collider
        // that a step could see.
        go->SetActive(active);
        go->transform().setPosition({x, 0.0f, 0.0f});
        auto* box = go->AddComponent<BoxCollider>();
        box->setSize({2.0f, 0.1f, 2.0f});
        box->setIsTrigger(true);
        // The spot gets no Rigidbody, which makes it a static trigger. Events therefore depend on
        // the other object having a body.
        go->AddComponent<SpotListener>()->log = &log;
        return go;
    }

    // Stands on the ground at (x, 0, 0): a 1.8 tall capsule from y = 0 up.
    GameObject* MakeWalker(const std::string& name, float x, bool player) {
        GameObject* go = Make(name);
        if (player) {
            go->setTag("Player");
        }
        go->transform().setPosition({x, 0.0f, 0.0f});
        auto* rb = go->AddComponent<Rigidbody>();
        // The player's body is not kinematic, so gravity would pull it down off the spot during a
        // walk of 60 steps, which is 1.2 s.
        rb->setUseGravity(false);
        rb->setIsKinematic(!player);
        auto* capsule = go->AddComponent<CapsuleCollider>();
        // Half the height, which puts the capsule's lowest point at the object's own y. The lower
        // cap is then centred at y = 0.3, above the spot's top at 0.05, so it reaches sideways
        // only sqrt(0.3² − 0.25²) ≈ 0.17 past the spot's edge, not the full radius.
        capsule->setCenter({0.0f, 0.9f, 0.0f});
        capsule->setRadius(0.3f);
        capsule->setHeight(1.8f);
        go->AddComponent<Walker>();
        return go;
    }

    void Walk(GameObject* go, float xPerStep) {
        // The object must come from MakeWalker, because the Walker lookup is used unchecked.
        go->GetComponent<Walker>()->perStep = {xPerStep, 0, 0};
    }
};

// One rule as data: play builds a scene and steps it, and expected is the entire log in order, so
// an extra event fails the case just as a missing one does.
struct TriggerRule {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores, as GoogleTest requires.
    const char* name;
    std::function<void(ParkTriggers&)> play;
    Lines expected;
};

class ParkTriggerRuleTest : public ::testing::TestWithParam<TriggerRule> {};

TEST_P(ParkTriggerRuleTest, Holds) {
    ParkTriggers world;
    GetParam().play(world);
    // Compared while the engine is still alive, so lines logged during its teardown cannot affect
    // the result.
    EXPECT_EQ(world.log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ParkTriggerRuleTest,
    ::testing::Values(
        TriggerRule{"player_walking_across_enters_once_and_exits_once",
                    [](ParkTriggers& w) {
                        w.MakeSpot(0.0f);
                        // Moves from x = −3 to 3 in 60 steps. The capsule touches the spot for |x|
                        // below about 1.17, so both edges are crossed with room to spare.
                        w.Walk(w.MakeWalker("Avatar", -3.0f, true), 0.1f);
                        w.Steps(60);
                    },
                    {"Enter(Avatar)", "Exit(Avatar)", "Left(Avatar)"}},
        TriggerRule{"untagged_visitor_raises_no_player_event_but_its_exit_is_heard",
                    [](ParkTriggers& w) {
                        w.MakeSpot(0.0f);
                        // The visitor's enter is delivered too, but the listener filters it by
                        // tag. Only the unfiltered exit line shows up.
                        w.Walk(w.MakeWalker("Visitor", -3.0f, false), 0.1f);
                        w.Steps(60);
                    },
                    {"Left(Visitor)"}},
        TriggerRule{"spot_switched_off_under_the_player_sends_no_exit",
                    [](ParkTriggers& w) {
                        GameObject* spot = w.MakeSpot(0.0f);
                        w.MakeWalker("Avatar", 0.0f, true);
                        w.Steps(2);
                        spot->SetActive(false);
                        // Further steps give a late exit the chance to appear. Stopping right
                        // after the switch would prove little.
                        w.Steps(3);
                    },
                    {"Enter(Avatar)"}},
        TriggerRule{"spot_bought_inside_its_own_enter_callback_sends_no_exit",
                    [](ParkTriggers& w) {
                        GameObject* spot = w.MakeSpot(0.0f);
                        spot->GetComponent<SpotListener>()->onPlayerEnter = [](SpotListener& s) {
                            // Switches the spot off in the middle of event delivery. The avatar
                            // then walks on past the far edge, where an exit would otherwise be
                            // raised.
                            s.gameObject().SetActive(false);
                        };
                        w.Walk(w.MakeWalker("Avatar", -3.0f, true), 0.1f);
                        w.Steps(60);
                    },
                    {"Enter(Avatar)"}},
        TriggerRule{"spot_collider_disabled_then_enabled_under_the_player_enters_again",
                    [](ParkTriggers& w) {
                        GameObject* spot = w.MakeSpot(0.0f);
                        w.MakeWalker("Avatar", 0.0f, true);
                        w.Steps(2);
                        spot->GetComponent<Collider>()->setEnabled(false);
                        // Steps run while the collider is off, so physics sees the pair apart
                        // before it meets again. The next case covers the same change with no step
                        // between.
                        w.Steps(2);
                        spot->GetComponent<Collider>()->setEnabled(true);
                        w.Steps(2);
                    },
                    {"Enter(Avatar)", "Enter(Avatar)"}},
        TriggerRule{"spot_off_and_on_between_two_steps_enters_again",
                    [](ParkTriggers& w) {
                        GameObject* spot = w.MakeSpot(0.0f);
                        w.MakeWalker("Avatar", 0.0f, true);
                        w.Steps(2);
                        spot->SetActive(false);
                        // No step ever sees the spot off, so comparing overlaps from one step to
                        // the next would find no change. The second Enter shows that switching off
                        // itself makes physics forget the pair.
                        spot->SetActive(true);
                        w.Steps(2);
                    },
                    {"Enter(Avatar)", "Enter(Avatar)"}},
        TriggerRule{"spot_revealed_under_a_standing_player_enters_at_the_next_step",
                    [](ParkTriggers& w) {
                        GameObject* spot = w.MakeSpot(0.0f, false);
                        w.MakeWalker("Avatar", 0.0f, true);
                        w.Steps(3);
                        // A marker in the same log: Enter must come after it, which proves the
                        // inactive spot raised nothing during the first three steps.
                        w.log.push_back("reveal");
                        spot->SetActive(true);
                        w.Steps(1);
                    },
                    {"reveal", "Enter(Avatar)"}},
        TriggerRule{"spot_destroyed_under_the_player_sends_no_exit",
                    [](ParkTriggers& w) {
                        GameObject* spot = w.MakeSpot(0.0f);
                        w.MakeWalker("Avatar", 0.0f, true);
                        w.Steps(2);
                        Destroy(*spot);
                        w.Steps(3);
                    },
                    {"Enter(Avatar)"}},
        TriggerRule{"player_switched_off_on_the_spot_sends_no_exit_and_enters_when_back",
                    [](ParkTriggers& w) {
                        w.MakeSpot(0.0f);
                        GameObject* avatar = w.MakeWalker("Avatar", 0.0f, true);
                        w.Steps(2);
                        // Here the other side of the pair goes away. The spot stays active and
                        // could still hear an exit, yet none is expected.
                        avatar->SetActive(false);
                        w.Steps(2);
                        avatar->SetActive(true);
                        w.Steps(2);
                    },
                    {"Enter(Avatar)", "Enter(Avatar)"}},
        TriggerRule{"pooled_visitor_capsule_switched_off_sends_no_exit",
                    [](ParkTriggers& w) {
                        w.MakeSpot(0.0f);
                        GameObject* visitor = w.MakeWalker("Visitor", 0.0f, false);
                        w.Steps(2);
                        // Only the collider goes off, while the object and its body stay active.
                        // An exit would show as Left(Visitor), so the empty log is a real check
                        // even for an untagged object.
                        visitor->GetComponent<CapsuleCollider>()->setEnabled(false);
                        w.Steps(3);
                    },
                    {}},
        TriggerRule{"two_spots_side_by_side_hand_the_player_over_in_order",
                    [](ParkTriggers& w) {
                        w.MakeSpot(0.0f)->setName("first");
                        // The spots cover x from −1 to 1 and from 1.5 to 3.5. With a reach of
                        // about 0.17 the avatar leaves the first near 1.17 and meets the second
                        // near 1.33, so the two never overlap it together. Placing them much
                        // closer would put the second Enter before the first Exit.
                        w.MakeSpot(2.5f)->setName("second");
                        w.Walk(w.MakeWalker("Avatar", -3.0f, true), 0.1f);
                        // 90 steps end at x = 6, past the second spot's far edge.
                        w.Steps(90);
                    },
                    {"Enter(Avatar)", "Exit(Avatar)", "Left(Avatar)", "Enter(Avatar)",
                     "Exit(Avatar)", "Left(Avatar)"}},
        TriggerRule{"a_static_collider_on_the_spot_is_never_heard",
                    [](ParkTriggers& w) {
                        w.MakeSpot(0.0f);
                        GameObject* sign = w.Make("Sign");
                        // Tagged so that the listener's filter cannot hide an event. The log stays
                        // empty only because neither object has a Rigidbody.
                        sign->setTag("Player");
                        sign->AddComponent<BoxCollider>();
                        w.Steps(3);
                        Destroy(*sign);
                        w.Steps(2);
                    },
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
