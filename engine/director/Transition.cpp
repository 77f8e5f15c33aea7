#include "engine/director/Transition.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/TileRules.h"
#include "engine/director/Director.h"
#include "engine/scene/Painter.h"

namespace engine {

namespace {

using S = TransitionStyle;
using F = TransitionFamily;

constexpr float kPi = static_cast<float>(M_PI);
// Width of the soft edge of the tile fades, as a share of the sweep.
constexpr float kFadeBand = 0.25f;
// Seed of the turn-off order; fixed so that every level intro turns its tiles off alike.
constexpr long kTurnOffSeed = 0;

// Puts a scene's transform origin at `anchor` of its size without moving it.
void pivot(Scene* scene, Point anchor) {
    const Size size = scene->contentSize();
    scene->setAnchorPoint(anchor);
    scene->setPosition(size.width * anchor.x, size.height * anchor.y);
}

// The two halves of a style that swaps scenes half-way: the outgoing scene shows before, the
// incoming one after.
void showHalf(Scene* in, Scene* out, bool firstHalf) {
    in->setVisible(!firstHalf);
    if (out) out->setVisible(firstHalf);
}

void jumpZoom(Scene* in, Scene* out, Size size, float t) {
    showHalf(in, out, t < 0.5f);
    if (t < 0.5f) {
        if (!out) return;
        pivot(out, {0.5f, 0.5f});
        out->setScale(1 - 0.5f * std::min(1.0f, t / 0.25f));
        if (t > 0.25f) {
            const float jump = (t - 0.25f) / 0.25f;
            out->setPosition(size.width * (0.5f - jump), size.height * (0.5f + 0.25f * std::sin(kPi * jump)));
        }
        return;
    }
    pivot(in, {0.5f, 0.5f});
    const float jump = std::min(1.0f, (t - 0.5f) / 0.25f);
    in->setPosition(size.width * (1.5f - jump), size.height * (0.5f + 0.25f * std::sin(kPi * jump)));
    in->setScale(t < 0.75f ? 0.5f : 0.5f + 0.5f * (t - 0.75f) / 0.25f);
}

void rotateZoom(Scene* in, Scene* out, float t) {
    showHalf(in, out, t < 0.5f);
    if (t < 0.5f) {
        if (!out) return;
        pivot(out, {0.5f, 0.5f});
        out->setScale(1 - 2 * t);
        out->setRotation(720 * 2 * t);
        return;
    }
    pivot(in, {0.5f, 0.5f});
    in->setScale(2 * t - 1);
    in->setRotation(720 * (2 - 2 * t));
}

void shrinkGrow(Scene* in, Scene* out, float t) {
    if (out) {
        pivot(out, {1.0f / 3, 0.5f});
        out->setScale(1 - t);
    }
    pivot(in, {2.0f / 3, 0.5f});
    in->setScale(t);
}

// MoveIn and SlideIn: the incoming scene travels in from `from` (in scene sizes); a slide
// pushes the outgoing scene out the other way.
void travel(Scene* in, Scene* out, Size size, const TransitionTraits& traits, float t) {
    in->setPosition(traits.fromX * size.width * (1 - t), traits.fromY * size.height * (1 - t));
    if (traits.family == F::SlideIn && out) out->setPosition(-traits.fromX * size.width * t, -traits.fromY * size.height * t);
}

}  // namespace

Transition* Transition::create(TransitionStyle style, float duration, Scene* incoming) {
    if (!incoming) {
        warn("Transition: no incoming scene for '%s'", transitionStyleName(style));
        return nullptr;
    }
    return autoreleased(new Transition(style, std::max(0.0f, duration), incoming));
}

Transition::Transition(TransitionStyle style, double duration, Scene* incoming)
    : style_(style), duration_(duration), incoming_(incoming) {
    if (style == S::FadeWhite) fadeColour_ = {255, 255, 255};
    const TransitionTraits& traits = transitionTraits(style);
    const Size size = contentSize();
    rows_ = traits.gridRows;
    columns_ = traits.gridColumns;
    if (columns_ == 0) {
        columns_ = size.height > 0 ? std::max(1, static_cast<int>(std::lround(static_cast<float>(rows_) * size.width / size.height)))
                                   : rows_;
    }
}

float Transition::progress() const {
    if (duration_ <= 0) return finished_ ? 1.0f : 0.0f;
    if (elapsed_ >= duration_ - Action::kTimeEpsilon) return 1.0f;
    return static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

void Transition::start(Scene* outgoing) {
    if (started_) return;
    started_ = true;
    outgoing_ = outgoing;
    if (style_ == S::TilesTurnOff) computeTileOrder();
    Scene::onEnter();
    everyFrame([this](float dt) { advance(dt); }, "transition");
    incoming_->onEnter();
    applyToScenes(0);
}

void Transition::onEnter() {
    // Entered through start(), which knows the outgoing scene.
    if (!started_) start(nullptr);
}

void Transition::onExit() {
    Scene::onExit();
    if (outgoing_ && outgoing_->isRunning()) outgoing_->onExit();
}

void Transition::computeTileOrder() {
    const int count = columns_ * rows_;
    tileOrder_ = shuffledOrder(count, kTurnOffSeed);
    tileRank_.assign(static_cast<std::size_t>(count), 0);
    for (int position = 0; position < count; ++position) {
        tileRank_[static_cast<std::size_t>(tileOrder_[static_cast<std::size_t>(position)])] = position;
    }
}

void Transition::advance(float dt) {
    if (finished_) return;
    // The two scenes are not children, so their own marks do not climb here: every step of
    // a transition is a new picture.
    markPictureChanged();
    elapsed_ += static_cast<double>(dt);
    if (elapsed_ >= duration_ - Action::kTimeEpsilon) {
        finish();
        return;
    }
    applyToScenes(progress());
}

void Transition::finish() {
    endEarly();
    Director::shared().replaceScene(incoming_.get());
}

void Transition::endEarly() {
    finished_ = true;
    cancelTimer("transition");
    if (outgoing_) {
        if (outgoing_->isRunning()) outgoing_->onExit();
        outgoing_->cleanup();
        restScene(outgoing_.get());
    }
    restScene(incoming_.get());
}

void Transition::restScene(Scene* scene) {
    scene->setAnchorPoint({0, 0});
    scene->setPosition(0, 0);
    scene->setScale(1);
    scene->setRotation(0);
    scene->setOpacity(255);
    scene->setVisible(true);
}

float Transition::overlayOpacity() const {
    if (transitionTraits(style_).family != F::ColourFade) return 0;
    const float t = progress();
    return t < 0.5f ? 2 * t : 2 * (1 - t);
}

int Transition::tilesTurnedOff() const {
    if (style_ != S::TilesTurnOff) return 0;
    const int count = columns_ * rows_;
    return std::min(count, static_cast<int>(std::floor(progress() * static_cast<float>(count))));
}

float Transition::tileOpacity(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return 0;
    const float t = progress();
    if (style_ == S::TilesTurnOff) {
        if (tileRank_.empty()) return 1;
        return tileRank_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)] < tilesTurnedOff() ? 0.0f : 1.0f;
    }
    const float across = columns_ + rows_ > 2 ? static_cast<float>(column + row) / static_cast<float>(columns_ + rows_ - 2) : 0;
    const float up = rows_ > 1 ? static_cast<float>(row) / static_cast<float>(rows_ - 1) : 0;
    float place = 0;  // 0 = the first tile to go, 1 = the last
    switch (style_) {
        case S::TilesFadeTopRight: place = across; break;
        case S::TilesFadeBottomLeft: place = 1 - across; break;
        case S::TilesFadeUp: place = up; break;
        case S::TilesFadeDown: place = 1 - up; break;
        default: return 1;
    }
    return fadeBandOpacity(t, place, kFadeBand);
}

