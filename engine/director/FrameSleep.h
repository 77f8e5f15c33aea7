#pragma once

namespace engine {

// The one rule by which every host rests through a quiet stretch (Director::quietSeconds): the
// frames that would all look like the last one drawn are not asked for, and on waking those
// whose time came are stepped unseen (Director::stepUnseen), so every timer fires in the frame
// it would have fired in had every frame been drawn.

// The frame, counting the one after the last stepped frame as 1, in which the picture may
// change next; a host rests only when it is more than 1. 0 without a frame interval.
long framesToNextChange(double quietSeconds, double interval);

// The frames to step unseen on waking `secondsSinceFrame` after the last stepped frame began:
// those due by then, never the frame of the change itself (`nextChange`) nor one before the
// last stepped frame.
long framesSlept(long nextChange, double secondsSinceFrame, double interval);

}  // namespace engine
