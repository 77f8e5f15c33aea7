#pragma once

namespace engine {

// Gives the engine back as a fresh process has it: the running scene ends, every timer,
// action, input handler, queued event and counter goes (Director::reset), the release pool is
// drained, and the image and font caches, the asset paths, the settings store, the
// notification observers, the audio backend, the renderer, the Java VM and the log's lines are
// dropped. The view keeps its sizes. For the hosts' shutdown and for tests between cases.
void resetEngine();

}  // namespace engine
