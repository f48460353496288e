#pragma once
// The states of the steering creatures' machines. The cruising state steers (the bird's flight,
// the fish's swimming); the adrift state is the other medium (the bird paddling in water before
// it hops out, the fish falling through the air).

#include "entities/b2_fsm_state.hpp"

class TSteerer;

/// What every steering state shares: its creature and its drawing.
class TSteererState : public TB2FSMState {
  public:
    TSteerer* parent = nullptr;
    float reflexionTime = 0.0f; ///< clock ms
    float velocity = 0.0f;      ///< the body's speed, stored by `Update`

    int draw(double delta) override;
    int Quit() override { return 0; }

  protected:
    int initAs(int id);
};

/// Standing (the default state, left at the first transition).
class TSteererPause : public TSteererState {
  public:
    int Enter() override;
    int Update(double delta) override;
    int Init() override;
    int CheckTransitions() override;
};

/// On the ground: the bird perches, the fish flops.
class TSteererWalk : public TSteererState {
  public:
    int Enter() override;
    int Update(double delta) override;
    int Init() override;
    int CheckTransitions() override;
    void resetTimer();
};

/// A take-off hop or a leap.
class TSteererJump : public TSteererState {
  public:
    int reflexion = 0;
    int Enter() override;
    int Update(double delta) override;
    int Init() override;
    int CheckTransitions() override;
    void resetTimer();
};

/// Steering in its element (number 6 for the bird, 5 for the fish).
class TSteererCruise : public TSteererState {
  public:
    explicit TSteererCruise(int id) : m_id(id) {}
    int Enter() override;
    int Update(double delta) override;
    int Init() override;
    int CheckTransitions() override;
    /// The fish's timers at each entry: a new turn, no recoil for a second, a new cruise time.
    void resetTimer();

  private:
    int m_id;
};

/// Out of its element (number 5 for the bird, 6 for the fish).
class TSteererAdrift : public TSteererState {
  public:
    explicit TSteererAdrift(int id) : m_id(id) {}
    int Enter() override;
    int Update(double delta) override;
    int Init() override;
    int CheckTransitions() override;

  private:
    int m_id;
};
