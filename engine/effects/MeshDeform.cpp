#include "engine/effects/MeshDeform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Random.h"
#include "engine/effects/RandomSpread.h"
#include "engine/scene/Grid.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Spatial phase per point of the travelling waves: one wave spans about 630 points.
constexpr float kWavePhasePerPoint = 0.01f;
constexpr float kRipplePhasePerPoint = 0.1f;
// Fraction of the twirl amplitude applied per cell of distance from the grid's centre.
constexpr float kTwirlStrengthPerCell = 0.1f;
// Direction along which the page curls: from the bottom-right corner up and to the left.
constexpr float kPageDirX = 0.96f;
constexpr float kPageDirY = -0.28f;
// Radius of the page's curl as a fraction of the picture's larger side.
constexpr float kPageCurlFraction = 0.1f;

Point centreOf(const GridEffectDef& def, const Grid& grid) {
    Size picture = grid.picture();
    return def.centre.value_or(Point{picture.width / 2, picture.height / 2});
}

// The wave phase at progress u for `waves` full waves.
float wavePhase(float u, int waves) { return u * kPi * 2 * static_cast<float>(waves); }

void restore(Grid& grid) { grid.deformed = grid.original; }

template <typename Fn>
void forEachVertex(Grid& grid, Fn fn) {
    for (int row = 0; row <= grid.rows(); ++row) {
        for (int column = 0; column <= grid.columns(); ++column) {
            const Grid::Vertex& from = grid.originalVertex(column, row);
            Grid::Vertex& to = grid.vertex(column, row);
            to = from;
            fn(column, row, from, to);
        }
    }
}

void shaky(const GridEffectDef& def, Grid& grid, PrivateRandom& random) {
    forEachVertex(grid, [&](int, int, const Grid::Vertex&, Grid::Vertex& v) {
        v.x += randomMinus1To1(random) * def.range;
        v.y += randomMinus1To1(random) * def.range;
        if (def.shakeZ) v.z += randomMinus1To1(random) * def.range;
    });
}

void waves3D(const GridEffectDef& def, float u, Grid& grid) {
    float amplitude = def.amplitude * def.amplitudeRate;
    float phase = wavePhase(u, def.waves);
    forEachVertex(grid, [&](int, int, const Grid::Vertex& o, Grid::Vertex& v) {
        v.z += std::sin(phase + (o.x + o.y) * kWavePhasePerPoint) * amplitude;
    });
}

// Turning over around the vertical centre line: the left edge comes towards the viewer
// and ends on the right, so at u = 1 the picture shows mirrored.
void flipX(float u, Grid& grid) {
    float angle = kPi * u;
    float middle = grid.picture().width / 2;
    forEachVertex(grid, [&](int, int, const Grid::Vertex& o, Grid::Vertex& v) {
        float dx = o.x - middle;
        v.x = middle + dx * std::cos(angle);
        v.z = o.z - dx * std::sin(angle);
    });
}

void flipY(float u, Grid& grid) {
    float angle = kPi * u;
    float middle = grid.picture().height / 2;
    forEachVertex(grid, [&](int, int, const Grid::Vertex& o, Grid::Vertex& v) {
        float dy = o.y - middle;
        v.y = middle + dy * std::cos(angle);
        v.z = o.z + dy * std::sin(angle);
    });
}

// Inside the disc each vertex moves outwards by d' = d + k d (1 - d/R)^2: the picture is
// enlarged by 1 + k at the centre and meets the untouched picture smoothly at the rim
// (the mapping stays monotonic for k < 3).
void lens(const GridEffectDef& def, Grid& grid) {
    Point centre = centreOf(def, grid);
    float radius = def.radius;
    float strength = std::clamp(def.lensEffect, 0.0f, 2.9f);
    if (radius <= 0) return restore(grid);
    forEachVertex(grid, [&](int, int, const Grid::Vertex& o, Grid::Vertex& v) {
        float dx = o.x - centre.x;
        float dy = o.y - centre.y;
        float distance = std::sqrt(dx * dx + dy * dy);
        if (distance >= radius || distance == 0) return;
        float rest = 1 - distance / radius;
        float scale = 1 + strength * rest * rest;
        v.x = centre.x + dx * scale;
        v.y = centre.y + dy * scale;
        v.z = o.z + (radius - distance) * strength * rest;
    });
}

void ripple(const GridEffectDef& def, float u, Grid& grid) {
    Point centre = centreOf(def, grid);
    float radius = def.radius;
    float amplitude = def.amplitude * def.amplitudeRate;
    float phase = wavePhase(u, def.waves);
    forEachVertex(grid, [&](int, int, const Grid::Vertex& o, Grid::Vertex& v) {
        float dx = o.x - centre.x;
        float dy = o.y - centre.y;
        float distance = std::sqrt(dx * dx + dy * dy);
        if (distance >= radius) return;
        float fade = (radius - distance) / radius;
        v.z += std::sin(phase + distance * kRipplePhasePerPoint) * amplitude * fade * fade;
    });
}

