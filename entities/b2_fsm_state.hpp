#pragma once
// TB2FSMState: one state of an entity's finite-state machine. A state has an id, unique within
// its machine, and overridable enter, update, draw, transition-check and quit operations; the
// defaults do nothing and return 0, so a state that does not override `CheckTransitions` asks
// for id 0.

#include <any>

class TB2Object;
struct TMessage;

/// A state of a `TB2FSMMachine`.
class TB2FSMState {
  public:
    int m_type = 0;                ///< the state's id
    std::any m_data;               ///< free user data; empty after construction
    TB2Object* m_parent = nullptr; ///< the entity the state acts on

    virtual ~TB2FSMState();

    /// `m_parent` := parent, `m_type` := id, `m_data` := data; returns this state.
    virtual TB2FSMState* CreateState(TB2Object* parent, int id, std::any data = {});
    /// On becoming the current state (not for the default state on the first update).
    virtual int Enter();
    /// One drawing; `delta` is 0.0 for global states.
    virtual int draw(double delta);
    /// One step; `delta` is 0.0 for global states.
    virtual int Update(double delta);
    /// Preparation, on registration when asked and on the machine's `Reset`.
    virtual int Init();
    /// The id of the state wanted next; the current id (or an id no state has) keeps the state.
    virtual int CheckTransitions();
    /// On leaving the current state.
    virtual int Quit();
    /// Drops `m_parent` and `m_data`.
    virtual int Free();
    /// A message for this state; default 0.
    virtual int OnMessage(TMessage& message);
};
