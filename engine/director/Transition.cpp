#include "engine/director/Transition.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"

namespace engine {

namespace {

using S = TransitionStyle;

constexpr float kPi = static_cast<float>(M_PI);
// Width of the soft edge of the tile fades, as a share of the sweep.
constexpr float kFadeBand = 0.25f;
// Seed of the turn-off order; fixed so that every level intro turns its tiles off alike.
constexpr long kTurnOffSeed = 0;

bool isTileStyle(S style) { return style >= S::TilesFadeTopRight && style <= S::TilesTurnOff; }

bool isFlip(S style) { return style >= S::FlipHorizontalLeftOver && style <= S::ZoomFlipDiagonalRightOver; }

bool isZoomFlip(S style) { return style >= S::ZoomFlipHorizontalLeftOver && style <= S::ZoomFlipDiagonalRightOver; }

// Puts a scene's transform origin at `anchor` of its size without moving it.
void pivot(Scene* scene, Point anchor) {
    const Size size = scene->getContentSize();
    scene->setAnchorPoint(anchor);
    scene->setPosition(size.width * anchor.x, size.height * anchor.y);
}

}  // namespace

Transition* Transition::create(TransitionStyle style, float duration, Scene* incoming) {
    if (!incoming) {
        log("Transition: no incoming scene for '%s'", transitionStyleName(style));
        return nullptr;
    }
    return autoreleased(new Transition(style, std::max(0.0f, duration), incoming));
}

Transition::Transition(TransitionStyle style, double duration, Scene* incoming)
    : style_(style), duration_(duration), incoming_(incoming) {
    if (style == S::FadeWhite) fadeColour_ = {255, 255, 255};
    const Size size = getContentSize();
    if (isTileStyle(style)) {
        rows_ = 12;
        columns_ = size.height > 0 ? std::max(1, static_cast<int>(std::lround(12.0f * size.width / size.height))) : 12;
    } else if (style == S::RowsSplit) {
        rows_ = 3;
    } else if (style == S::ColumnsSplit) {
        columns_ = 3;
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
    tileOrder_.resize(static_cast<std::size_t>(count));
    std::iota(tileOrder_.begin(), tileOrder_.end(), 0);
    PrivateRandom random(kTurnOffSeed);
    for (int i = count - 1; i > 0; --i) {
        const int j = static_cast<int>(random.next() % (i + 1));
        std::swap(tileOrder_[static_cast<std::size_t>(i)], tileOrder_[static_cast<std::size_t>(j)]);
    }
    tileRank_.assign(static_cast<std::size_t>(count), 0);
    for (int position = 0; position < count; ++position) {
        tileRank_[static_cast<std::size_t>(tileOrder_[static_cast<std::size_t>(position)])] = position;
    }
}

void Transition::advance(float dt) {
    if (finished_) return;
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

bool Transition::outgoingOnTop() const {
    switch (style_) {
        case S::RadialCounterClockwise:
        case S::RadialClockwise:
        case S::ShrinkIntoCentre:
        case S::PageTurnForward:
        case S::TilesFadeTopRight:
        case S::TilesFadeBottomLeft:
        case S::TilesFadeUp:
        case S::TilesFadeDown:
        case S::TilesTurnOff:
        case S::RowsSplit:
        case S::ColumnsSplit:
            return true;
        default:
            return false;
    }
}

float Transition::overlayOpacity() const {
    if (style_ != S::FadeBlack && style_ != S::FadeWhite) return 0;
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
        return tileRank_[static_cast<std::size_t>(row * columns_ + column)] < tilesTurnedOff() ? 0.0f : 1.0f;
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
    return std::clamp(1 - (t * (1 + kFadeBand) - place) / kFadeBand, 0.0f, 1.0f);
}

float Transition::splitOffset() const {
    const Size size = getContentSize();
    if (style_ == S::RowsSplit) return progress() * size.width;
    if (style_ == S::ColumnsSplit) return progress() * size.height;
    return 0;
}

void Transition::applyToScenes(float t) {
    Scene* in = incoming_.get();
    Scene* out = outgoing_.get();
    const Size size = getContentSize();
    restScene(in);
    if (out) restScene(out);

    if (isFlip(style_)) {
        const bool firstHalf = t < 0.5f;
        const float squeeze = std::abs(std::cos(kPi * t));
        const float zoom = isZoomFlip(style_) ? 1 - 0.5f * std::sin(kPi * t) : 1;
        Scene* shown = firstHalf ? out : in;
        if (out) out->setVisible(firstHalf);
        in->setVisible(!firstHalf);
        if (!shown) return;
        pivot(shown, {0.5f, 0.5f});
        const int axis = (static_cast<int>(style_) - static_cast<int>(S::FlipHorizontalLeftOver)) % 6 / 2;
        shown->setScaleX(zoom * (axis == 1 ? 1 : squeeze));
        shown->setScaleY(zoom * (axis == 0 ? 1 : squeeze));
        return;
    }

    switch (style_) {
        case S::JumpZoom: {
            if (t < 0.5f) {
                in->setVisible(false);
                if (!out) break;
                pivot(out, {0.5f, 0.5f});
                const float shrink = std::min(1.0f, t / 0.25f);
                out->setScale(1 - 0.5f * shrink);
                if (t > 0.25f) {
                    const float jump = (t - 0.25f) / 0.25f;
                    out->setPosition(size.width * (0.5f - jump), size.height * (0.5f + 0.25f * std::sin(kPi * jump)));
                }
            } else {
                if (out) out->setVisible(false);
                pivot(in, {0.5f, 0.5f});
                const float jump = std::min(1.0f, (t - 0.5f) / 0.25f);
                in->setPosition(size.width * (1.5f - jump), size.height * (0.5f + 0.25f * std::sin(kPi * jump)));
                in->setScale(t < 0.75f ? 0.5f : 0.5f + 0.5f * (t - 0.75f) / 0.25f);
            }
            break;
        }
        case S::GrowFromCentre:
            pivot(in, {0.5f, 0.5f});
            in->setScale(t);
            break;
        case S::ShrinkIntoCentre:
            if (!out) break;
            pivot(out, {0.5f, 0.5f});
            out->setScale(1 - t);
            break;
        case S::CrossFade:
            in->setOpacity(static_cast<int>(std::lround(255 * t)));
            break;
        case S::FadeBlack:
        case S::FadeWhite:
            if (out) out->setVisible(t < 0.5f);
            in->setVisible(t >= 0.5f);
            break;
        case S::ShrinkGrow:
            if (out) {
                pivot(out, {1.0f / 3, 0.5f});
                out->setScale(1 - t);
            }
            pivot(in, {2.0f / 3, 0.5f});
            in->setScale(t);
            break;
        case S::RotateZoom:
            if (t < 0.5f) {
                in->setVisible(false);
                if (!out) break;
                pivot(out, {0.5f, 0.5f});
                out->setScale(1 - 2 * t);
                out->setRotation(720 * 2 * t);
            } else {
                if (out) out->setVisible(false);
                pivot(in, {0.5f, 0.5f});
                in->setScale(2 * t - 1);
                in->setRotation(720 * (2 - 2 * t));
            }
            break;
        case S::MoveInLeft: in->setPosition(-size.width * (1 - t), 0); break;
        case S::MoveInRight: in->setPosition(size.width * (1 - t), 0); break;
        case S::MoveInTop: in->setPosition(0, size.height * (1 - t)); break;
        case S::MoveInBottom: in->setPosition(0, -size.height * (1 - t)); break;
        case S::SlideInLeft:
            in->setPosition(-size.width * (1 - t), 0);
            if (out) out->setPosition(size.width * t, 0);
            break;
        case S::SlideInRight:
            in->setPosition(size.width * (1 - t), 0);
            if (out) out->setPosition(-size.width * t, 0);
            break;
        case S::SlideInTop:
            in->setPosition(0, size.height * (1 - t));
            if (out) out->setPosition(0, -size.height * t);
            break;
        case S::SlideInBottom:
            in->setPosition(0, -size.height * (1 - t));
            if (out) out->setPosition(0, size.height * t);
            break;
        default:
            // Wipes, radial wipes, page turns, tiles and splits are composited by the renderer.
            break;
    }
}

}  // namespace engine
