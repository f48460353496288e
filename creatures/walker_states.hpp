#pragma once
// The states of the walking creatures' machines (numbers of `CreatureState`). One set serves the
// bunny, the snail and the rabbit; where they differ, the walker's rules row decides.

#include "entities/b2_fsm_state.hpp"

class TWalker;

/// What every walker state shares: its walker, its thinking time and its drawing.
class TWalkerState : public TB2FSMState {
  public:
    TWalker* parent = nullptr;
    float reflexionTime = 0.0f; ///< clock ms until which the walker is thinking
    float velocity = 0.0f;      ///< the body's speed, stored by the state's own `Update`

    int draw(double delta) override;
    int Quit() override { return 0; }

  protected:
    /// `m_type` := id, `parent` := the machine's walker.
    int initAs(int id);
    bool thinking() const;
};

/// Standing and deciding (the default state).
class TWalkerPause : public TWalkerState {
  public:
    float variationTime = 0.0f; ///< clock ms until which it keeps pausing
    int Enter() override;
    int Update(double delta) override;
    int Init() override;
    int CheckTransitions() override;
    void resetTimer();
};

/// Walking on the ground.
class TWalkerWalk : public TWalkerState {
  public:
    float walkingTime = 0.0f; ///< clock ms until which it keeps walking
    int Enter() override;
    int Update(double delta) override;
    int Init() override;
    int CheckTransitions() override;
    void resetTimer();
};

/// Paddling (or spinning) in water.
class TWalkerSwim : public TWalkerState {
  public:
    int Enter() override;
    int Update(double delta) override;
    int Init() override;
    int CheckTransitions() override;
};

/// In the air, tumbling.
class TWalkerFly : public TWalkerState {
  public:
    int Enter() override;
    int Update(double delta) override;
    int Init() override;
    int CheckTransitions() override;
};

/// A jump in progress.
class TWalkerJump : public TWalkerState {
  public:
    int reflexion = 0; ///< 1 during the first moments of the jump
    int Enter() override;
    int Update(double delta) override;
    int Init() override;
    int CheckTransitions() override;
    void resetTimer();
};
