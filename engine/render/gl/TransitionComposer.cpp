/*
 * Blends the pictures of two scenes into one frame of a transition, as flat quads or, for page
 * turns and flips, as a mesh in perspective. compose() is the way in: it sends flips off on their
 * own, draws the lower picture plainly, then hands the upper one to the routine for the style's
 * family. Beforehand a caller can ask needs() which pictures to render and bottomScene() whether
 * the lower one can skip its render target. A picture of 0 means there is nothing to draw, and the
 * drawing routines return early on it. mesh_, lifted_ and cells_ are scratch buffers, refilled on
 * each use and kept as members so that their capacity survives from frame to frame.
 */
#include "engine/render/gl/TransitionComposer.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Transition.h"
#include "engine/render/gl/GlShaders.h"

namespace engine {
namespace {

using S = TransitionStyle;

constexpr float kPi = 3.14159265f;

// Null counts as not shown, so outgoing() and incoming() can be passed unchecked, and a scene that
// passes can be dereferenced.
bool shows(const Node* scene) { return scene && scene->isVisible() && scene->opacity() > 0; }

using F = TransitionFamily;

F familyOf(const Transition& transition) { return transitionTraits(transition.style()).family; }

bool isFlip(F family) { return family == F::Flip || family == F::ZoomFlip; }

void setCorner(QuadVertex& vertex, Point p, float u, float v, std::uint32_t colour) { vertex = {p.x, p.y, u, v, colour}; }

// A point of the rectangle's border seen from its centre in the direction `angle` (radians
// from twelve o'clock, clockwise or counter-clockwise).
Point borderPoint(Size space, float angle, bool clockwise) {
    const float dx = (clockwise ? 1 : -1) * std::sin(angle);
    const float dy = std::cos(angle);
    const float halfWidth = space.width / 2;
    const float halfHeight = space.height / 2;
    // The ray leaves the rectangle at whichever side it meets first, hence the smaller of the two
    // reaches. A direction parallel to a side gets a huge reach instead of a division by zero. In
    // a 200 by 100 space, a quarter turn clockwise gives reachX 100 and reachY 1e9, so the point
    // is (200, 50).
    const float reachX = std::abs(dx) > 1e-6f ? halfWidth / std::abs(dx) : 1e9f;
    const float reachY = std::abs(dy) > 1e-6f ? halfHeight / std::abs(dy) : 1e9f;
    const float reach = std::min(reachX, reachY);
    return {halfWidth + dx * reach, halfHeight + dy * reach};
}

}  // namespace

TransitionComposer::Needs TransitionComposer::needs(const Transition& transition) {
    return Needs{shows(transition.outgoing()), shows(transition.incoming())};
}

Scene* TransitionComposer::bottomScene(const Transition& transition, float opacity) {
    if (isFlip(familyOf(transition)) || opacity < 1) return nullptr;
    // This must pick the same scene as compose() does below, or the one drawn straight into the
    // target would not be the one the other picture covers.
    const bool incomingFirst = transitionTraits(transition.style()).first == DrawnFirst::Incoming;
    Scene* scene = incomingFirst ? transition.incoming() : transition.outgoing();
    // shows() comes first because it also rules out null. An opacity of 254 is already
    // see-through: such a scene has to be blended as one finished picture, since its nodes drawn
    // one by one would show through each other.
    if (!shows(scene) || scene->opacity() < 255) return nullptr;
    return scene;
}

void TransitionComposer::compose(const Transition& transition, const DrawTools& tools,
                                 const AffineTransform& world, float opacity, unsigned outgoing, unsigned incoming) {
    const Frame frame{tools, world, opacity, tools.target.space};
    const S style = transition.style();
    const float t = transition.progress();
    const Node* out = transition.outgoing();
    const Node* in = transition.incoming();

    const F family = familyOf(transition);
    if (isFlip(family)) {
        // drawFlip() sees only picture names, not scenes, so a hidden or null scene is turned into
        // picture 0 here.
        drawFlip(frame, transition, shows(out) ? outgoing : 0, shows(in) ? incoming : 0);
        return;
    }
    // The style's table says which scene lies below; the family says how the one above it is
    // drawn over it.
    const bool incomingBelow = transitionTraits(style).first == DrawnFirst::Incoming;
    const unsigned bottom = incomingBelow ? incoming : outgoing;
    const unsigned top = incomingBelow ? outgoing : incoming;
    // If the lower scene was already drawn straight into the target, its picture arrives as 0 and
    // this call adds nothing.
    drawPlain(frame, bottom, incomingBelow ? in : out);
    switch (family) {
        case F::Radial:
            drawRadial(frame, top, t, style == S::RadialClockwise);
            return;
        case F::Wipe: {
            const bool across = style == S::WipeHorizontal;
            // The upper picture is uncovered from the origin, not stretched: drawPart() uses the
            // same area for position and texture. At progress 0.25 a horizontal wipe over a width
            // of 400 shows its first 100 points at full height; at 0 the area is empty and
            // drawPart() skips it.
            const Size shown{frame.space.width * (across ? t : 1), frame.space.height * (across ? 1 : t)};
            drawPart(frame, top, Rect{{0, 0}, shown}, {}, 1, opacity);
            return;
        }
        // drawPageTurn() counts from 0, lying flat, to 1, gone. An incoming page on top plays this
        // backwards, so progress 0.25 draws it at 0.75.
        case F::PageTurn:
            // The page turned is the one on top: the outgoing page turns away, the incoming one back.
            drawPageTurn(frame, top, incomingBelow ? t : 1 - t);
            return;
        case F::Split:
            drawSplit(frame, transition, top);
            return;
        case F::TileFade:
        case F::TileTurnOff:
            drawTiles(frame, transition, top);
            return;
        default:
            break;
    }
    // Moves, zooms, rotations and fades: the scenes carry their own placement.
    drawPlain(frame, top, incomingBelow ? out : in);
    // Only the families that fall out of the switch get here. The fill comes last so that it
    // covers both pictures.
    const float overlay = transition.overlayOpacity();
    if (overlay > 0) {
        // The fill is in the transition's own space; it is never rotated or scaled.
        const Point origin = world.apply({0, 0});
        const Point far = world.apply({frame.space.width, frame.space.height});
        tools.fill(Rect{origin, {far.x - origin.x, far.y - origin.y}}, transition.fadeColour(), overlay * opacity);
    }
}

void TransitionComposer::drawPlain(const Frame& frame, unsigned picture, const Node* scene) {
    if (!picture || (scene && !shows(scene))) return;
    // The scene's own transform applies first and the transition's after it; swapped, the scene's
    // moves would not follow the transition's placement.
    const AffineTransform placement = scene ? scene->localTransform().then(frame.world) : frame.world;
    // The two opacities multiply: a scene at 128 of 255 in a transition at 0.5 is drawn at about
    // 0.25.
    const float opacity = frame.opacity * (scene ? static_cast<float>(scene->opacity()) / 255.0f : 1.0f);
    const float width = frame.space.width;
    const float height = frame.space.height;
    frame.tools.beginQuads();
    const std::uint32_t colour = packColour(255, 255, 255, opacity);
    Quad& quad = frame.tools.quads.add(picture, BlendMode::Alpha);
    // Corners go along the bottom edge, then along the top one. setCorner() callers here keep this
    // order, with v growing upwards like y.
    setCorner(quad.corners[0], placement.apply({0, 0}), 0, 0, colour);
    setCorner(quad.corners[1], placement.apply({width, 0}), 1, 0, colour);
    setCorner(quad.corners[2], placement.apply({0, height}), 0, 1, colour);
    setCorner(quad.corners[3], placement.apply({width, height}), 1, 1, colour);
}

void TransitionComposer::drawPart(const Frame& frame, unsigned picture, Rect area, Point offset, float scale,
                                  float opacity) {
    // `opacity` is final: frame.opacity is not applied here, so callers have to multiply it in
    // themselves. The area test also drops the empty first step of a wipe.
    if (!picture || area.size.width <= 0 || area.size.height <= 0 || scale <= 0 || opacity <= 0) return;
    const Point centre{area.minX() + area.size.width / 2, area.minY() + area.size.height / 2};
    // Scaling moves the corners but not the texture coordinates, so the part shrinks whole instead
    // of being cropped. An area from x 100 to 200 at scale 0.5 is placed from 125 to 175 and still
    // samples 100 to 200.
    const auto place = [&](Point corner) {
        return frame.world.apply(centre + (corner - centre) * scale + offset);
    };
    const float w = frame.space.width;
    const float h = frame.space.height;
    frame.tools.beginQuads();
    const std::uint32_t colour = packColour(255, 255, 255, opacity);
    Quad& quad = frame.tools.quads.add(picture, BlendMode::Alpha);
    setCorner(quad.corners[0], place({area.minX(), area.minY()}), area.minX() / w, area.minY() / h, colour);
    setCorner(quad.corners[1], place({area.maxX(), area.minY()}), area.maxX() / w, area.minY() / h, colour);
    setCorner(quad.corners[2], place({area.minX(), area.maxY()}), area.minX() / w, area.maxY() / h, colour);
    setCorner(quad.corners[3], place({area.maxX(), area.maxY()}), area.maxX() / w, area.maxY() / h, colour);
}

void TransitionComposer::drawRadial(const Frame& frame, unsigned picture, float t, bool clockwise) {
    // The outgoing picture keeps the part of the turn the sweeping hand has not reached yet:
    // the fan from t * 360 degrees to 360, through the rectangle's corners.
    if (!picture || t >= 1) return;
    const Size space = frame.space;
    // The angle from twelve o'clock to the top corner, 45 degrees for a square. The other three
    // follow by symmetry, which is also why the same list serves both directions; borderPoint()
    // mirrors x for the counter-clockwise one.
    const float cornerAngle = std::atan2(space.width / 2, space.height / 2);
    float angles[7];
    int count = 0;
    const float start = t * 2 * kPi;
    angles[count++] = start;
    // The fan needs a point at each corner still ahead of the hand, or a triangle would cut that
    // corner off. The corners are listed in ascending order, which keeps the angles sorted. At t
    // 0.5 on a square the angles are 180, 225, 315 and 360 degrees, giving three triangles; six
    // angles are the maximum.
    for (float corner : {cornerAngle, kPi - cornerAngle, kPi + cornerAngle, 2 * kPi - cornerAngle}) {
        if (corner > start) angles[count++] = corner;
    }
    angles[count++] = 2 * kPi;
    const Point centre = frame.world.apply({space.width / 2, space.height / 2});
    const std::uint32_t colour = packColour(255, 255, 255, frame.opacity);
    frame.tools.beginQuads();
    for (int i = 0; i + 1 < count; ++i) {
        // The points are kept in the picture's own space as well, because the texture coordinates
        // are taken from them and not from the world positions.
        const Point a = borderPoint(space, angles[i], clockwise);
        const Point b = borderPoint(space, angles[i + 1], clockwise);
        const Point worldA = frame.world.apply(a);
        const Point worldB = frame.world.apply(b);
        // A triangle as a quad with its last two corners equal.
        Quad& quad = frame.tools.quads.add(picture, BlendMode::Alpha);
        setCorner(quad.corners[0], centre, 0.5f, 0.5f, colour);
        setCorner(quad.corners[1], worldA, a.x / space.width, a.y / space.height, colour);
        setCorner(quad.corners[2], worldB, b.x / space.width, b.y / space.height, colour);
        setCorner(quad.corners[3], worldB, b.x / space.width, b.y / space.height, colour);
    }
}

void TransitionComposer::drawTiles(const Frame& frame, const Transition& transition, unsigned picture) {
    if (!picture) return;
    // At least one column and row, so that the tile size never divides by zero.
    const int columns = std::max(1, transition.gridColumns());
    const int rows = std::max(1, transition.gridRows());
    const float tileWidth = frame.space.width / static_cast<float>(columns);
    const float tileHeight = frame.space.height / static_cast<float>(rows);
    const bool turnOff = familyOf(transition) == F::TileTurnOff;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // For fading tiles this value acts twice: at 0.5 a tile is drawn at half size and half
            // opacity. A tile at 0 is skipped.
            const float shown = transition.tileOpacity(column, row);
            if (shown <= 0) continue;
            const Rect area{{column * tileWidth, row * tileHeight}, {tileWidth, tileHeight}};
            // Fading tiles also shrink towards their centres; turned-off tiles simply vanish.
            drawPart(frame, picture, area, {}, turnOff ? 1 : shown, frame.opacity * shown);
        }
    }
}

