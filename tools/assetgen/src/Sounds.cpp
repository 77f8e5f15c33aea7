/*
 * Synthesises the game's sound effects and writes them as WAV files. Each recipe starts from a
 * silent buffer of fixed or computed length and adds tones, bells and noise at given times in
 * seconds; makeSounds() then finishes and writes the result. The praise words also mix in voice
 * recordings, which must already be in the work folder. Sounds destined for MP3 are left in the
 * work folder for the encoder, the others go straight to the assets, and the first failure stops
 * the run.
 */
#include "tools/assetgen/src/Sounds.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/src/Draw.h"
#include "tools/assetgen/src/Synth.h"
#include "tools/assetgen/src/Wav.h"

namespace assetgen {
namespace {

using synth::Noise;
using synth::Tone;
using synth::Wave;

// Equal-tempered note frequency, `semitones` from A4 (440 Hz).
double note(int semitones) { return 440.0 * std::pow(2.0, semitones / 12.0); }

// Named notes used below, in semitones from A4.
constexpr int C4 = -9, E4 = -5, F4 = -4, G4 = -2, A4 = 0, B4 = 2, C5 = 3, D5 = 5, E5 = 7,
              F5 = 8, G5 = 10, A5 = 12, C6 = 15, D6 = 17, E6 = 19, G6 = 22, A6 = 24, C7 = 27;

// A soft brass-like note: a saw wave with a gentle low-pass and a little vibrato.
Tone brass(double start, double duration, int semitones, double amp) {
    // Only describes the note; the caller adds it to a sound and may change fields first, as
    // failureTune does to let the pitch sag. C5 is 3 semitones above A4, so it comes out at about
    // 523 Hz.
    Tone t;
    t.start = start;
    t.duration = duration;
    t.freq = note(semitones);
    t.amp = amp;
    t.wave = Wave::Saw;
    t.attack = 0.02;
    t.release = 0.06;
    t.brightness = 0.1;
    t.vibratoDepth = 0.004;
    t.vibratoRate = 5.5;
    return t;
}

Sound selectBlip() {
    Sound s = synth::silence(0.17);
    Tone t;
    t.freq = 520;
    t.freqEnd = 1040;
    t.duration = 0.07;
    t.amp = 0.7;
    t.decay = 0.06;
    t.release = 0.04;
    synth::addTone(s, t);
    // The tone is reused an octave higher and quieter. Fields not set again, such as duration and
    // decay, carry over from the first use.
    t.freq = 1040;
    t.freqEnd = 2080;
    t.amp = 0.2;
    synth::addTone(s, t);
    synth::addBell(s, 0.035, note(E6), 0.25, 0.05);
    return s;
}

Sound buttonClick() {
    Sound s = synth::silence(0.08);
    Noise n;
    n.duration = 0.012;
    n.amp = 0.5;
    n.decay = 0.003;
    n.lowCut = 1500;
    n.highCut = 8000;
    synth::addNoise(s, n);
    Tone t;
    t.freq = 1250;
    t.freqEnd = 1000;
    t.duration = 0.04;
    t.amp = 0.8;
    t.attack = 0.001;
    t.decay = 0.014;
    t.release = 0.02;
    synth::addTone(s, t);
    t.freq = 2500;
    t.freqEnd = 2000;
    t.amp = 0.25;
    // The upper octave dies away sooner than the main tone (0.008 against 0.014), so the click
    // starts bright and ends duller.
    t.decay = 0.008;
    synth::addTone(s, t);
    return s;
}

Sound starPop() {
    Sound s = synth::silence(0.28);
    Tone t;
    t.freq = 900;
    t.freqEnd = 200;
    t.duration = 0.08;
    t.amp = 0.8;
    t.attack = 0.001;
    t.decay = 0.04;
    t.release = 0.03;
    synth::addTone(s, t);
    Noise n;
    n.duration = 0.06;
    n.amp = 0.55;
    n.decay = 0.018;
    n.lowCut = 900;
    n.highCut = 5000;
    n.seed = 11;
    synth::addNoise(s, n);
    // A factor of 1.5 raises a note by a fifth: E6 at about 1319 Hz becomes about 1978 Hz.
    synth::addBell(s, 0.012, note(E6) * 1.5, 0.18, 0.04);
    synth::addBell(s, 0.04, note(A6) * 1.5, 0.12, 0.035);
    return s;
}

Sound buzz() {
    Sound s = synth::silence(0.36);
    Tone t;
    t.freq = 185;
    t.freqEnd = 240;
    t.duration = 0.26;
    t.amp = 0.6;
    t.wave = Wave::Saw;
    t.attack = 0.02;
    t.release = 0.08;
    t.brightness = 0.3;
    t.vibratoDepth = 0.05;
    t.vibratoRate = 28;
    synth::addTone(s, t);
    t.freq = 370;
    t.freqEnd = 480;
    t.amp = 0.25;
    // The upper voice wobbles at 31 instead of 28, so the two drift apart instead of moving in
    // step.
    t.vibratoRate = 31;
    synth::addTone(s, t);
    return s;
}

Sound magicSwirl() {
    Sound s = synth::silence(0.62);
    const int notes[] = {C6, E6, G6, C7};
    // Bells start at 0, 0.055, 0.11 and 0.165 seconds, close enough to ring over one another.
    for (int i = 0; i < 4; ++i) synth::addBell(s, 0.055 * i, note(notes[i]), 0.45, 0.09);
    Noise n;
    n.duration = 0.45;
    n.amp = 0.12;
    n.attack = 0.12;
    n.decay = 0.2;
    n.lowCut = 3000;
    n.highCut = 9000;
    n.seed = 5;
    synth::addNoise(s, n);
    return s;
}

Sound targetChime() {
    Sound s = synth::silence(0.95);
    const int notes[] = {E5, G5, C6};
    for (int i = 0; i < 3; ++i) synth::addBell(s, 0.08 * i, note(notes[i]), 0.5, 0.1);
    // The full chord enters at 0.25, after the last single note at 0.16.
    for (int n : {C6, E6, G6}) synth::addBell(s, 0.25, note(n), 0.35, 0.14);
    return s;
}

// A short, sad little meow: a nasal voice whose pitch rises and falls.
Sound meow() {
    Sound s = synth::silence(0.55);
    Tone t;
    t.freq = 430;
    t.freqMid = 660;
    t.midAt = 0.3;
    t.freqEnd = 360;
    t.duration = 0.44;
    t.amp = 0.55;
    t.wave = Wave::Saw;
    t.attack = 0.05;
    t.release = 0.08;
    t.brightness = 0.16;
    t.vibratoDepth = 0.008;
    synth::addTone(s, t);
    // Copied once the voice is complete, so timing and vibrato match. The three pitches are
    // exactly doubled, which makes this quiet sine follow the voice an octave above.
    Tone body = t;
    body.freq = 860;
    body.freqMid = 1320;
    body.freqEnd = 720;
    body.wave = Wave::Sine;
    body.amp = 0.14;
    synth::addTone(s, body);
    return s;
}

// One rocket: a rising whoosh, a bang and a spray of crackles.
void rocket(Sound& s, double start, unsigned seed) {
    // Uses the seeds from seed to seed + 2 and from seed + 10 to seed + 35. Callers should keep
    // rockets further apart than that, as the steps of 100 in fireworks do, or noises would share
    // seeds.
    Noise whoosh;
    whoosh.start = start;
    whoosh.duration = 0.18;
    whoosh.amp = 0.25;
    whoosh.attack = 0.12;
    whoosh.decay = 0;
    whoosh.lowCut = 300;
    whoosh.highCut = 900;
    whoosh.lowCutEnd = 2000;
    whoosh.highCutEnd = 5000;
    whoosh.seed = seed;
    synth::addNoise(s, whoosh);
    // The bang begins at the moment the whoosh ends, so this offset must follow the whoosh's
    // duration.
    const double bang = start + 0.18;
    Noise burst;
    burst.start = bang;
    burst.duration = 0.3;
    burst.amp = 0.9;
    burst.decay = 0.06;
    burst.lowCut = 60;
    burst.highCut = 1500;
    burst.seed = seed + 1;
    synth::addNoise(s, burst);
    Tone boom;
    boom.start = bang;
    boom.freq = 110;
    boom.freqEnd = 50;
    boom.duration = 0.2;
    boom.amp = 0.5;
    boom.attack = 0.002;
    boom.decay = 0.09;
    synth::addTone(s, boom);
    Random random(seed + 2);
    for (int i = 0; i < 26; ++i) {
        Noise crackle;
        const double t = random.range(0.05, 0.5);
        crackle.start = bang + t;
        crackle.duration = 0.008;
        // Later crackles are quieter: about 0.38 at 0.05 seconds after the bang, about 0.09 at
        // 0.5.
        crackle.amp = 0.45 * std::exp(-t / 0.3);
        crackle.decay = 0.002;
        crackle.lowCut = 2000;
        crackle.highCut = 9000;
        crackle.seed = seed + 10 + i;
        synth::addNoise(s, crackle);
    }
}

Sound fireworks() {
    // The last rocket bangs at 0.8 and its crackles start no later than 1.3, so 1.5 seconds holds
    // them.
    Sound s = synth::silence(1.5);
    rocket(s, 0.0, 100);
    rocket(s, 0.32, 200);
    rocket(s, 0.62, 300);
    return s;
}

Sound failureTune() {
    Sound s = synth::silence(1.6);
    // Falls by semitones (G, F sharp, F) and lands on the long E below, which enters at 0.84 = 3 *
    // 0.28 and so keeps the beat.
    const int notes[] = {G4, F4 + 1, F4};
    for (int i = 0; i < 3; ++i) {
        Tone t = brass(0.28 * i, 0.22, notes[i], 0.5);
        // Each note sags by 1.5 percent, G4 from about 392 to 386 Hz, well short of a semitone.
        t.freqEnd = note(notes[i]) * 0.985;
        synth::addTone(s, t);
    }
    Tone last = brass(0.84, 0.6, E4, 0.55);
    last.freqEnd = note(E4) * 0.97;
    last.vibratoDepth = 0.012;
    last.vibratoRate = 4.5;
    last.release = 0.12;
    synth::addTone(s, last);
    return s;
}

// Fanfare for a passed level: a rising arpeggio onto a held major chord with sparkles.
Sound winFanfare() {
    Sound s = synth::silence(1.7);
    const int run[] = {C5, E5, G5};
    for (int i = 0; i < 3; ++i) synth::addTone(s, brass(0.1 * i, 0.09, run[i], 0.45));
    // The chord's four notes sound together, so each is softer (0.3) than the single notes of the
    // run (0.45).
    for (int n : {C5, E5, G5, C6}) synth::addTone(s, brass(0.3, 0.95, n, 0.3));
    const int sparkle[] = {C6, E6, G6, C7, G6, C7};
    for (int i = 0; i < 6; ++i) synth::addBell(s, 0.3 + 0.09 * i, note(sparkle[i]), 0.22, 0.1);
    return s;
}

// A longer stage fanfare.
Sound stageFanfare() {
    Sound s = synth::silence(2.0);
    const int run[] = {G4, C5, D5, E5};
    for (int i = 0; i < 4; ++i) synth::addTone(s, brass(0.11 * i, 0.1, run[i], 0.45));
    synth::addTone(s, brass(0.46, 0.3, G5, 0.45));
    synth::addTone(s, brass(0.8, 0.1, E5, 0.42));
    synth::addTone(s, brass(0.92, 0.1, F5, 0.42));
    for (int n : {C5, E5, G5}) synth::addTone(s, brass(1.05, 0.8, n, 0.3));
    // A5 - 2 is G5, which is already in the chord; adding it again brings out the top note.
    synth::addTone(s, brass(1.05, 0.8, A5 - 2, 0.35));
    for (int i = 0; i < 5; ++i) synth::addBell(s, 1.05 + 0.08 * i, note(C6 + 4 * (i % 3)), 0.18, 0.12);
    return s;
}

Sound praiseShimmer() {
    Sound s = synth::silence(0.9);
    // Adding 12 raises a note by an octave, for pitches that have no name above.
    const int scale[] = {C6, D6, E6, G6, A6, C7, D6 + 12, E6 + 12};
    for (int i = 0; i < 8; ++i) synth::addBell(s, 0.045 * i, note(scale[i]), 0.35, 0.1);
    for (int n : {C5, G5, E5 + 12}) {
        Tone pad;
        pad.freq = note(n);
        pad.duration = 0.5;
        pad.amp = 0.12;
        pad.wave = Wave::Triangle;
        pad.attack = 0.1;
        pad.release = 0.25;
        synth::addTone(s, pad);
    }
    return s;
}

// The refresh: a glissando of tiny bells over an airy sweep.
Sound refreshShimmer(double from, double to, double length, unsigned seed) {
    // The last bell starts exactly at length, so the extra quarter second gives it room to ring.
    Sound s = synth::silence(length + 0.25);
    Random random(seed);
    const int grains = 22;
    for (int i = 0; i < grains; ++i) {
        const double k = static_cast<double>(i) / (grains - 1);
        // Interpolates by ratio, so steps sound even: from 700 to 2800 the halfway pitch is 1400,
        // not 1750. With from above to the bells descend. The random factor detunes each by up to
        // 3 percent. Both frequencies must be above zero.
        const double freq = from * std::pow(to / from, k) * random.range(0.97, 1.03);
        synth::addBell(s, k * length, freq, 0.22, 0.05);
    }
    Noise air;
    air.duration = length + 0.2;
    air.amp = 0.16;
    air.attack = length * 0.5;
    air.decay = length * 0.6;
    // Sorting the two ends makes the airy band sweep upward whichever way the bells run: for 700
    // and 2800 it moves from 1400-2800 to 5600-11200.
    air.lowCut = std::min(from, to) * 2;
    air.highCut = std::min(from, to) * 4;
    air.lowCutEnd = std::max(from, to) * 2;
    air.highCutEnd = std::max(from, to) * 4;
    air.seed = seed + 1;
    synth::addNoise(s, air);
    return s;
}

// A spoken praise word over a chime that climbs higher for bigger praise.
bool praiseWord(const std::string& workDir, int level, Sound& out) {
    // Returns false and leaves out untouched if the recording cannot be read. The level must not
    // exceed 5, because it counts the notes taken from the five-entry chime table.
    Sound voice;
    if (!readWav(workDir + "/voice/good_" + std::to_string(level) + ".wav", voice)) return false;
    // Trimming comes first so that the fades act on the edges that remain and the length below
    // counts only what is kept.
    synth::trimSilence(voice, 0.01);
    synth::fadeEdges(voice, 0.004, 0.025);
    const double voiceLength = static_cast<double>(voice.samples.size()) / voice.rate;
    const double voiceStart = 0.04;
    // A voice of 0.6 seconds gives 0.76 in total; one of 0.2 would give 0.36 and is raised to
    // 0.45.
    out = synth::silence(std::max(0.45, voiceStart + voiceLength + 0.12));
    const int chime[] = {C6, E6, G6, A6, C7};
    for (int i = 0; i < level; ++i) synth::addBell(out, 0.05 * i, note(chime[i]), 0.16, 0.09);
    synth::addSound(out, voice, voiceStart, 1.0);
    return true;
}

struct Effect {
    std::string path;  // relative to the asset root
    // Holds plain functions and lambdas alike, so recipes with arguments can sit in the same
    // table.
    std::function<Sound()> make;
};

// The length test keeps the subtraction from wrapping round on short paths. The match is
// case-sensitive.
bool isMp3(const std::string& path) { return path.size() > 4 && path.substr(path.size() - 4) == ".mp3"; }

// MP3 sounds go to the work folder as WAV for the encoder; WAV sounds straight to the assets.
std::string outputPath(const std::string& assetRoot, const std::string& workDir,
                       const std::string& path) {
    // "sound/win.mp3" becomes sound/win.wav in the work folder, while "sound/win.WAV" keeps its
    // name under the asset root, so the two do not collide.
    if (!isMp3(path)) return assetRoot + "/" + path;
    return workDir + "/" + path.substr(0, path.size() - 4) + ".wav";
}

}  // namespace

// Stops at the first read or write that fails and returns false; files written before that stay in
// place.
bool makeSounds(const std::string& assetRoot, const std::string& workDir) {
    const std::vector<Effect> effects = {
        {"sound/select2.mp3", selectBlip},
        {"sound/button.mp3", buttonClick},
        {"sound/fire.mp3", fireworks},
        {"sound/gameover2.wav", failureTune},
        {"sound/stageclear.mp3", stageFanfare},
        {"sound/win.mp3", winFanfare},
        {"sound/broken.mp3", starPop},
        {"sound/bee.wav", buzz},
        {"sound/changekind.wav", magicSwirl},
        {"sound/win.WAV", targetChime},
        {"sound/cat.mp3", meow},
        {"sound/EffectPraise.mp3", praiseShimmer},
        {"sound/light1.mp3", [] { return refreshShimmer(700, 2800, 0.5, 41); }},
        {"sound/light2.mp3", [] { return refreshShimmer(2800, 700, 0.5, 42); }},
        {"sound/light3.mp3", [] { return refreshShimmer(500, 2000, 0.65, 43); }},
        {"sound/light4.mp3", [] { return refreshShimmer(1200, 3600, 0.4, 44); }},
    };
    for (const Effect& effect : effects) {
        Sound sound = effect.make();
        synth::finish(sound);
        if (!writeWav(outputPath(assetRoot, workDir, effect.path), sound)) return false;
    }
    // These levels must match both the recordings good_1 to good_5 and the length of the chime
    // table in praiseWord.
    for (int level = 1; level <= 5; ++level) {
        Sound sound;
        if (!praiseWord(workDir, level, sound)) return false;
        synth::finish(sound);
        const std::string path = "sound/good_" + std::to_string(level) + ".mp3";
        if (!writeWav(outputPath(assetRoot, workDir, path), sound)) return false;
    }
    return true;
}

}  // namespace assetgen
