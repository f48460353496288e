/*
 * Splits the goal rule into a decision and its effects: goalContact examines the contact and
 * changes nothing, and applyGoalContact then acts on the result. The putter flag is left to the
 * caller.
 */
#include "players/goal_rule.hpp"

#include "players/golf_ball_type.hpp"
#include "shell/level/level.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_point.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

GoalContact goalContact(const ContactPoint& point) {
    GoalContact result;
    if (!point.shape2 || point.shape2->IsSensor()) return result;
    auto* ball = dynamic_cast<TGolfBallType*>(dynamic_cast<TB2Object*>(BodyOwner::entityOf(point.shape2)));
    if (!ball) return result;
    result.ball = ball;
    // Persisting contacts still carry the ball and winner, but not the sound.
    result.putter = point.State == e_contactAdded;
    result.winner = ball->touchedByPlayer;
    return result;
}

void applyGoalContact(const GoalContact& contact) {
    if (!contact.ball) return;
    if (contact.ball->body) contact.ball->body->SetAwake(false);
    if (contact.winner != 0) TLevel::gameWin(contact.winner);
}
