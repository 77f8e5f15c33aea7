/*
 * Offers each new touch to the handlers in sorted order, records under the touch id who claimed
 * it, and sends later events to those claimers alone. dispatching_ counts nested dispatches: while
 * it is above zero, adding and removing leave handlers_ in place, parking new entries in added_
 * and flagging old ones. The change is applied when the outermost dispatch ends, so indices used
 * by a running loop keep their meaning.
 */
#include "engine/services/TouchRouter.h"

#include <algorithm>

namespace engine {

// Searches both lists, so a handler added during a dispatch counts as registered at once. One
// removed and added again meanwhile resolves to its new entry, since flagged ones are skipped. The
// pointer holds only until either vector changes.
TouchRouter::Handler* TouchRouter::find(const TouchHandler* delegate) {
    for (std::vector<Handler>* list : {&handlers_, &added_}) {
        for (Handler& handler : *list) {
            if (!handler.removed && handler.delegate == delegate) return &handler;
        }
    }
    return nullptr;
}

const TouchRouter::Handler* TouchRouter::find(const TouchHandler* delegate) const {
    return const_cast<TouchRouter*>(this)->find(delegate);
}

void TouchRouter::addHandler(TouchHandler* delegate, int priority, bool swallows, RefCounted* keepAlive) {
    if (!delegate) return;
    // An existing entry keeps its order number, so registering again does not move it behind
    // others of equal priority. During a dispatch the re-sort waits for applyPendingChanges.
    if (Handler* existing = find(delegate)) {
        existing->priority = priority;
        existing->swallows = swallows;
        existing->keepAlive = keepAlive;
        if (dispatching_ == 0) sortHandlers();
        return;
    }
    Handler handler{delegate, priority, swallows, keepAlive, nextOrder_++};
    if (dispatching_ > 0) {
        added_.push_back(handler);
        return;
    }
    handlers_.push_back(handler);
    sortHandlers();
}

// Flags entries instead of erasing them, since touchBegan may be walking the list. Claims go at
// once, so the delegate gets no further event of a touch it holds.
void TouchRouter::removeHandler(TouchHandler* delegate) {
    for (std::vector<Handler>* list : {&handlers_, &added_}) {
        for (Handler& handler : *list) {
            if (handler.delegate == delegate) handler.removed = true;
        }
    }
    for (auto& [id, claimers] : claims_) {
        claimers.erase(std::remove(claimers.begin(), claimers.end(), delegate), claimers.end());
    }
    applyPendingChanges();
}

bool TouchRouter::hasHandler(const TouchHandler* delegate) const { return find(delegate) != nullptr; }

std::size_t TouchRouter::handlerCount() const {
    std::size_t count = 0;
    for (const std::vector<Handler>* list : {&handlers_, &added_}) {
        count += static_cast<std::size_t>(
            std::count_if(list->begin(), list->end(), [](const Handler& h) { return !h.removed; }));
    }
    return count;
}

void TouchRouter::sortHandlers() {
    std::stable_sort(handlers_.begin(), handlers_.end(), [](const Handler& l, const Handler& r) {
        // Priorities 0, -1, 0 registered in that order sort as -1, first 0, second 0.
        if (l.priority != r.priority) return l.priority < r.priority;
        return l.order < r.order;
    });
}

void TouchRouter::applyPendingChanges() {
    if (dispatching_ > 0) return;
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [](const Handler& h) { return h.removed; }),
                    handlers_.end());
    for (const Handler& handler : added_) {
        if (!handler.removed) handlers_.push_back(handler);
    }
    added_.clear();
    sortHandlers();
}

void TouchRouter::touchBegan(Touch& touch) {
    touches_[touch.id()] = touch;
    // Drops claims left from an earlier touch that used the same id.
    claims_[touch.id()].clear();
    ++dispatching_;
    const std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (handlers_[i].removed) continue;
        const Handler handler = handlers_[i];
        const Retained<RefCounted> keep(handler.keepAlive);  // the call may release the handler's owner
        if (!handler.delegate->onTouchBegan(touch)) continue;
        // The handler may have gone while answering; a claim needs it still there.
        if (handlers_[i].removed) continue;
        claims_[touch.id()].push_back(handler.delegate);
        // Only a claimer reaches this: a swallowing handler that declines lets the touch go on.
        if (handler.swallows) break;
    }
    --dispatching_;
    applyPendingChanges();
}

void TouchRouter::deliver(Touch& touch, Phase phase) {
    auto claimed = claims_.find(touch.id());
    if (claimed == claims_.end()) return;
    // A copy, because a callback may remove handlers and so edit the stored list.
    const std::vector<TouchHandler*> claimers = claimed->second;
    if (phase != Phase::Moved) claims_.erase(claimed);
    ++dispatching_;
    for (TouchHandler* delegate : claimers) {
        // Looked up anew for each claimer, as an earlier callback may have removed it.
        const Handler* handler = find(delegate);
        if (!handler) continue;
        const Retained<RefCounted> keep(handler->keepAlive);
        switch (phase) {
            case Phase::Moved: delegate->onTouchMoved(touch); break;
            case Phase::Ended: delegate->onTouchEnded(touch); break;
            case Phase::Cancelled: delegate->onTouchCancelled(touch); break;
        }
    }
    --dispatching_;
    applyPendingChanges();
}

void TouchRouter::touchMoved(Touch& touch) { deliver(touch, Phase::Moved); }

void TouchRouter::touchEnded(Touch& touch) {
    deliver(touch, Phase::Ended);
    touches_.erase(touch.id());
}

void TouchRouter::touchCancelled(Touch& touch) {
    deliver(touch, Phase::Cancelled);
    touches_.erase(touch.id());
}

void TouchRouter::cancelAll() {
    // Iterates a copy because touchCancelled erases from touches_.
    std::map<int, Touch> open = touches_;
    for (auto& [id, touch] : open) touchCancelled(touch);
    claims_.clear();
    touches_.clear();
}

void TouchRouter::clear() {
    handlers_.clear();
    added_.clear();
    claims_.clear();
    touches_.clear();
}

}  // namespace engine
