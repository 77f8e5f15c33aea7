#pragma once

#include "tools/assetgen/src/Wav.h"

// Small building blocks for the effects: tones, bells, noise and a resonant filter, all mixed
// into a Sound at 44.1 kHz. Times are in seconds, frequencies in Hz, amplitudes linear.
namespace assetgen::synth {

enum class Wave { Sine, Triangle, Saw, Square };

struct Tone {
    double start = 0;
    double duration = 0.2;
    double freq = 440;
    double freqEnd = 0;        // 0: no glide; else exponential glide to this frequency
    double freqMid = 0;        // 0: straight glide; else the glide passes this frequency...
    double midAt = 0.5;        // ...at this fraction of the duration
    double amp = 0.5;
    Wave wave = Wave::Sine;
    double attack = 0.005;
    double decay = 0;          // 0: held until the release; else exponential decay time constant
    double release = 0.03;
    double vibratoDepth = 0;   // fraction of the frequency
    double vibratoRate = 6;
    double brightness = 1.0;   // 1: raw wave; lower values soften it with a low-pass
};

// A silent sound `seconds` long; mixing never makes a sound longer, it cuts at the end.
Sound silence(double seconds);
// Mixes a tone in.
void addTone(Sound& sound, const Tone& tone);
// Mixes in a bell: inharmonic partials that die away, higher ones faster.
void addBell(Sound& sound, double start, double freq, double amp, double decay);
// Mixes in noise shaped by an attack/decay envelope and a band (low and high cut in Hz; the
// band's centre may sweep from `lowCut`..`highCut` to `lowCutEnd`..`highCutEnd`).
struct Noise {
    double start = 0;
    double duration = 0.1;
    double amp = 0.5;
    double attack = 0.002;
    double decay = 0.03;
    double lowCut = 200;
    double highCut = 6000;
    double lowCutEnd = 0;
    double highCutEnd = 0;
    unsigned seed = 1;
};
void addNoise(Sound& sound, const Noise& noise);
// Mixes `other` in at `start`, scaled by `gain`, resampled to the sound's rate.
void addSound(Sound& sound, const Sound& other, double start, double gain);

// Removes leading and trailing near-silence (below `threshold` of the peak).
void trimSilence(Sound& sound, double threshold);
// Fades the first and last stretch of the sound linearly from and to silence.
void fadeEdges(Sound& sound, double fadeInSeconds, double fadeOutSeconds);
// Scales to the given peak, fades the ends in and out so they start and stop at zero, and
// ends with a few milliseconds of silence.
void finish(Sound& sound, double peak = 0.89);

}  // namespace assetgen::synth
