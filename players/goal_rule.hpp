#pragma once
// The win rule shared by the golf hole and the round target: a golf ball touching a solid shape
// of the goal is put to sleep, a new contact plays the goal's putter sound, and a ball that a
// player touched last wins the level for that player.

struct ContactPoint;
class TGolfBallType;

/// What one contact of a goal (its own shape first) asks for.
struct GoalContact {
    TGolfBallType* ball = nullptr; ///< the golf ball touching the goal; null: the contact is ignored
    bool putter = false;           ///< the contact begins: the putter sound plays
    int winner = 0;                ///< the ball's last toucher, who wins; 0 nobody
};

/// The rule for `point`: only a golf ball whose touching shape is not a sensor counts.
GoalContact goalContact(const ContactPoint& point);
/// Puts the ball to sleep and, with a winner, calls the level's `gameWin`.
void applyGoalContact(const GoalContact& contact);
