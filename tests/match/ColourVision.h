/*
 * Turns an sRGB colour into the one seen with a given type of vision, and measures how far apart
 * two colours look. A colour can run from FromRgba through Simulate to ToLab, and two Lab results
 * go to DeltaE2000. Simulate and ToLab both take encoded sRGB and linearise it themselves, so
 * linear values must not be passed in. Rgb and Lab are the same array type, so the compiler does
 * not catch a mix-up.
 */
#pragma once
// Colour vision deficiency simulation and colour difference, for checking the player colours.
//
// Simulation: Machado, Oliveira and Fernandes, "A Physiologically-based Model for Simulation of
// Color Vision Deficiency", IEEE TVCG 15(6), 2009: the matrices for severity 1.0 (protanopia,
// deuteranopia, tritanopia) from the paper's table, applied to linear sRGB. scripts/colour-vision.py
// uses the same matrices on screenshots.
// Difference: CIEDE2000 (Sharma, Wu and Dalal, "The CIEDE2000 Color-Difference Formula:
// Implementation Notes...", 2005) between CIELAB colours of sRGB under D65.

#include "engine/core/Rgba.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace colour_vision {

using Matrix = std::array<std::array<double, 3>, 3>;

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

// Each row gives one output channel and sums to 1 within rounding, so greys stay grey. The
// references point to function statics and stay valid after the call.
inline const Matrix& MachadoMatrix(Vision v) {
    static const Matrix protan{{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
    static const Matrix deutan{{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
    static const Matrix tritan{{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
    static const Matrix identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    switch (v) {
    case Vision::Protanopia: return protan;
    case Vision::Deuteranopia: return deutan;
    case Vision::Tritanopia: return tritan;
    default: return identity;
    }
}

using Rgb = std::array<double, 3>; // sRGB, 0..1

inline double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
inline double ToEncoded(double c) {
    // The matrices can leave the 0..1 range: linear green (0, 1, 0) under Protanopia gives red
    // 1.052583, and linear blue gives red -0.204868.
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

inline Rgb Simulate(const Rgb& c, Vision v) {
    const Matrix& m = MachadoMatrix(v);
    const Rgb l{ToLinear(c[0]), ToLinear(c[1]), ToLinear(c[2])};
    Rgb out{};
    for (int i = 0; i < 3; ++i) out[i] = ToEncoded(m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2]);
    return out;
}

using Lab = std::array<double, 3>;

inline Lab ToLab(const Rgb& c) {
    const double r = ToLinear(c[0]), g = ToLinear(c[1]), b = ToLinear(c[2]);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // The two branches meet at t = 216/24389: the cube root gives 6/29 and the line gives (8 + 16)
    // / 116, the same. For black, t = 0 gives 16/116, so L comes out 0.
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

inline double DeltaE2000(const Lab& p, const Lab& q) {
    constexpr double pi = std::numbers::pi;
    auto deg = [](double r) { return r * 180 / pi; };
    auto rad = [](double d) { return d * pi / 180; };
    const double c1 = std::hypot(p[1], p[2]), c2 = std::hypot(q[1], q[2]);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    // g stretches the a axis for dull colours: 0.5 at zero chroma, falling towards 0 as chroma
    // grows. The 25^7 term keeps the denominator above zero for two greys.
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p[1], a2 = (1 + g) * q[1];
    const double c1p = std::hypot(a1, p[2]), c2p = std::hypot(a2, q[2]);
    auto hue = [&](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p[2], a1), h2 = hue(q[2], a2);
    const double dL = q[0] - p[0], dC = c2p - c1p;
    double dh = 0;
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        // Takes the short way round the hue circle: from 350 to 10 the raw -340 becomes 20.
        if (dh > 180) dh -= 360;
        else if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(rad(dh / 2));
    const double lMean = (p[0] + q[0]) / 2, cpMean = (c1p + c2p) / 2;
    double hMean = h1 + h2;
    if (c1p * c2p != 0) {
        // The mean hue follows the same short arc: 300 and 20 give (320 + 360) / 2 = 340, not 160.
        // When one colour is grey its hue is 0, so the plain sum above is the other one's hue.
        if (std::abs(h1 - h2) <= 180) hMean = (h1 + h2) / 2;
        else hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(rad(hMean - 30)) + 0.24 * std::cos(rad(2 * hMean)) +
                     0.32 * std::cos(rad(3 * hMean + 6)) - 0.20 * std::cos(rad(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cp7 = std::pow(cpMean, 7);
    const double rc = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cpMean, sh = 1 + 0.015 * cpMean * t;
    const double rt = -std::sin(rad(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

inline Rgb FromRgba(engine::Rgba c) { return {c.r, c.g, c.b}; }

} // namespace colour_vision
