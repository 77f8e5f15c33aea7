#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Retained.h"
#include "engine/director/TransitionStyle.h"
#include "engine/scene/Scene.h"

namespace engine {

// A scene that animates from the running (outgoing) scene to an incoming one over its
// duration, then makes the incoming scene the running one. The incoming scene enters when
// the transition starts; the outgoing scene exits when it ends. The two scenes are not
// children: the renderer draws them from outgoing()/incoming() with the values below.
//
// For the styles made of plain moves, scales, rotations and fades the transition sets the two
// scenes' own position, scale, rotation, opacity and visibility each frame (and puts the
// incoming scene back to rest at the end), so drawing the scenes as they are shows them.
// Wipes, radial wipes, page turns, tile styles and splits need render targets: the renderer
// reads progress() and the tile values for those.
class Transition : public Scene {
public:
    // A transition to `incoming` (must not be nullptr) over `duration` seconds (>= 0).
    // Auto-released; nullptr for a missing scene.
    static Transition* create(TransitionStyle style, float duration, Scene* incoming);

    TransitionStyle style() const { return style_; }
    double duration() const { return duration_; }
    // 0 at the start, 1 at the end.
    float progress() const;
    double elapsed() const { return elapsed_; }
    bool isFinished() const { return finished_; }
    Scene* outgoing() const { return outgoing_.get(); }
    Scene* incoming() const { return incoming_.get(); }

    // The colour faded through (FadeBlack: black, FadeWhite: white); settable before start.
    Rgb8 fadeColour() const { return fadeColour_; }
    void setFadeColour(Rgb8 colour) { fadeColour_ = colour; }
    // Opacity 0..1 of the full-screen colour of the fade styles at this moment (0 otherwise).
    float overlayOpacity() const;

    // Grid of the tile and split styles (columns x rows of the outgoing scene's picture).
    int gridColumns() const { return columns_; }
    int gridRows() const { return rows_; }
    // TilesTurnOff: the order in which tiles (index = row * columns + column) turn off,
    // computed when the transition starts from a private generator seeded 0.
    const std::vector<int>& tileOrder() const { return tileOrder_; }
    // TilesTurnOff: how many tiles of tileOrder() are off at this moment.
    int tilesTurnedOff() const;
    // Tile styles: opacity 0..1 of the outgoing scene's tile (column, row) at this moment.
    float tileOpacity(int column, int row) const;
    // RowsSplit / ColumnsSplit: how far (points) the outgoing scene's rows or columns have
    // moved; even ones one way, odd ones the other.
    float splitOffset() const;

    // Starts the transition (the director calls this when it becomes the running scene).
    void start(Scene* outgoing);
    // Ends the transition before its time (the director replaces it): the outgoing scene
    // exits, both scenes are put back to rest; the incoming scene keeps running.
    void endEarly();
    // Exits the transition itself (and the outgoing scene if it still runs).
    void onExit() override;
    void onEnter() override;
    // The renderer composes the two scenes' pictures in the transition's style.
    void drawPlaced(Painter& painter, const AffineTransform& world, float opacity) const override;

protected:
    Transition(TransitionStyle style, double duration, Scene* incoming);

private:
    void advance(float dt);
    void finish();
    void applyToScenes(float t);
    void restScene(Scene* scene);
    void computeTileOrder();

    TransitionStyle style_;
    double duration_;
    double elapsed_ = 0;
    bool started_ = false;
    bool finished_ = false;
    Retained<Scene> incoming_;
    Retained<Scene> outgoing_;
    Rgb8 fadeColour_{0, 0, 0};
    int columns_ = 1;
    int rows_ = 1;
    std::vector<int> tileOrder_;
    std::vector<int> tileRank_;  // tile index -> position in tileOrder_
};

}  // namespace engine