void TransitionComposer::drawSplit(const Frame& frame, const Transition& transition, unsigned picture) {
    if (!picture) return;
    const float offset = transition.splitOffset();
    if (transition.style() == S::RowsSplit) {
        const int rows = std::max(1, transition.gridRows());
        const float height = frame.space.height / static_cast<float>(rows);
        for (int row = 0; row < rows; ++row) {
            // Neighbouring strips slide apart in opposite directions, even rows to the left and
            // odd ones to the right. Each strip keeps its own texture area, so the picture is cut
            // and not distorted.
            const float shift = row % 2 == 0 ? -offset : offset;
            drawPart(frame, picture, Rect{{0, row * height}, {frame.space.width, height}}, {shift, 0}, 1, frame.opacity);
        }
        return;
    }
    const int columns = std::max(1, transition.gridColumns());
    const float width = frame.space.width / static_cast<float>(columns);
    for (int column = 0; column < columns; ++column) {
        // Even columns move down and odd ones up.
        const float shift = column % 2 == 0 ? -offset : offset;
        drawPart(frame, picture, Rect{{column * width, 0}, {width, frame.space.height}}, {0, shift}, 1, frame.opacity);
    }
}

void TransitionComposer::drawPageTurn(const Frame& frame, unsigned picture, float t) {
    // The page rolls up over a cylinder whose axis sweeps from the bottom-right corner across
    // the page; the rolled part lies face down on top, shaded, until it has left the page.
    if (!picture || t >= 1) return;
    constexpr int kColumns = 24;
    constexpr int kRows = 40;
    const float width = frame.space.width;
    const float height = frame.space.height;
    const float radius = width / 8;
    const float length = std::hypot(1.0f, 0.4f);
    const Point direction{-1 / length, 0.4f / length};  // from the corner into the page
    const Point corner{width, 0};
    // Distances are measured along `direction` from the bottom-right corner; this is the one of
    // the top-left corner, the last point the fold reaches. For a 320 by 480 page it is about 475.
    const float farthest = (0 - corner.x) * direction.x + (height - corner.y) * direction.y;
    // The extra half circumference lets the farthest point finish its half turn by t 1. Each point
    // then lies beyond the page's far corner along `direction`, so skipping the draw at t 1 causes
    // no jump.
    const float line = t * (farthest + kPi * radius);

    mesh_.clear();
    std::vector<float>& lifted = lifted_;
    lifted.assign(static_cast<std::size_t>(kColumns + 1) * (kRows + 1), 0);
    for (int row = 0; row <= kRows; ++row) {
        for (int column = 0; column <= kColumns; ++column) {
            const float x = width * static_cast<float>(column) / kColumns;
            const float y = height * static_cast<float>(row) / kRows;
            const float along = (x - corner.x) * direction.x + (y - corner.y) * direction.y;
            const float behind = line - along;  // > 0: the fold has passed over this point
            float moved = along;
            float z = 0;
            float shade = 1;
            // The paper wraps around the cylinder without stretching, so the arc length equals the
            // distance behind the fold. With radius 40 and behind 62.8, a quarter turn, the point
            // sits 40 before the line at height 40, with shade about 0.75. At both ends of this
            // range position, height and shade meet the neighbouring cases, which keeps the page
            // free of cracks.
            if (behind > 0 && behind < kPi * radius) {
                const float angle = behind / radius;
                moved = line - radius * std::sin(angle);
                z = radius * (1 - std::cos(angle));
                shade = 1 - 0.35f * std::sin(angle / 2);
            } else if (behind >= kPi * radius) {
                moved = line + (behind - kPi * radius);
                z = 2 * radius;
                shade = 0.65f;
            }
            const float shift = moved - along;
            const auto level = static_cast<std::uint8_t>(255 * shade);
            mesh_.vertices.push_back(MeshVertex{x + direction.x * shift, y + direction.y * shift, z, x / width,
                                                y / height, packColour(level, level, level, frame.opacity)});
            // The distance behind the fold is stored rather than z, because z stays at twice the
            // radius once a point has turned over and could no longer order the cells.
            lifted[static_cast<std::size_t>(row) * (kColumns + 1) + column] = std::max(0.0f, behind);
        }
    }
    // Without the depth test the flat cells go first and the rolled ones after, lower rolls
    // before higher, so the page still covers itself the right way round.
    cells_.clear();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // The grid has 25 by 41 vertices, 1025 in total, which fits 16-bit indices. Raising
            // the constants must keep it below 65536.
            const auto bl = static_cast<std::uint16_t>(row * (kColumns + 1) + column);
            const float lift = std::max(std::max(lifted[bl], lifted[bl + 1]),
                                        std::max(lifted[bl + kColumns + 1], lifted[bl + kColumns + 2]));
            cells_.push_back({lift, bl});
        }
    }
    // Index order is drawing order within the mesh. The stable sort leaves cells of equal lift,
    // such as the flat ones at 0, in grid order.
    std::stable_sort(cells_.begin(), cells_.end(), [](const Cell& a, const Cell& b) { return a.lift < b.lift; });
    for (const Cell& cell : cells_) {
        const std::uint16_t bl = cell.first;
        const auto br = static_cast<std::uint16_t>(bl + 1);
        const auto tl = static_cast<std::uint16_t>(bl + kColumns + 1);
        const auto tr = static_cast<std::uint16_t>(tl + 1);
        const std::uint16_t corners[6] = {bl, br, tl, tl, br, tr};
        mesh_.indices.insert(mesh_.indices.end(), corners, corners + 6);
    }
    // Quads still queued, the lower picture among them, have to be drawn before the mesh or they
    // would land on top of it.
    frame.tools.quads.flush();
    frame.tools.meshes.draw(frame.tools.state, *frame.tools.shaders.quad(),
                            frame.tools.target.perspective * Matrix4::fromAffine(frame.world), picture, BlendMode::Alpha,
                            mesh_, frame.tools.prepareDepthTest());
}

