#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action with no duration: it acts on its first step and is done.
class InstantAction : public Action {
public:
    void begin(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    double duration() const override { return 0; }

    // The instant's effect on its target.
    virtual void execute() = 0;

protected:
    InstantAction() = default;

private:
    bool done_ = false;
};

}  // namespace engine
