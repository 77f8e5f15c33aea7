#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/ActionGroup.h"

namespace engine {

// Runs actions one after the other; its duration is the sum of theirs. Each part starts
// when the elapsed time reaches the end of the previous one (within 1e-6 s), so an instant
// part after 1.0 s + 0.5 s acts in the frame whose elapsed total first reaches 1.5 s.
class Sequence : public ActionGroup {
public:
    // Null entries are skipped. Auto-released.
    static Sequence* create(std::initializer_list<Action*> actions);
    static Sequence* create(const std::vector<Action*>& actions);

    void begin(Node* target) override;
    void updateElapsed(double elapsed) override;
    void stop() override;
    // The reversed parts in reverse order.
    Action* reverse() const override;
    Action* clone() const override;

private:
    Sequence(double duration, std::vector<Retained<Action>> parts);

    std::vector<double> starts_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace engine