void TransitionComposer::drawFlip(const Frame& frame, const Transition& transition, unsigned outgoing,
                                  unsigned incoming) {
    // The outgoing picture turns edge-on over the first half, the incoming one turns in from
    // edge-on over the second, in perspective; the zoomed kinds also shrink towards the middle.
    const S style = transition.style();
    const float t = transition.progress();
    const bool firstHalf = t < 0.5f;
    const unsigned picture = firstHalf ? outgoing : incoming;
    if (!picture) return;
    // Axis and sense are read off the position in the enum, so the flip styles must stay
    // consecutive, in groups of six with two per axis. Kind 9 gives axis 9 % 6 / 2 = 1 and, being
    // odd, sense -1.
    const int kind = static_cast<int>(style) - static_cast<int>(S::FlipHorizontalLeftOver);
    const int axis = kind % 6 / 2;  // 0: about the vertical axis, 1: horizontal, 2: diagonal
    const float sense = kind % 2 == 0 ? 1.0f : -1.0f;
    // The angle runs from 0 to 90 degrees, then jumps to -90 and returns to 0. The jump falls
    // where the picture is edge-on, and it keeps the incoming picture from appearing mirrored. At
    // t 0.75 the angle is -45 degrees times the sense.
    const float angle = sense * (firstHalf ? t * kPi : (t - 1) * kPi);
    // The zoom is 1 at both ends and 0.5 at the middle.
    const float zoom = familyOf(transition) == F::ZoomFlip ? 1 - 0.5f * std::sin(kPi * t) : 1;
    const float width = frame.space.width;
    const float height = frame.space.height;
    float ax = 0, ay = 1;
    if (axis == 1) {
        ax = 1;
        ay = 0;
    } else if (axis == 2) {
        // The diagonal axis runs through the bottom-left and top-right corners, brought to length
        // 1.
        const float length = std::hypot(width, height);
        ax = width / length;
        ay = height / length;
    }
    // Read from right to left: the centre moves to the origin, the picture turns and shrinks
    // there, then moves back. Without the two translations it would turn about its corner.
    const Matrix4 model = Matrix4::translation(width / 2, height / 2, 0) * Matrix4::scaling(zoom, zoom, zoom) *
                          Matrix4::rotation(angle, ax, ay, 0) * Matrix4::translation(-width / 2, -height / 2, 0);
    const std::uint32_t colour = packColour(255, 255, 255, frame.opacity);
    mesh_.clear();
    mesh_.addQuad({0, 0, 0, 0, 0, colour}, {width, 0, 0, 1, 0, colour}, {0, height, 0, 0, 1, colour},
                  {width, height, 0, 1, 1, colour});
    // As in the page turn, queued quads go out before the mesh. A single flat quad cannot cover
    // itself, so no depth test is asked for.
    frame.tools.quads.flush();
    frame.tools.meshes.draw(frame.tools.state, *frame.tools.shaders.quad(),
                            frame.tools.target.perspective * Matrix4::fromAffine(frame.world) * model, picture,
                            BlendMode::Alpha, mesh_, false);
}

}  // namespace engine
