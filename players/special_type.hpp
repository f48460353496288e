#pragma once
// TSpecialType: the base of the entities whose physics body is destroyed and rebuilt while the
// level runs (players, balls, creatures, falling and destructible platforms). Anything that
// would hold on to such a body (a chain's anchor) asks for this type first.

#include "entities/b2_object.hpp"

/// Base of the entities with a body rebuilt at run time.
class TSpecialType : public TB2Object {
  public:
    TSpecialType() = default;
    ~TSpecialType() override = default;

    /// Always true: the body of these entities is rebuilt at run time.
    bool isBodyRebuiltAtRunTime() const override { return true; }

  protected:
    /// Hands the body to deferred destruction and forgets it. Outside a physics step the old
    /// body stops colliding at once, so a body rebuilt in the same place meets no ghost of it.
    void releaseBody();
};
