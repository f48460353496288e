#pragma once
// TB2FSMMachine: a finite-state machine for entity behaviour. It holds its registered states, a
// current, previous and default state, and two optional global states that run before and after
// the current state on every update and drawing. Transitions happen only when the current
// state's `CheckTransitions` names the id of another registered state.

#include "entities/b2_fsm_state.hpp"

#include <memory>
#include <vector>

/// A state machine; it is itself a state (of a machine of machines) and uses the inherited
/// `m_parent` and `m_data`.
class TB2FSMMachine : public TB2FSMState {
  public:
    /// The machine's own type number, separate from the inherited state id.
    int m_type = 0;
    std::vector<std::shared_ptr<TB2FSMState>> m_states; ///< registered states, in order
    std::shared_ptr<TB2FSMState> m_previousState;
    std::shared_ptr<TB2FSMState> m_currentState;
    std::shared_ptr<TB2FSMState> m_defaultState;
    std::shared_ptr<TB2FSMState> m_preGlobalState;
    std::shared_ptr<TB2FSMState> m_postGlobalState;
    std::shared_ptr<TB2FSMState> m_goalState;
    int m_goalID = 0; ///< the id the current state asked for last

    /// The machine's `m_type` := type, `m_parent` := parent, the six state references dropped
    /// (registered states stay). Returns this machine.
    TB2FSMMachine* Create(TB2Object* parent, int type);
    /// The current state's `OnMessage`, or 0 without a current state.
    int HandleMessage(TMessage& message);
    /// One drawing pass: pre-global `draw` (0.0); without registered states the post-global
    /// `draw` (0.0) and stop; a missing current state becomes the default one (none: stop);
    /// the current state's `draw` (delta); the post-global `draw` (0.0).
    int DrawMachine(double delta);
    /// One update pass: pre-global `Update` (0.0); without registered states the post-global
    /// `Update` (0.0) and stop; a missing current state becomes the default one without `Enter`
    /// (none: stop); the transition the current state asks for; the current state's `Update`
    /// (delta); the post-global `Update` (0.0).
    int UpdateMachine(double delta);
    /// Registers `state` (appended): its parent set when given, made default when asked, its
    /// `Init` called when asked.
    int AddState(std::shared_ptr<TB2FSMState> state, TB2Object* parent = nullptr, int makeDefault = 0,
                 int callInit = 0);
    /// `m_defaultState` := state.
    int SetDefaultState(std::shared_ptr<TB2FSMState> state);
    /// Sets the state run before (after) the current one; its parent when given, its `Init`
    /// when asked. Global states are not registered and are never transition targets.
    int SetPreGlobalState(std::shared_ptr<TB2FSMState> state, TB2Object* parent = nullptr, int callInit = 0);
    int SetPostGlobalState(std::shared_ptr<TB2FSMState> state, TB2Object* parent = nullptr, int callInit = 0);
    /// `m_goalID` := id.
    int SetGoalId(int id);
    /// The current state becomes the previous one and quits; `state` becomes current and enters.
    int changeState(std::shared_ptr<TB2FSMState> state);
    /// Back to the previous state when there is one (the state left becomes the previous one).
    int revertToPreviousState();
    /// 1 when `state` is the current state (the same object).
    int isInState(const TB2FSMState* state) const;
    /// The current state's id, 0 without a current state.
    int getCurrentStateType() const;
    /// The first registered state with `id` becomes `m_goalState`: 1; 0 when none has it (or
    /// none is registered), `m_goalState` unchanged.
    int TransitionState(int id);
    /// Restarts: the machine's `Quit`, no previous state, the current state's `Quit`, the
    /// default state current, every registered state's `Init` in order, the current `Enter`.
    int Reset();
    /// Drops the six state references, `Free`s and forgets every registered state, drops
    /// `m_parent` and `m_data`, the machine's `m_type` := 0.
    int Free() override;
};
