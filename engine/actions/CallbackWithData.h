#pragma once

#include <functional>

#include "engine/actions/InstantAction.h"

namespace engine {

// Calls a function with the target node and a data pointer given at creation (not owned).
class CallbackWithData : public InstantAction {
public:
    // Auto-released.
    static CallbackWithData* create(std::function<void(Node*, void*)> function, void* data);

    void execute() override;
    // No reverse exists: a copy.
    Action* reverse() const override;
    Action* clone() const override;

private:
    CallbackWithData(std::function<void(Node*, void*)> function, void* data);

    std::function<void(Node*, void*)> function_;
    void* data_;
};

}  // namespace engine
