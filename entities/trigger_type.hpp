#pragma once
// The values of the `triggerType` property of the entities that trigger buttons drive (moving
// blocks, treadmills, wind turbines, decoration sprites): what a press and a release do to the
// target's reference on/off state and reference direction.

/// `triggerType` values.
enum TriggerType : int {
    /// The target ignores buttons.
    TRIGGER_NONE = 0,
    /// Inverted while the button is held: `trigger` switches a target in its reference state to
    /// the opposite, `unTrigger` switches it back.
    TRIGGER_NORMAL = 1,
    /// Each press toggles: as `TRIGGER_NORMAL`, but `unTrigger` keeps the state as the new
    /// reference.
    TRIGGER_SWITCH = 2,
    /// Reversed while held: `trigger` restarts a target running in its reference direction the
    /// other way, `unTrigger` restarts it in the reference direction.
    TRIGGER_REVERSE = 3,
    /// Each press reverses for good: as `TRIGGER_REVERSE`, but `unTrigger` keeps the direction
    /// as the new reference.
    TRIGGER_REVERSE_SWITCH = 4
};
