#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/ActionGroup.h"

namespace engine {

// Runs actions at the same time; its duration is the longest of theirs.
class Spawn : public ActionGroup {
public:
    // Null entries are skipped. Auto-released.
    static Spawn* create(std::initializer_list<Action*> actions);
    static Spawn* create(const std::vector<Action*>& actions);

    void begin(Node* target) override;
    void updateElapsed(double elapsed) override;
    void stop() override;
    // Every part reversed, shorter ones delayed so that all end together.
    Action* reverse() const override;
    Action* clone() const override;

private:
    Spawn(double duration, std::vector<Retained<Action>> parts);

    std::vector<bool> finished_;
};

}  // namespace engine
