/*
 * Turns a parsed sound into samples in two stages. render adds each note into one float mix, then
 * applies echo and the overall low-pass; toPcm fades one-shots, scales to the wanted peak and
 * rounds to 16 bits. Oscillator phases, filter memory and noise state belong to a single note, so
 * notes meet only in the shared mix. The loop flag matters throughout: what runs past the end is
 * dropped in a one-shot and carried round to the start in a loop.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "soundgen.h"

namespace soundgen {
namespace {

constexpr double kTau = 6.283185307179586;
// Cutoff sweeps are recomputed this often (samples): smooth to the ear, cheap to run.
constexpr int kControlPeriod = 32;

// Second-order filter. set leaves the memory in z1 and z2 alone, so a cutoff can move mid-note
// without restarting the filter.
struct Biquad {
    enum Kind { Low, High, Band };
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;

    void set(Kind kind, double freq, double q) {
        // Keeps the frequency within 10 to 19845 Hz, below the 22050 Hz Nyquist limit; q must be
        // above zero.
        const double w = kTau * std::clamp(freq, 10.0, 0.45 * kRate) / kRate;
        const double c = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        switch (kind) {
            case Low:
                b0 = b2 = (1 - c) / 2 / a0, b1 = (1 - c) / a0;
                break;
            case High:
                b0 = b2 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0;
                break;
            case Band:
                b0 = alpha / a0, b1 = 0, b2 = -alpha / a0;
                break;
        }
        a1 = -2 * c / a0;
        a2 = (1 - alpha) / a0;
    }
    double run(double x) {
        const double y = b0 * x + z1;
        // Needs the old z2, so it must come before the next line.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// Exponential glide from `from` to `to` over the gate, so sweeps sound even across octaves.
double sweep(double from, double to, double progress) {
    // Equal ends skip the division, which covers 0 to 0. From 300 to 3000 Hz the halfway point is
    // about 949 Hz; during the release, progress passes 1 and the end value holds.
    return from == to ? from : from * std::pow(to / from, std::clamp(progress, 0.0, 1.0));
}

// Values hold before the first point and after the last. A segment is used only when t lies before
// its end and not before its start, so the divisor is never zero. Points (1.0, 0) and (1.01, 12)
// give 6 semitones at 1.005 s.
double bendAt(const Note& n, double t) {
    const auto& b = n.bend;
    if (b.empty()) return 0;
    if (t <= b.front()[0]) return b.front()[1];
    for (std::size_t i = 1; i < b.size(); ++i)
        if (t < b[i][0]) {
            const double x = (t - b[i - 1][0]) / (b[i][0] - b[i - 1][0]);
            return b[i - 1][1] + x * (b[i][1] - b[i - 1][1]);
        }
    return b.back()[1];
}

// A zero attack or decay skips its branch and so its division. The decay is a squared curve: with
// sustain 0.7, halfway gives 0.7 + 0.3 * 0.25 = 0.775.
double heldLevel(const Note& n, double t) {
    const auto [a, d, s, r] = n.env;
    if (t < a) return t / a;
    t -= a;
    if (t < d) {
        const double x = 1 - t / d;
        return s + (1 - s) * x * x;
    }
    return s;
}

double envelopeAt(const Note& n, double t) {
    if (t < n.len) return heldLevel(n, t);
    const double release = n.env[3];
    if (release <= 0) return 0;
    const double x = 1 - (t - n.len) / release;
    // Falls from the level reached at the gate's end, so a note released during its attack does
    // not jump. Halfway through, a quarter of that level is left.
    return x <= 0 ? 0 : heldLevel(n, n.len) * x * x;
}

// Band-limited 1/k series; the top harmonics fade in before Nyquist so sweeps do not crackle.
double additive(double phase, double freq, int maxHarmonic, bool oddOnly) {
    // One sine and one cosine serve all harmonics: angle addition steps them from k to k + 1, even
    // for harmonics that oddOnly leaves out.
    const double s1 = std::sin(kTau * phase), c1 = std::cos(kTau * phase);
    double sk = s1, ck = c1, sum = 0;
    const double limit = 0.45 * kRate, soft = 0.08 * kRate;
    for (int k = 1; k <= maxHarmonic; ++k) {
        const double fk = k * freq;
        if (fk >= limit) break;
        // At 3000 Hz, harmonic 6 (18000 Hz) is weighted (19845 - 18000) / 3528, about 0.52, and
        // harmonic 7 is over the limit.
        if (!oddOnly || (k & 1)) sum += sk / k * std::min(1.0, (limit - fk) / soft);
        const double next = sk * c1 + ck * s1;
        ck = ck * c1 - sk * s1;
        sk = next;
    }
    return sum;
}

// Xorshift generator with output between -1 and 1. A zero state would stay zero for good, so
// renderNote replaces seed 0 with 1.
struct Noise {
    std::uint32_t state;
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state * (2.0 / 4294967296.0) - 1.0;
    }
};

void renderNote(const Note& n, std::vector<float>& mix, bool loop) {
    const std::size_t frames = mix.size();
    const std::size_t first = std::size_t(std::llround(n.at * kRate));
    const std::size_t count = std::size_t(std::llround((n.len + n.env[3]) * kRate));

    Biquad low, high, band;
    std::vector<Biquad> formants(n.formants.size());
    const bool lowOn = n.lp[0] > 0, highOn = n.hp > 0, bandOn = n.bp[0] > 0;
    if (highOn) high.set(Biquad::High, n.hp, 0.707);
    Noise noise{n.seed ? n.seed : 1};
    double phase = 0, modPhase = 0;

    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = first + i;
        if (at >= frames) {
            if (!loop) break;
            // The remainder lets a note longer than the loop wrap more than once.
            at %= frames;
        }
        const double t = double(i) / kRate;
        // Also true at i = 0, so the swept filters are set before their first sample.
        if (i % kControlPeriod == 0) {
            const double progress = t / n.len;
            if (lowOn) low.set(Biquad::Low, sweep(n.lp[0], n.lp[1], progress), 0.707);
            if (bandOn) band.set(Biquad::Band, sweep(n.bp[0], n.bp[2], progress), n.bp[1]);
            for (std::size_t f = 0; f < formants.size(); ++f)
                formants[f].set(Biquad::Band, sweep(n.formants[f][0], n.formants[f][1], progress), 8);
        }

        double semis = bendAt(n, t);
        if (n.vib[1] > 0 && t > n.vib[2]) {
            // Depth grows over 0.15 s and the sine starts from zero, so vibrato enters without a
            // pitch jump.
            const double depth = n.vib[1] * std::min(1.0, (t - n.vib[2]) / 0.15);
            semis += depth * std::sin(kTau * n.vib[0] * (t - n.vib[2]));
        }
        const double freq = std::min(n.freq * std::exp2(semis / 12), 0.45 * kRate);

        double x = 0;
        switch (n.inst) {
            case Inst::Sine:
                x = std::sin(kTau * phase);
                break;
            case Inst::Triangle:
                x = 1 - 4 * std::abs(phase - 0.5);
                break;
            case Inst::SquareSoft:
                x = 0.9 * additive(phase, freq, 9, true);
                break;
            case Inst::SawSoft:
                x = 0.55 * additive(phase, freq, 16, false);
                break;
            case Inst::Noise:
                x = noise.next();
                break;
            case Inst::Bell: {
                // The index shrinks to about 37% after fm[2] seconds, so the overtones die away
                // ahead of the note.
                const double index = n.fm[1] * std::exp(-t / n.fm[2]);
                x = std::sin(kTau * phase + index * std::sin(kTau * modPhase));
                break;
            }
            case Inst::Voice: {
                const double source = additive(phase, freq, 60, false);
                double weight = 1.5;
                // The formant filters run side by side on one source, weighted 1.5, 0.9, 0.54 and
                // so on.
                for (auto& f : formants) x += weight * f.run(source), weight *= 0.6;
                break;
            }
        }
        // Summing the phase, instead of taking freq * t, keeps the wave continuous while the pitch
        // moves. Wrapping to 0..1 is needed by the triangle formula.
        phase += freq / kRate;
        phase -= std::floor(phase);
        modPhase += freq * n.fm[0] / kRate;
        modPhase -= std::floor(modPhase);

        if (highOn) x = high.run(x);
        if (lowOn) x = low.run(x);
        if (bandOn) x = band.run(x);

        // Applied after the filters, so their ringing cannot outlast the note.
        double amp = n.gain * envelopeAt(n, t);
        if (n.trem[1] > 0) amp *= 1 - n.trem[1] * (0.5 - 0.5 * std::cos(kTau * n.trem[0] * t));
        mix[at] += float(x * amp);
    }
}

// A loop is filtered round and round until the filter state settles, so its last sample
// flows into its first exactly as any two neighbouring samples do.
void masterLowpass(std::vector<float>& mix, double cutoff, bool loop) {
    Biquad f;
    f.set(Biquad::Low, cutoff, 0.707);
    // This pass only fills the filter's memory; its output is dropped.
    if (loop)
        for (float x : mix) f.run(x);
    for (float& x : mix) x = float(f.run(x));
}

void echo(std::vector<float>& mix, const std::array<double, 3>& e, bool loop) {
    const std::size_t frames = mix.size();
    const std::size_t delay = std::size_t(std::llround(e[0] * kRate));
    if (delay == 0 || delay >= frames || e[2] == 0) return;
    std::vector<double> line(frames, 0.0);  // line[n] = dry[n - delay] + feedback * line[n - delay]
    const std::vector<float> dry = mix;
    // Enough passes for the feedback to decay to a millionth. Feedback 0.5 with a delay of a
    // quarter loop gives 1 + ceil(19.93 / 4) = 6. Feedback must stay below 1, where the logarithm
    // reaches zero.
    const int passes =
        loop ? 1 + int(std::ceil(std::log(1e-6) / std::log(std::max(e[1], 1e-3)) * delay / frames)) : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (std::size_t i = 0; i < frames; ++i) {
            // Leaves the first stretch silent, so a one-shot never reads round from its end.
            if (!loop && i < delay) continue;
            const std::size_t from = (i + frames - delay) % frames;
            line[i] = dry[from] + e[1] * line[from];
        }
    for (std::size_t i = 0; i < frames; ++i) mix[i] = float(dry[i] + e[2] * line[i]);
}

}  // namespace

std::size_t frameCount(const Sound& sound) { return std::size_t(std::llround(sound.length * kRate)); }

std::vector<float> render(const Sound& sound) {
    std::vector<float> mix(frameCount(sound), 0.0f);
    for (const Note& n : sound.notes) renderNote(n, mix, sound.loop);
    // Echo comes before the low-pass, so the repeats are filtered too.
    if (sound.echo[0] > 0) echo(mix, sound.echo, sound.loop);
    if (sound.lowpass > 0) masterLowpass(mix, sound.lowpass, sound.loop);
    return mix;
}

std::vector<std::int16_t> toPcm(const Sound& sound, std::vector<float> mix) {
    if (!sound.loop) {
        // A fade of 0 gives no steps, so its loop never divides by zero. The fade-out weight is 0
        // at the last sample.
        const std::size_t in = std::size_t(sound.fade[0] * kRate), out = std::size_t(sound.fade[1] * kRate);
        for (std::size_t i = 0; i < in && i < mix.size(); ++i)
            mix[i] *= float(0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(in)));
        for (std::size_t i = 0; i < out && i < mix.size(); ++i)
            mix[mix.size() - 1 - i] *=
                float(0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(out)));
    }
    // Measured after the fades, so the peak is that of the sound as written.
    double peak = 0;
    for (float x : mix) peak = std::max(peak, double(std::abs(x)));
    if (peak < 1e-6) throw RecipeError("sound '" + sound.name + "': renders to silence");
    const double scale = std::pow(10.0, sound.peakDb / 20) / peak * 32767.0;
    std::vector<std::int16_t> pcm(mix.size());
    // The clamp matters when peakDb is above 0, where rounding to 16 bits would otherwise
    // overflow.
    for (std::size_t i = 0; i < mix.size(); ++i)
        pcm[i] = std::int16_t(std::clamp(std::lround(mix[i] * scale), -32767l, 32767l));
    return pcm;
}

}  // namespace soundgen