// The border stays put so the wobbling picture keeps its outline.
void liquid(const GridEffectDef& def, float u, Grid& grid) {
    float amplitude = def.amplitude * def.amplitudeRate;
    float phase = wavePhase(u, def.waves);
    int lastColumn = grid.columns();
    int lastRow = grid.rows();
    forEachVertex(grid, [&](int column, int row, const Grid::Vertex& o, Grid::Vertex& v) {
        if (column == 0 || row == 0 || column == lastColumn || row == lastRow) return;
        v.x += std::sin(phase + o.x * kWavePhasePerPoint) * amplitude;
        v.y += std::sin(phase + o.y * kWavePhasePerPoint) * amplitude;
    });
}

void waves(const GridEffectDef& def, float u, Grid& grid) {
    float amplitude = def.amplitude * def.amplitudeRate;
    float phase = wavePhase(u, def.waves);
    forEachVertex(grid, [&](int, int, const Grid::Vertex& o, Grid::Vertex& v) {
        if (def.vertical) v.x += std::sin(phase + o.y * kWavePhasePerPoint) * amplitude;
        if (def.horizontal) v.y += std::sin(phase + o.x * kWavePhasePerPoint) * amplitude;
    });
}

// The twist angle grows with the distance (in cells) from the grid's middle and swings
// with cos(pi/2 + phase), so it is zero at the start and, for whole twirls, at the end.
void twirl(const GridEffectDef& def, float u, Grid& grid) {
    Point centre = centreOf(def, grid);
    float strength = kTwirlStrengthPerCell * def.amplitude * def.amplitudeRate;
    float swing = std::cos(kPi / 2 + wavePhase(u, def.twirls));
    float midColumn = static_cast<float>(grid.columns()) / 2;
    float midRow = static_cast<float>(grid.rows()) / 2;
    forEachVertex(grid, [&](int column, int row, const Grid::Vertex& o, Grid::Vertex& v) {
        float cx = static_cast<float>(column) - midColumn;
        float cy = static_cast<float>(row) - midRow;
        float angle = std::sqrt(cx * cx + cy * cy) * swing * strength;
        float dx = o.x - centre.x;
        float dy = o.y - centre.y;
        v.x = centre.x + std::cos(angle) * dx + std::sin(angle) * dy;
        v.y = centre.y - std::sin(angle) * dx + std::cos(angle) * dy;
    });
}

// The page curls around a cylinder whose axis (the fold line) sweeps from the bottom-right
// corner across the picture. Along the direction d, a point s beyond the fold line s0 is
// wrapped onto the cylinder, and beyond half its circumference lies flat again, mirrored
// over the fold line, lifted by the cylinder's diameter. At u = 1 the whole page has gone
// past the top-left corner.
void pageTurn(float u, Grid& grid) {
    Size picture = grid.picture();
    float curl = kPageCurlFraction * std::max(picture.width, picture.height);
    if (curl <= 0) return restore(grid);
    auto along = [](float x, float y) { return x * kPageDirX + y * kPageDirY; };
    float sMax = along(picture.width, 0);
    float sMin = along(0, picture.height);
    float halfTurn = kPi * curl;
    float fold = sMax + (sMin - halfTurn - sMax) * u;
    forEachVertex(grid, [&](int, int, const Grid::Vertex& o, Grid::Vertex& v) {
        float s = along(o.x, o.y);
        float beyond = s - fold;
        if (beyond <= 0) return;
        float moved = 0;
        if (beyond < halfTurn) {
            float angle = beyond / curl;
            moved = fold + curl * std::sin(angle);
            v.z = o.z + curl * (1 - std::cos(angle));
        } else {
            moved = fold - (beyond - halfTurn);
            v.z = o.z + 2 * curl;
        }
        v.x = o.x + kPageDirX * (moved - s);
        v.y = o.y + kPageDirY * (moved - s);
    });
}

}  // namespace

void deformMesh(GridEffectKind kind, const GridEffectDef& def, float u, Grid& grid,
                PrivateRandom& random) {
    if (grid.kind() != Grid::Kind::Mesh) return;
    switch (kind) {
    case GridEffectKind::Jitter: return shaky(def, grid, random);
    case GridEffectKind::DepthWaves: return waves3D(def, u, grid);
    case GridEffectKind::TurnOverSideways: return flipX(u, grid);
    case GridEffectKind::TurnOverUpright: return flipY(u, grid);
    case GridEffectKind::Lens: return lens(def, grid);
    case GridEffectKind::Ripple: return ripple(def, u, grid);
    case GridEffectKind::Wobble: return liquid(def, u, grid);
    case GridEffectKind::Sway: return waves(def, u, grid);
    case GridEffectKind::Twist: return twirl(def, u, grid);
    case GridEffectKind::PageCurl: return pageTurn(u, grid);
    default: return;
    }
}

}  // namespace engine
