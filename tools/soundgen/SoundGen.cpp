// The game's sound effects, synthesised: a stone set on a wooden board, a capture (stones
// taken off and dropped into the lid), a soft pass, a UI click and a refused move.
//
//   soundgen <folder>     writes Place.wav, Capture.wav, Skip.wav, Click.wav, Refused.wav
//
// Every sound is a sum of damped sine partials (the resonances of stone and wood) and short
// band-passed noise bursts (the contact), high-passed to remove any DC offset, with a raised-
// cosine fade at both ends so it starts and ends at zero, and normalised to a fixed peak below
// full scale. The noise comes from a seeded generator: the output is the same on every run.
// 44.1 kHz, mono, 16-bit PCM.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 44100;
constexpr double Pi = 3.14159265358979323846;

using Signal = std::vector<double>;

Signal Silence(double seconds) { return Signal(std::size_t(std::lround(seconds * Rate)), 0.0); }

// Deterministic white noise in [-1, 1].
struct Noise {
    std::uint32_t state;
    explicit Noise(std::uint32_t seed) : state(seed) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return double(state) / 2147483647.5 - 1.0;
    }
};

// A band-pass biquad (constant peak gain), the usual cookbook form.
struct BandPass {
    double b0, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    BandPass(double hz, double q) {
        const double w = 2 * Pi * hz / Rate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    double Step(double x) {
        const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Adds a partial: amplitude `amp`, decaying by e every `tau` seconds, from `start` seconds, with
// its frequency gliding by `glide` (ratio per second, 1: none).
void AddPartial(Signal& s, double start, double hz, double tau, double amp, double glide = 1.0) {
    double phase = 0;
    for (std::size_t i = std::size_t(start * Rate); i < s.size(); ++i) {
        const double t = double(i) / Rate - start;
        const double env = amp * std::exp(-t / tau);
        if (env < 1e-6) break;
        phase += 2 * Pi * hz * std::pow(glide, t) / Rate;
        s[i] += env * std::sin(phase);
    }
}

// Adds a burst of band-passed noise: the contact of two hard bodies.
void AddBurst(Signal& s, double start, double hz, double q, double tau, double amp, std::uint32_t seed) {
    Noise n(seed);
    BandPass f(hz, q);
    for (std::size_t i = std::size_t(start * Rate); i < s.size(); ++i) {
        const double t = double(i) / Rate - start;
        const double env = amp * std::exp(-t / tau);
        s[i] += env * f.Step(n.Next()) * 4.0;
        if (env < 1e-6) break;
    }
}

// One stone meeting wood: the stone's high ring, the contact noise and the wood's body.
void AddClack(Signal& s, double start, double amp, double stonePitch, double woodPitch, std::uint32_t seed) {
    AddBurst(s, start, 3600 * stonePitch, 1.1, 0.0025, 0.55 * amp, seed);
    AddPartial(s, start, 2150 * stonePitch, 0.016, 0.50 * amp);
    AddPartial(s, start, 3380 * stonePitch, 0.011, 0.32 * amp);
    AddPartial(s, start, 5230 * stonePitch, 0.006, 0.20 * amp);
    AddPartial(s, start, 185 * woodPitch, 0.070, 0.42 * amp);
    AddPartial(s, start, 405 * woodPitch, 0.050, 0.46 * amp);
    AddPartial(s, start, 770 * woodPitch, 0.030, 0.34 * amp);
    AddPartial(s, start, 1240 * woodPitch, 0.018, 0.20 * amp);
    AddBurst(s, start, 620 * woodPitch, 2.0, 0.020, 0.35 * amp, seed * 7u + 1u);
}

// High-pass (one pole, 25 Hz): no DC offset, so the sound ends where it began.
void RemoveDc(Signal& s) {
    const double r = std::exp(-2 * Pi * 25.0 / Rate);
    double x1 = 0, y1 = 0;
    for (double& v : s) {
        const double y = v - x1 + r * y1;
        x1 = v;
        y1 = y;
        v = y;
    }
}

// Raised-cosine fades at both ends, then the peak scaled to `peak` (of full scale).
void Finish(Signal& s, double fadeIn, double fadeOut, double peak) {
    RemoveDc(s);
    const std::size_t in = std::size_t(fadeIn * Rate), out = std::size_t(fadeOut * Rate);
    for (std::size_t i = 0; i < in && i < s.size(); ++i) s[i] *= 0.5 - 0.5 * std::cos(Pi * double(i) / double(in));
    for (std::size_t i = 0; i < out && i < s.size(); ++i)
        s[s.size() - 1 - i] *= 0.5 - 0.5 * std::cos(Pi * double(i) / double(out));
    double top = 0;
    for (double v : s) top = std::max(top, std::abs(v));
    if (top > 0)
        for (double& v : s) v *= peak / top;
}

Signal Place() {
    Signal s = Silence(0.24);
    AddClack(s, 0.0005, 1.0, 1.0, 1.0, 11u);
    Finish(s, 0.0005, 0.03, 0.71); // -3 dBFS
    return s;
}

Signal Capture() {
    // Stones lifted and dropped into the lid one after another: smaller, brighter, lighter wood.
    Signal s = Silence(0.46);
    AddClack(s, 0.0005, 1.0, 1.08, 1.55, 23u);
    AddClack(s, 0.072, 0.75, 1.18, 1.6, 29u);
    AddClack(s, 0.118, 0.45, 1.02, 1.5, 31u);
    AddClack(s, 0.19, 0.6, 1.26, 1.65, 37u);
    AddBurst(s, 0.2, 5200, 0.8, 0.05, 0.05, 41u); // the stones settling
    Finish(s, 0.0005, 0.06, 0.71);
    return s;
}

Signal Skip() {
    // A soft, low knock on the board's edge with a falling tone: unobtrusive.
    Signal s = Silence(0.32);
    AddPartial(s, 0.0, 330, 0.085, 0.8, 0.7);
    AddPartial(s, 0.0, 495, 0.060, 0.35, 0.7);
    AddPartial(s, 0.0, 990, 0.020, 0.10);
    AddBurst(s, 0.0, 900, 1.5, 0.008, 0.08, 53u);
    Finish(s, 0.012, 0.08, 0.22); // about -13 dBFS
    return s;
}

Signal Click() {
    Signal s = Silence(0.05);
    AddBurst(s, 0.0003, 4600, 1.4, 0.0015, 1.0, 61u);
    AddPartial(s, 0.0003, 2650, 0.005, 0.6);
    AddPartial(s, 0.0003, 1330, 0.007, 0.25);
    Finish(s, 0.0003, 0.015, 0.5); // -6 dBFS
    return s;
}

Signal Refused() {
    // Two short, dull, falling knocks: "not here".
    Signal s = Silence(0.2);
    for (auto [at, hz] : {std::pair{0.0, 220.0}, std::pair{0.085, 175.0}}) {
        AddPartial(s, at, hz, 0.035, 0.8);
        AddPartial(s, at, hz * 3, 0.018, 0.25);
        AddPartial(s, at, hz * 5, 0.010, 0.10);
        AddBurst(s, at, 700, 1.2, 0.004, 0.10, std::uint32_t(hz));
    }
    Finish(s, 0.003, 0.03, 0.3); // about -10 dBFS
    return s;
}

bool WriteWav(const std::string& file, const Signal& s) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = std::uint32_t(s.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(Rate);
    u32(Rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (double v : s) u16(std::uint16_t(std::int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0))));
    return bool(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::pair<const char*, Signal> sounds[] = {
        {"Place", Place()}, {"Capture", Capture()}, {"Skip", Skip()}, {"Click", Click()}, {"Refused", Refused()}};
    for (const auto& [name, s] : sounds) {
        const std::string file = folder + "/" + name + ".wav";
        if (!WriteWav(file, s)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.c_str());
            return 1;
        }
        double peak = 0, sum = 0, sq = 0;
        for (double v : s) {
            peak = std::max(peak, std::abs(v));
            sum += v;
            sq += v * v;
        }
        std::printf("%-8s %.3f s  peak %.1f dBFS  rms %.1f dBFS  mean %+.5f  first %+.5f  last %+.5f\n", name,
                    double(s.size()) / Rate, 20 * std::log10(peak), 10 * std::log10(sq / double(s.size())),
                    sum / double(s.size()), s.front(), s.back());
    }
    return 0;
}
