/*
 * Runs an entity's behaviour by passing each update and drawing to one current state, framed by
 * the two global states. `UpdateMachine` asks the current state for an id, `TransitionState` looks
 * it up among the registered states, and `changeState` performs the switch with `Quit` and
 * `Enter`. States must be added before a pass can reach them, and `Reset` is the call that enters
 * the default state properly.
 */
#include "entities/b2_fsm_machine.hpp"

TB2FSMMachine* TB2FSMMachine::Create(TB2Object* parent, int type) {
    m_type = type;
    m_parent = parent;
    m_previousState.reset();
    m_currentState.reset();
    m_defaultState.reset();
    m_preGlobalState.reset();
    m_postGlobalState.reset();
    m_goalState.reset();
    return this;
}

int TB2FSMMachine::HandleMessage(TMessage& message) {
    return m_currentState ? m_currentState->OnMessage(message) : 0;
}

int TB2FSMMachine::DrawMachine(double delta) {
    if (m_preGlobalState) m_preGlobalState->draw(0.0);
    if (m_states.empty()) {
        if (m_postGlobalState) m_postGlobalState->draw(0.0);
        return 0;
    }
    if (!m_currentState) m_currentState = m_defaultState;
    if (!m_currentState) return 0;
    m_currentState->draw(delta);
    if (m_postGlobalState) m_postGlobalState->draw(0.0);
    return 0;
}

int TB2FSMMachine::UpdateMachine(double delta) {
    if (m_preGlobalState) m_preGlobalState->Update(0.0);
    if (m_states.empty()) {
        if (m_postGlobalState) m_postGlobalState->Update(0.0);
        return 0;
    }
    // The default state takes over silently: its Enter runs only through Reset or a transition.
    if (!m_currentState) m_currentState = m_defaultState;
    if (!m_currentState) return 0;
    // The state's id is the base class's `m_type`; a nested machine's own `m_type` is a different
    // field.
    const int currentId = m_currentState->TB2FSMState::m_type;
    m_goalID = m_currentState->CheckTransitions();
    // Asking for the current id or an unregistered one changes nothing. If state 1 asks for a
    // registered 3, state 1 quits, 3 enters, and 3 already receives the `Update` below in this
    // same pass.
    if (m_goalID != currentId && TransitionState(m_goalID)) changeState(m_goalState);
    m_currentState->Update(delta);
    if (m_postGlobalState) m_postGlobalState->Update(0.0);
    return 0;
}

int TB2FSMMachine::AddState(std::shared_ptr<TB2FSMState> state, TB2Object* parent, int makeDefault,
                            int callInit) {
    if (!state) return 0;
    if (parent) state->m_parent = parent;
    if (makeDefault != 0) SetDefaultState(state);
    if (callInit != 0) state->Init();
    // Moved last, because `state` is empty afterwards and the steps above still use it.
    m_states.push_back(std::move(state));
    return 0;
}

int TB2FSMMachine::SetDefaultState(std::shared_ptr<TB2FSMState> state) {
    m_defaultState = std::move(state);
    return 0;
}

int TB2FSMMachine::SetPreGlobalState(std::shared_ptr<TB2FSMState> state, TB2Object* parent, int callInit) {
    if (state && parent) state->m_parent = parent;
    if (state && callInit != 0) state->Init();
    m_preGlobalState = std::move(state);
    return 0;
}

int TB2FSMMachine::SetPostGlobalState(std::shared_ptr<TB2FSMState> state, TB2Object* parent, int callInit) {
    if (state && parent) state->m_parent = parent;
    if (state && callInit != 0) state->Init();
    m_postGlobalState = std::move(state);
    return 0;
}

int TB2FSMMachine::SetGoalId(int id) {
    m_goalID = id;
    return 0;
}

// `state` is taken by value for a reason: `revertToPreviousState` passes `m_previousState`, which
// the first line overwrites.
int TB2FSMMachine::changeState(std::shared_ptr<TB2FSMState> state) {
    m_previousState = m_currentState;
    if (m_currentState) m_currentState->Quit();
    m_currentState = std::move(state);
    if (m_currentState) m_currentState->Enter();
    return 0;
}

int TB2FSMMachine::revertToPreviousState() {
    // Reverting twice swaps back: after A to B, the first call returns to A and the second to B.
    if (m_previousState) changeState(m_previousState);
    return 0;
}

int TB2FSMMachine::isInState(const TB2FSMState* state) const {
    return m_currentState && m_currentState.get() == state ? 1 : 0;
}

int TB2FSMMachine::getCurrentStateType() const {
    return m_currentState ? m_currentState->TB2FSMState::m_type : 0;
}

int TB2FSMMachine::TransitionState(int id) {
    for (const auto& state : m_states) {
        if (state->TB2FSMState::m_type == id) {
            m_goalState = state;
            return 1;
        }
    }
    return 0;
}

int TB2FSMMachine::Reset() {
    Quit();
    m_previousState.reset();
    if (m_currentState) m_currentState->Quit();
    m_currentState = m_defaultState;
    // Every registered state is prepared before the default one enters, so its `Enter` can rely on
    // the others' `Init`.
    for (const auto& state : m_states)
        state->Init();
    if (m_currentState) m_currentState->Enter();
    return 0;
}

int TB2FSMMachine::Free() {
    m_previousState.reset();
    m_currentState.reset();
    m_defaultState.reset();
    m_preGlobalState.reset();
    m_postGlobalState.reset();
    m_goalState.reset();
    // `m_states` still owns the states here, so dropping the references above has not destroyed
    // them.
    for (const auto& state : m_states)
        state->Free();
    m_states.clear();
    m_parent = nullptr;
    m_data.reset();
    m_type = 0;
    return 0;
}
