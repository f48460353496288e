// State machines: first update, transitions, reverting, resetting, global states.
#include "entities/b2_fsm_machine.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A state that records its calls in a shared journal and asks for a chosen id.
class JournalState : public TB2FSMState {
  public:
    // The journal is held by reference and must outlive the state. In the fixture it is declared
    // before the machine, so it is destroyed after it.
    JournalState(std::string label, int id, std::vector<std::string>& journal)
        : m_label(std::move(label)), m_journal(journal) {
        CreateState(nullptr, id);
    }
    int wanted = 0; ///< what CheckTransitions returns
    std::vector<double> deltas;

    int Enter() override { return note("enter"); }
    // Update and draw add to the same list, so a test reads both kinds of delta in call order.
    int Update(double delta) override {
        deltas.push_back(delta);
        return note("update");
    }
    int draw(double delta) override {
        deltas.push_back(delta);
        return note("draw");
    }
    int Init() override { return note("init"); }
    int Quit() override { return note("quit"); }
    int CheckTransitions() override { return wanted; }

  private:
    int note(const char* what) {
        m_journal.push_back(m_label + " " + what);
        return 0;
    }
    std::string m_label;
    std::vector<std::string>& m_journal;
};

using Journal = std::vector<std::string>;

// Builds machines from journal states and checks the order of their calls. All states of a test
// write to one journal, so the order across states, and even across machines, can be compared as a
// single list.
class StateMachine : public ::testing::Test {
  protected:
    std::shared_ptr<JournalState> state(const std::string& label, int id) {
        auto made = std::make_shared<JournalState>(label, id, journal);
        // Asking for its own id keeps a state current. Left at 0, it would ask for a state with id
        // 0 on each update.
        made->wanted = id;
        return made;
    }
    Journal journal;
    TB2FSMMachine machine;
};

TEST_F(StateMachine, TheFirstUpdateMakesTheDefaultCurrentWithoutEnter) {
    auto walk = state("walk", 1);
    machine.AddState(walk, nullptr, 1, 0);
    EXPECT_EQ(machine.getCurrentStateType(), 0) << "no current state before the first update";
    // The default state is only updated, not entered. Reset, in contrast, does enter it.
    machine.UpdateMachine(16.0);
    EXPECT_EQ(journal, (Journal{"walk update"}));
    EXPECT_EQ(machine.getCurrentStateType(), 1);
    EXPECT_EQ(machine.isInState(walk.get()), 1);
}

