/*
 * Supplies the neutral defaults that concrete states override selectively. `CreateState` fills in
 * parent, id and data; `Free` drops parent and data but keeps the id, so the state can still be
 * identified.
 */
#include "entities/b2_fsm_state.hpp"

TB2FSMState::~TB2FSMState() = default;

TB2FSMState* TB2FSMState::CreateState(TB2Object* parent, int id, std::any data) {
    m_parent = parent;
    m_type = id;
    m_data = std::move(data);
    return this;
}

int TB2FSMState::Enter() {
    return 0;
}

int TB2FSMState::draw(double) {
    return 0;
}

int TB2FSMState::Update(double) {
    return 0;
}

int TB2FSMState::Init() {
    return 0;
}

int TB2FSMState::CheckTransitions() {
    return 0;
}

int TB2FSMState::Quit() {
    return 0;
}

int TB2FSMState::Free() {
    m_parent = nullptr;
    m_data.reset();
    return 0;
}

int TB2FSMState::OnMessage(TMessage&) {
    return 0;
}
