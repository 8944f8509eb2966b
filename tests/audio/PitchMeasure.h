// Reading a WAV file and measuring the pitch of a steady tone in it.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct Wave {
    int sampleRate = 0;
    int channels = 0;
    std::vector<double> mono;  // the channels summed
};

// A PCM WAV file of 16-bit samples; empty on anything else.
inline Wave ReadWave(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), {});
    Wave w;
    auto u16 = [&](std::size_t p) {
        return static_cast<unsigned>(static_cast<unsigned char>(b[p])) |
               static_cast<unsigned>(static_cast<unsigned char>(b[p + 1])) << 8;
    };
    auto u32 = [&](std::size_t p) { return u16(p) | u16(p + 2) << 16; };
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return w;
    int bits = 0;
    for (std::size_t p = 12; p + 8 <= b.size();) {
        const std::string id = b.substr(p, 4);
        const std::size_t size = u32(p + 4);
        const std::size_t body = p + 8;
        if (id == "fmt " && body + 16 <= b.size()) {
            w.channels = static_cast<int>(u16(body + 2));
            w.sampleRate = static_cast<int>(u32(body + 4));
            bits = static_cast<int>(u16(body + 14));
        } else if (id == "data" && bits == 16 && w.channels > 0) {
            const std::size_t frames =
                std::min(size, b.size() - body) / (2u * static_cast<unsigned>(w.channels));
            w.mono.resize(frames);
            for (std::size_t f = 0; f < frames; ++f)
                for (int c = 0; c < w.channels; ++c) {
                    auto s = static_cast<std::int16_t>(
                        u16(body + 2 * (f * static_cast<unsigned>(w.channels) +
                                        static_cast<unsigned>(c))));
                    w.mono[f] += s;
                }
        }
        p = body + size + (size & 1);
    }
    return w;
}

// Normalised autocorrelation of x[from, to) at lag tau.
inline double Correlation(const std::vector<double>& x, std::size_t from, std::size_t to,
                          std::size_t tau) {
    double xy = 0, xx = 0, yy = 0;
    for (std::size_t n = from; n + tau < to; ++n) {
        xy += x[n] * x[n + tau];
        xx += x[n] * x[n];
        yy += x[n + tau] * x[n + tau];
    }
    return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
}

// The lag of the correlation peak in [lo, hi], refined by a parabola through
// the three best lags.
inline double PeakLag(const std::vector<double>& x, std::size_t from, std::size_t to,
                      std::size_t lo, std::size_t hi) {
    std::size_t best = lo;
    double bestValue = -2;
    std::vector<double> r(hi - lo + 3);
    for (std::size_t tau = lo - 1; tau <= hi + 1; ++tau) {
        r[tau - lo + 1] = Correlation(x, from, to, tau);
        if (tau >= lo && tau <= hi && r[tau - lo + 1] > bestValue) {
            bestValue = r[tau - lo + 1];
            best = tau;
        }
    }
    const double a = r[best - lo], b = r[best - lo + 1], c = r[best - lo + 2];
    const double denominator = a - 2 * b + c;
    return static_cast<double>(best) + (denominator != 0 ? 0.5 * (a - c) / denominator : 0);
}

// The fundamental frequency of the tone in seconds [start, end) of the wave,
// looked for within 6 % of `near`: first from one period, then precisely from
// the peak about half a second of periods away.
inline double MeasurePitch(const Wave& w, double start, double end, double near) {
    const auto from = static_cast<std::size_t>(start * w.sampleRate);
    const auto to = static_cast<std::size_t>(end * w.sampleRate);
    const double period = w.sampleRate / near;
    const double coarse = PeakLag(w.mono, from, to, static_cast<std::size_t>(period * 0.94),
                                  static_cast<std::size_t>(period * 1.06) + 1);
    const double periods = std::round(0.5 * w.sampleRate / coarse);
    const double expected = periods * coarse;
    const double fine = PeakLag(w.mono, from, to, static_cast<std::size_t>(expected - coarse / 3),
                                static_cast<std::size_t>(expected + coarse / 3));
    return w.sampleRate * periods / fine;
}

inline double Cents(double f, double reference) {
    return 1200.0 * std::log2(f / reference);
}
