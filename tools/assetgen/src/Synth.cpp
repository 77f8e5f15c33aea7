/*
 * Builds effects by adding layers of computed samples into a fixed-length buffer at 44.1 kHz. A
 * sound starts as silence of the wanted length, the add functions sum tones, bells, noise or other
 * sounds into it in any order, and finish() comes last, since it sets the final level and closes
 * the ends. While layers are being added the sum may pass 1, as nothing is limited until then.
 * Bells are built from tones, and a shared helper keeps each layer inside the buffer.
 */
#include "tools/assetgen/src/Synth.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/src/Draw.h"

namespace assetgen::synth {
namespace {

constexpr int kRate = 44100;
constexpr double kTau = 2 * M_PI;

// Sounds keep the length they were made with: whatever is mixed in past the end is cut off
// (the closing fade of finish() then keeps the cut silent).
size_t clipCount(const Sound& sound, size_t first, size_t count) {
    // A start past the end must return here, because the unsigned subtraction below would
    // otherwise wrap to a huge count.
    if (first >= sound.samples.size()) return 0;
    return std::min(count, sound.samples.size() - first);
}

// One sample of the wave at `phase` (in cycles). Saw and square are summed from their
// harmonics, each fading out as it nears 14 kHz, so high notes and glides neither alias into
// a hiss nor click when a harmonic crosses the limit.
double waveAt(Wave wave, double phase, double freq) {
    const double p = phase - std::floor(phase);
    // Full strength up to 11 kHz, then a straight fall to zero at 14 kHz. At 2500 Hz the fifth
    // harmonic lies at 12.5 kHz and gets (14000 - 12500) / 3000 = 0.5.
    auto weight = [freq](int k) { return std::clamp((14000.0 - k * freq) / 3000.0, 0.0, 1.0); };
    switch (wave) {
        case Wave::Sine: return std::sin(kTau * p);
        case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Wave::Saw: {
            double sum = 0;
            for (int k = 1; k <= 48 && k * freq < 14000; ++k) {
                sum += weight(k) * std::sin(kTau * k * p) / k;
            }
            return sum * 0.6;
        }
        case Wave::Square: {
            double sum = 0;
            for (int k = 1; k <= 48 && k * freq < 14000; k += 2) {
                sum += weight(k) * std::sin(kTau * k * p) / k;
            }
            return sum * 0.9;
        }
    }
    return 0;
}

// A two-pole state-variable filter, used as band-pass.
struct BandPass {
    double low = 0;
    double band = 0;
    double process(double input, double centre, double q) {
        // The cap at a sixth of the rate, 7350 Hz, holds f at 2 * sin(30 degrees) = 1 or below; a
        // larger coefficient can make this filter's feedback run away.
        const double f = 2 * std::sin(M_PI * std::min(centre, kRate / 6.0) / kRate);
        // Works from the previous sample's low and band, so these three updates must stay in this
        // order.
        const double high = input - low - band / q;
        band += f * high;
        low += f * band;
        return band;
    }
};

}  // namespace

Sound silence(double seconds) {
    Sound sound;
    sound.rate = kRate;
    sound.samples.assign(static_cast<size_t>(seconds * kRate), 0.0);
    return sound;
}

void addTone(Sound& sound, const Tone& tone) {
    const size_t first = static_cast<size_t>(tone.start * kRate);
    const size_t count =
        clipCount(sound, first, static_cast<size_t>((tone.duration + tone.release) * kRate));
    double phase = 0;
    double smooth = 0;
    const double smoothing = std::clamp(tone.brightness, 0.01, 1.0);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double freq = tone.freq;
        if (tone.freqEnd > 0) {
            const double k = std::min(1.0, t / tone.duration);
            if (tone.freqMid <= 0) {
                freq = tone.freq * std::pow(tone.freqEnd / tone.freq, k);
            } else if (k < tone.midAt) {
                freq = tone.freq * std::pow(tone.freqMid / tone.freq, k / tone.midAt);
            } else {
                freq = tone.freqMid *
                       std::pow(tone.freqEnd / tone.freqMid, (k - tone.midAt) / (1 - tone.midAt));
            }
        }
        freq *= 1 + tone.vibratoDepth * std::sin(kTau * tone.vibratoRate * t);
        // Summing the phase keeps the wave continuous while the frequency moves; computing freq *
        // t instead would make it jump during glides and vibrato.
        phase += freq / kRate;
        double env = std::min(1.0, t / std::max(tone.attack, 1e-4));
        if (tone.decay > 0) env *= std::exp(-t / tone.decay);
        // The release scales whatever level the decay has left, down to zero, so a decaying tone
        // still ends without a step.
        if (t > tone.duration) env *= std::max(0.0, 1 - (t - tone.duration) / tone.release);
        const double raw = waveAt(tone.wave, phase, freq);
        // One-pole low-pass: at brightness 1 smooth equals raw, and at 0.01 it moves only a
        // hundredth of the way per sample.
        smooth += smoothing * (raw - smooth);
        sound.samples[first + i] += tone.amp * env * smooth;
    }
}