TEST_F(StateMachine, TransitionsFollowCheckTransitions) {
    struct Case {
        const char* title;
        int wanted;
        Journal expected;
        int currentAfter;
    };
    const Case cases[] = {
        {"its own id: no re-entry", 1, {"walk update"}, 1},
        {"another state: quit, enter, update", 2, {"walk quit", "jump enter", "jump update"}, 2},
        {"an id no state has: stays", 7, {"walk update"}, 1},
        {"id 0 without such a state: stays", 0, {"walk update"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TB2FSMMachine fresh;
        auto walk = state("walk", 1);
        fresh.AddState(walk, nullptr, 1);
        fresh.AddState(state("jump", 2));
        // The first update only makes walk current. Clearing the journal afterwards leaves just
        // the calls of the second update, where the wanted id takes effect.
        fresh.UpdateMachine(1.0);
        journal.clear();
        walk->wanted = c.wanted;
        fresh.UpdateMachine(1.0);
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(fresh.getCurrentStateType(), c.currentAfter);
        // The goal id holds what was asked for, even when no state has it: with 7 the machine
        // stays in state 1, but the goal id is 7.
        EXPECT_EQ(fresh.m_goalID, c.wanted);
    }
}

TEST_F(StateMachine, TwoStatesWithOneIdAlwaysLeadToTheFirst) {
    auto start = state("start", 1);
    auto first = state("first", 2);
    auto second = state("second", 2);
    machine.AddState(start, nullptr, 1);
    machine.AddState(first);
    machine.AddState(second);
    start->wanted = 2;
    machine.UpdateMachine(1.0);
    EXPECT_EQ(machine.isInState(first.get()), 1);
    // TransitionState only looks up the id and stores the goal. It returns 1 and takes the first
    // match in the order of AddState, or returns 0 and leaves the earlier goal in place.
    EXPECT_EQ(machine.TransitionState(2), 1);
    EXPECT_EQ(machine.m_goalState, first);
    EXPECT_EQ(machine.TransitionState(9), 0);
    EXPECT_EQ(machine.m_goalState, first) << "unchanged by a failed look-up";
}

TEST_F(StateMachine, RevertGoesBackAndSwapsThePreviousState) {
    auto a = state("a", 1);
    auto b = state("b", 2);
    machine.AddState(a);
    machine.AddState(b);
    machine.changeState(a);
    machine.changeState(b);
    // After a and then b, the current state is b and the previous one a. Reverting swaps them, so
    // a second call leads back to b instead of further into the past.
    machine.revertToPreviousState();
    EXPECT_EQ(machine.isInState(a.get()), 1);
    EXPECT_EQ(machine.m_previousState, b);
    machine.revertToPreviousState();
    EXPECT_EQ(machine.isInState(b.get()), 1);
}

TEST_F(StateMachine, GlobalStatesRunAroundTheCurrentOneWithDeltaZero) {
    auto pre = state("pre", 10);
    auto post = state("post", 11);
    auto walk = state("walk", 1);
    machine.SetPreGlobalState(pre, nullptr, 1);
    machine.SetPostGlobalState(post);
    machine.AddState(walk, nullptr, 1);
    // Drops anything logged while the states were being registered, so that only the update and
    // the draw count.
    journal.clear();
    machine.UpdateMachine(16.5);
    machine.DrawMachine(0.5);
    EXPECT_EQ(journal,
              (Journal{"pre update", "walk update", "post update", "pre draw", "walk draw", "post draw"}));
    // The global states get 0 in both passes, while the current state gets the real 16.5 and 0.5.
    EXPECT_EQ(pre->deltas, (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(post->deltas, (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(walk->deltas, (std::vector<double>{16.5, 0.5}));
    EXPECT_EQ(machine.TransitionState(10), 0) << "global states are never targets";
}

TEST_F(StateMachine, WithoutStatesOnlyTheGlobalStatesRun) {
    machine.SetPreGlobalState(state("pre", 10));
    machine.SetPostGlobalState(state("post", 11));
    machine.UpdateMachine(1.0);
    EXPECT_EQ(journal, (Journal{"pre update", "post update"}));
    journal.clear();

    TB2FSMMachine noDefault;
    noDefault.SetPostGlobalState(state("post", 11));
    // The state is added without the default flag. Unlike the machine above, which has no states
    // at all, this one has a state but none to start from, and its post global state is not run
    // either.
    noDefault.AddState(state("walk", 1));
    noDefault.UpdateMachine(1.0);
    EXPECT_TRUE(journal.empty()) << "without a current or default state the pass stops early";
}

TEST_F(StateMachine, ResetRestartsFromTheDefaultState) {
    auto idle = state("idle", 1);
    auto run = state("run", 2);
    machine.AddState(idle, nullptr, 1);
    machine.AddState(run);
    machine.changeState(run);
    journal.clear();
    machine.Reset();
    // The current state quits first, then every registered state is initialised in the order of
    // AddState, and only then is the default entered. The previous state is cleared, so there is
    // nothing to revert to.
    EXPECT_EQ(journal, (Journal{"run quit", "idle init", "run init", "idle enter"}));
    EXPECT_EQ(machine.m_previousState, nullptr);
    EXPECT_EQ(machine.isInState(idle.get()), 1);
}

TEST_F(StateMachine, CreateAndFreeKeepTheTwoTypeNumbersApart) {
    auto walk = state("walk", 4);
    // A machine is itself a state and has two members called m_type: CreateState sets the
    // inherited one to 9, and Create sets the machine's own to 3. The qualified name below is
    // needed to reach the inherited one.
    machine.CreateState(nullptr, 9);
    machine.Create(nullptr, 3);
    machine.AddState(walk, nullptr, 1);
    EXPECT_EQ(machine.m_type, 3);
    EXPECT_EQ(machine.TB2FSMState::m_type, 9);
    machine.UpdateMachine(1.0);
    machine.Create(nullptr, 5);
    EXPECT_EQ(machine.getCurrentStateType(), 0) << "Create drops the state references";
    EXPECT_EQ(machine.m_states.size(), 1u) << "but keeps the registered states";
    machine.m_data = 42;
    // Free goes further than Create: it also empties the list of states, the type and the attached
    // data.
    machine.Free();
    EXPECT_TRUE(machine.m_states.empty());
    EXPECT_EQ(machine.m_type, 0);
    EXPECT_FALSE(machine.m_data.has_value());
}

} // namespace