float Transition::splitOffset() const {
    const Size size = contentSize();
    if (style_ == S::RowsSplit) return progress() * size.width;
    if (style_ == S::ColumnsSplit) return progress() * size.height;
    return 0;
}

void Transition::applyToScenes(float t) {
    Scene* in = incoming_.get();
    Scene* out = outgoing_.get();
    restScene(in);
    if (out) restScene(out);
    // Wipes, radial wipes, page turns, tiles and splits are composited by the renderer from the
    // scenes at rest, and the flips turn the scenes' pictures; these styles only say which
    // scene shows.
    const TransitionTraits& traits = transitionTraits(style_);
    switch (traits.family) {
        case F::JumpZoom: return jumpZoom(in, out, contentSize(), t);
        case F::RotateZoom: return rotateZoom(in, out, t);
        case F::ShrinkGrow: return shrinkGrow(in, out, t);
        case F::MoveIn:
        case F::SlideIn: return travel(in, out, contentSize(), traits, t);
        case F::Flip:
        case F::ZoomFlip:
        case F::ColourFade: return showHalf(in, out, t < 0.5f);
        case F::Grow:
            pivot(in, {0.5f, 0.5f});
            in->setScale(t);
            return;
        case F::Shrink:
            if (!out) return;
            pivot(out, {0.5f, 0.5f});
            out->setScale(1 - t);
            return;
        case F::CrossFade: in->setOpacity(static_cast<int>(std::lround(255 * t))); return;
        default: return;
    }
}

void Transition::drawPlaced(Painter& painter, const AffineTransform& world, float opacity) const {
    painter.composeTransition(*this, world, opacity);
}

}  // namespace engine
