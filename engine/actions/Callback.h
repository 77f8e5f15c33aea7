#pragma once

#include <functional>

#include "engine/actions/InstantAction.h"

namespace engine {

// Calls a function with the target node (typically at the end of a sequence). The target
// may remove itself inside the call: it stays alive until the call returns.
class Callback : public InstantAction {
public:
    // Auto-released.
    static Callback* create(std::function<void(Node*)> function);

    void execute() override;
    // No reverse exists: a copy.
    Action* reverse() const override;
    Action* clone() const override;

private:
    explicit Callback(std::function<void(Node*)> function);

    std::function<void(Node*)> function_;
};

}  // namespace engine