void addBell(Sound& sound, double start, double freq, double amp, double decay) {
    struct Partial {
        double ratio;
        double gain;
        double decayScale;
    };
    const Partial partials[] = {{1.0, 1.0, 1.0}, {2.0, 0.35, 0.6}, {2.76, 0.3, 0.45},
                                {5.4, 0.12, 0.25}, {8.93, 0.05, 0.15}};
    for (const Partial& p : partials) {
        // A 2000 Hz bell keeps its 5.4 partial at 10800 Hz but loses the 8.93 one, which would lie
        // at 17860 Hz.
        if (freq * p.ratio > 16000) continue;
        Tone tone;
        tone.start = start;
        tone.freq = freq * p.ratio;
        tone.amp = amp * p.gain;
        tone.attack = 0.002;
        tone.decay = decay * p.decayScale;
        // Six time constants bring the fundamental to e^-6, about 0.25 percent, before the short
        // release ends it.
        tone.duration = decay * 6;
        tone.release = 0.01;
        addTone(sound, tone);
    }
}

void addNoise(Sound& sound, const Noise& noise) {
    const size_t first = static_cast<size_t>(noise.start * kRate);
    const size_t count = clipCount(sound, first, static_cast<size_t>(noise.duration * kRate));
    Random random(noise.seed);
    BandPass filter;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double k = t / noise.duration;
        const double low = noise.lowCutEnd > 0 ? noise.lowCut + (noise.lowCutEnd - noise.lowCut) * k
                                               : noise.lowCut;
        const double high = noise.highCutEnd > 0
                                ? noise.highCut + (noise.highCutEnd - noise.highCut) * k
                                : noise.highCut;
        const double centre = std::sqrt(low * high);
        // Q is centre over bandwidth. The default 200 to 6000 Hz band has its centre at 1095 Hz
        // and a ratio of 0.19, so the floor of 0.5 applies.
        const double q = std::max(0.5, centre / std::max(1.0, high - low));
        double env = std::min(1.0, t / std::max(noise.attack, 1e-4));
        if (noise.decay > 0) env *= std::exp(-t / noise.decay);
        env *= std::min(1.0, (noise.duration - t) / 0.004);
        const double white = random.range(-1, 1);
        sound.samples[first + i] += noise.amp * env * filter.process(white, centre, q) * 2;
    }
}

void addSound(Sound& sound, const Sound& other, double start, double gain) {
    // Source samples per output sample: a 22050 Hz source gives 0.5, so every second output sample
    // falls midway between two source samples.
    const double step = static_cast<double>(other.rate) / kRate;
    const size_t first = static_cast<size_t>(start * kRate);
    if (other.samples.empty()) return;
    const size_t count = clipCount(sound, first, static_cast<size_t>(other.samples.size() / step));
    for (size_t i = 0; i < count; ++i) {
        const double pos = i * step;
        const size_t a = static_cast<size_t>(pos);
        const size_t b = std::min(a + 1, other.samples.size() - 1);
        const double frac = pos - a;
        sound.samples[first + i] += gain * (other.samples[a] * (1 - frac) + other.samples[b] * frac);
    }
}

void trimSilence(Sound& sound, double threshold) {
    double peak = 0;
    for (double s : sound.samples) peak = std::max(peak, std::abs(s));
    const double limit = peak * threshold;
    auto loud = [limit](double s) { return std::abs(s) > limit; };
    auto begin = std::find_if(sound.samples.begin(), sound.samples.end(), loud);
    auto end = std::find_if(sound.samples.rbegin(), sound.samples.rend(), loud).base();
    // In an empty or all-zero sound nothing is louder than the limit, so both searches run through
    // and the sound becomes empty.
    if (begin >= end) {
        sound.samples.clear();
        return;
    }
    sound.samples = std::vector<double>(begin, end);
}

void fadeEdges(Sound& sound, double fadeInSeconds, double fadeOutSeconds) {
    const size_t n = sound.samples.size();
    // A quarter and a third of the length at most, so the two fades cannot overlap in a very short
    // sound.
    const size_t fadeIn = std::min(n / 4, static_cast<size_t>(fadeInSeconds * sound.rate));
    const size_t fadeOut = std::min(n / 3, static_cast<size_t>(fadeOutSeconds * sound.rate));
    for (size_t i = 0; i < fadeIn; ++i) sound.samples[i] *= static_cast<double>(i) / fadeIn;
    for (size_t i = 0; i < fadeOut; ++i) {
        sound.samples[n - 1 - i] *= static_cast<double>(i) / fadeOut;
    }
}

void finish(Sound& sound, double peak) {
    double loudest = 0;
    for (double s : sound.samples) loudest = std::max(loudest, std::abs(s));
    const double gain = loudest > 0 ? peak / loudest : 0;
    for (double& s : sound.samples) s *= gain;
    fadeEdges(sound, 0.002, 0.03);
    sound.samples.resize(sound.samples.size() + static_cast<size_t>(0.005 * sound.rate), 0.0);
}

}  // namespace assetgen::synth
