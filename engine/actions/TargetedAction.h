#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Retained.h"

namespace engine {

class Node;

// Runs an action on another node than the one it is started on (for example inside a
// sequence of the first node). The other node is retained while the action lives.
class TargetedAction : public ActionInterval {
public:
    // Auto-released; nullptr for a missing target or action.
    static TargetedAction* create(Node* target, Action* action);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void updateElapsed(double elapsed) override;
    void stop() override;
    Action* reverse() const override;
    Action* clone() const override;

    Node* getForcedTarget() const { return forced_.get(); }

private:
    TargetedAction(Node* target, Action* action);

    Retained<Node> forced_;
    Retained<Action> inner_;
};

}  // namespace engine
