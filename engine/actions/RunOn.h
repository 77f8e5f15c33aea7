#pragma once

#include "engine/actions/TimedAction.h"
#include "engine/base/Retained.h"

namespace engine {

class Node;

// Runs an action on another node than the one it is started on (for example inside a
// sequence of the first node). The other node is retained while the action lives.
class RunOn : public TimedAction {
public:
    // Auto-released; nullptr for a missing target or action.
    static RunOn* create(Node* target, Action* action);

    void begin(Node* target) override;
    void update(float t) override;
    void updateElapsed(double elapsed) override;
    void stop() override;
    Action* reverse() const override;
    Action* clone() const override;

    Node* node() const { return forced_.get(); }

private:
    RunOn(Node* target, Action* action);

    Retained<Node> forced_;
    Retained<Action> inner_;
};

}  // namespace engine
