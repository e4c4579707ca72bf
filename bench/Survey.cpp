// Measures how closely the recursive modes follow the analogue formula over whole families of bands, and
// prints the worst case of each: the figures that the README's accuracy table gives.
//
// Digital is measured on each band's own response, Digital+ on the bank's impulse response; both from 20 Hz
// to 20 kHz. Seeded, so every run prints the same.

#include "dsp/BandMiss.h"
#include "dsp/LinearProgram.h"
#include "dsp/Measuring.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iomanip>
#include <numbers>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kelvanor::test {
namespace {

struct Worst {
    double error = 0.0;
    std::string where;
    BandSettings settings;
    float rate = 0.0f;

    void consider(double e, const BandSettings& band, float bandRate)
    {
        if (!(e <= error)) {
            error = std::isnan(e) ? INFINITY : e;
            settings = band;
            rate = bandRate;
            std::ostringstream text;
            text << std::setprecision(9) << band << " at " << bandRate;
            where = text.str();
        }
    }
};

/// Frames for the band to ring out, with room for a cascade of alike resonant sections: a first guess.
std::size_t ringingOf(const BandSettings& settings, float rate)
{
    const double cycles =
        (8.0 + 8.0 * settings.q) * (settings.isPassFilter() ? sectionCount(settings.order) : 1);
    return std::bit_ceil(static_cast<std::size_t>(cycles * rate / settings.frequency));
}

/// The spectrum of the bank's impulse response, long enough that the last quarter of it is quiet; none if
/// that takes more than `kLongestSpectrum` frames. A deep shelf can ring far longer than its Q suggests.
std::optional<std::vector<Complex>> rungOutSpectrum(EQProcessMode mode, const BandSettings& settings,
                                                    float rate)
{
    static const FftTables tables = makeFftTables(kLongestSpectrum);
    constexpr double kQuiet = 1e-7;
    for (std::size_t length = std::max<std::size_t>(ringingOf(settings, rate), 16384);
         length <= kLongestSpectrum; length *= 2) {
        const Signal response = ReadyBank(mode, {settings}, rate).mono(impulse(length));
        const auto lastQuarter = static_cast<std::ptrdiff_t>(length / 4);
        if (peak({response.end() - lastQuarter, response.end()}) <= kQuiet * peak(response)) {
            std::vector<Complex> bins(response.begin(), response.end());
            fftForward(bins, tables);
            return bins;
        }
    }
    return std::nullopt;
}

struct PlusError {
    double error;
    bool rungOut; ///< False if measured beside the band's sections, as it rings too long to measure whole.
};

/// Digital+ is the band's sections and then the correction. Where the bank rings out in time, its spectrum
/// is measured whole. Otherwise the correction is: as the ratio of the bank's spectrum to that of the
/// sections alone, both cut off alike at the longest length, where the cut mostly cancels; and the sections'
/// own response stands in for theirs.
PlusError digitalPlusError(const BandSettings& settings, float rate)
{
    std::optional<std::vector<Complex>> bins = rungOutSpectrum(kModeDigitalPlus, settings, rate);
    const bool rungOut = bins.has_value();
    const Sections sections = designedSections(settings, rate, true);
    if (!rungOut) {
        const std::vector<Complex> ofSections = sectionsSpectrum(settings, rate, true, kLongestSpectrum);
        bins = ReadyBank(kModeDigitalPlus, {settings}, rate).spectrum(kLongestSpectrum);
        // Deep in a stop band both can be nothing, where nothing is heard.
        for (std::size_t k = 0; k < bins->size(); ++k)
            (*bins)[k] = ofSections[k] == 0.0 ? 0.0 : (*bins)[k] / ofSections[k];
    }
    const double spacing = rate / static_cast<double>(bins->size());
    std::vector<Played> played;
    for (auto k = static_cast<std::size_t>(std::ceil(20.0 / spacing));
         k * spacing <= JudgedRange::highest(rate); ++k) {
        const double hz = static_cast<double>(k) * spacing;
        played.push_back(
            {hz, decibels((*bins)[k]) + (rungOut ? 0.0 : 20.0 * std::log10(gainOf(sections, hz, rate)))});
    }
    return {judgedMiss(settings, played), rungOut};
}

/// The least worst error, in dB from 20 Hz to 20 kHz, that any one section can reach for a shelf, found by
/// bisection: at each bound, whether some |H|^2 = N(cos w) / D(cos w) keeps within it on a dense grid is a
/// linear program. Above 20 kHz the section may be up to 12 dB louder than the formula, as the product
/// allows.
double bestOneSection(const BandSettings& settings, float rate)
{
    struct Point {
        double cos1, cos2, wanted;
        bool heard;
    };
    std::vector<Point> points;
    const auto add = [&](double hz, bool heard) {
        const double w = 2.0 * std::numbers::pi * hz / rate;
        points.push_back({std::cos(w), std::cos(2.0 * w), std::norm(analogueFormula(settings, hz)), heard});
    };
    for (int i = 0; i < 1500; ++i)
        add(20.0 * std::pow(1000.0, i / 1499.0), true);
    for (double hz = 20050.0; hz < 0.5 * rate; hz += 100.0)
        add(hz, false);

    double low = 0.0;
    double high = 6.0;
    for (int step = 0; step < 24; ++step) {
        const double bound = 0.5 * (low + high);
        const double u = std::pow(10.0, bound / 10.0);
        // Unknowns: n0, n1, n2 of N, d1, d2 of D = 1 + d1 cos w + d2 cos 2w, and a margin t to make positive.
        LinearProgram program(6);
        for (const Point& p : points) {
            const double most = p.heard ? u * p.wanted : std::pow(10.0, 1.2) * p.wanted;
            program.addRow(
                std::array{1.0 / most, p.cos1 / most, p.cos2 / most, -p.cos1, -p.cos2, p.heard ? 1.0 : 0.0},
                1.0);
            if (p.heard) {
                const double least = p.wanted / u;
                program.addRow(
                    std::array{-1.0 / least, -p.cos1 / least, -p.cos2 / least, p.cos1, p.cos2, 1.0}, -1.0);
            }
            program.addRow(std::array{-1.0, -p.cos1, -p.cos2, 0.0, 0.0, 0.0}, 0.0);
            program.addRow(std::array{0.0, 0.0, 0.0, -p.cos1, -p.cos2, 0.0}, 1.0 - 1e-6);
        }
        program.addStandingRow(std::array{0.0, 0.0, 0.0, 0.0, 0.0, 1.0}, 1.0);
        for (int j = 0; j < 5; ++j) {
            std::array<double, 6> row{};
            row[j] = 1.0;
            program.addStandingRow(row, 1e4);
            row[j] = -1.0;
            program.addStandingRow(row, 1e4);
        }
        const auto x = program.maximise(std::array{0.0, 0.0, 0.0, 0.0, 0.0, 1.0});
        (x && (*x)[5] > 0.0 ? high : low) = bound;
    }
    return high;
}

struct Family {
    const char* name;
    int digitalCount;
    int digitalPlusCount;
    std::function<std::pair<BandSettings, float>(std::mt19937&, int)> draw;
    /// dB: if more than 0, Digital's worst is also given over the bands whose plain fit misses by no more.
    double plainWithin = 0.0;
};

float uniform(std::mt19937& random, float low, float high)
{
    return low + (high - low) * std::ldexp(static_cast<float>(random()), -32);
}

float logUniform(std::mt19937& random, float low, float high)
{
    return low * std::pow(high / low, uniform(random, 0.0f, 1.0f));
}

constexpr std::array kRates{44100.0f, 48000.0f, 96000.0f, 192000.0f};

/// With a gain of up to `most` dB, or from `least`.
BandSettings shelf(std::mt19937& random, int i, float q, float least = 0.0f, float most = 18.0f)
{
    BandSettings settings = band(i % 2 == 0 ? kEQLowShelf : kEQHighShelf, 0.0f, 0.0f, q);
    // Half of them where shelves are hardest: high, resonant and deep.
    const bool hard = i % 4 >= 2;
    settings.frequency = hard ? logUniform(random, 4000.0f, 20000.0f) : logUniform(random, 20.0f, 20000.0f);
    const float size =
        hard ? uniform(random, std::max(least, most - 6.0f), most) : uniform(random, least, most);
    settings.gain = random() % 2 == 0 ? size : -size;
    settings.shift = uniform(random, -100.0f, 100.0f);
    return settings;
}

} // namespace
} // namespace kelvanor::test

int main()
{
    using namespace kelvanor;
    using namespace kelvanor::test;

    const std::array families{
        Family{"shelves, Q 0.1 to 8", 3000, 300,
               [](std::mt19937& r, int i) {
                   const float q = i % 4 >= 2 ? logUniform(r, 2.0f, 8.0f) : logUniform(r, 0.1f, 8.0f);
                   return std::pair{shelf(r, i, q), kRates[(i / 4) % 4]};
               }},
        Family{"shelves, Q 8 to 50", 1500, 200,
               [](std::mt19937& r, int i) {
                   return std::pair{shelf(r, i, logUniform(r, 8.0f, 50.0f)), kRates[(i / 4) % 4]};
               }},
        Family{"pass filters, up to 17 kHz, resonance up to 20, every slope", 2000, 300,
               [](std::mt19937& r, int i) {
                   // Half of them resonant near the top, where alike sections add up their misses, and some
                   // of those at 17 kHz, where the resonance is yet to ease.
                   const bool hard = i % 2 == 1;
                   const float top = i % 8 == 7 ? 17000.0f : logUniform(r, 8000.0f, 17000.0f);
                   BandSettings settings =
                       band(i % 4 < 2 ? kEQHighPass : kEQLowPass, hard ? top : logUniform(r, 20.0f, 17000.0f),
                            0.0f, hard ? logUniform(r, 5.0f, 20.0f) : logUniform(r, 0.1f, 20.0f),
                            1 + static_cast<int>(r() % kMaxOrder));
                   return std::pair{settings, kRates[(i / 4) % 4]};
               },
               2.0},
        Family{"shelves beyond 18 dB, Q 0.1 to 8", 1500, 200,
               [](std::mt19937& r, int i) {
                   const float q = i % 4 >= 2 ? logUniform(r, 2.0f, 8.0f) : logUniform(r, 0.1f, 8.0f);
                   return std::pair{shelf(r, i, q, 18.0f, 36.0f), kRates[(i / 4) % 4]};
               }},
        Family{
            "shelves beyond 18 dB, Q 8 to 50", 1500, 200,
            [](std::mt19937& r, int i) {
                return std::pair{shelf(r, i, logUniform(r, 8.0f, 50.0f), 18.0f, 36.0f), kRates[(i / 4) % 4]};
            }},
        Family{"bells and notches, to 36 dB, with the gain/Q interaction", 3000, 300,
               [](std::mt19937& r, int i) {
                   // A third of the bells cut or boosted beyond 18 dB, and many near the top.
                   const bool deep = i % 3 == 1;
                   const float hz =
                       i % 2 == 0 ? logUniform(r, 20.0f, 20000.0f) : logUniform(r, 8000.0f, 20000.0f);
                   const float size = deep ? uniform(r, 18.0f, 36.0f) : uniform(r, 0.0f, 36.0f);
                   BandSettings settings =
                       band(i % 3 == 2 ? kEQNotch : kEQBell, hz,
                            i % 3 == 2 ? 0.0f : (r() % 2 == 0 ? size : -size), logUniform(r, 0.1f, 20.0f));
                   settings.musicality = i % 4 == 0 ? uniform(r, 0.0f, 12.0f) : 0.0f;
                   return std::pair{settings, kRates[(i / 3) % 4]};
               }},
        Family{"pass filters above 17 kHz, resonance below 0.707, 44.1 to 96 kHz", 600, 300,
               [](std::mt19937& r, int i) {
                   const BandSettings settings =
                       band(i % 2 == 0 ? kEQHighPass : kEQLowPass, logUniform(r, 17000.0f, 22050.0f), 0.0f,
                            logUniform(r, 0.1f, 0.707f), 1 + static_cast<int>(r() % kMaxOrder));
                   return std::pair{settings, kRates[(i / 2) % 3]};
               }},
    };

    std::printf("%-68s %10s %10s\n", "worst error, dB, 20 Hz to 20 kHz", "Digital", "Digital+");
    for (const Family& family : families) {
        std::mt19937 random(1);
        Worst digital, plus, plainFollows;
        for (int i = 0; i < family.digitalCount; ++i) {
            const auto [settings, rate] = family.draw(random, i);
            const double error = digitalError(settings, rate);
            digital.consider(error, settings, rate);
            if (family.plainWithin > 0.0 && plainFitError(settings, rate) <= family.plainWithin)
                plainFollows.consider(error, settings, rate);
        }
        random.seed(2);
        int ringing = 0;
        for (int i = 0; i < family.digitalPlusCount; ++i) {
            const auto [settings, rate] = family.draw(random, i);
            const PlusError measured = digitalPlusError(settings, rate);
            plus.consider(measured.error, settings, rate);
            ringing += measured.rungOut ? 0 : 1;
        }
        std::printf("%-68s %10.2f %10.2f\n", family.name, digital.error, plus.error);
        if (digital.settings.isShelf()) {
            std::printf("    the best that any one section can do for the worst in Digital: %.2f\n",
                        bestOneSection(digital.settings, digital.rate));
        }
        std::printf("    Digital:  %s (the plain fit of its start: %.2f)\n", digital.where.c_str(),
                    plainFitError(digital.settings, digital.rate));
        if (family.plainWithin > 0.0) {
            std::printf("    where the plain fit misses by %.1f dB or less, Digital: %.2f, %s\n",
                        family.plainWithin, plainFollows.error, plainFollows.where.c_str());
        }
        std::printf("    Digital+: %s (of %d; %d measured beside their sections)\n", plus.where.c_str(),
                    family.digitalPlusCount, ringing);
    }

    // The same families on a grid, whose corners are swept from 20 Hz up, in Digital: where sampling at
    // random can fall between a narrow region of misses.
    Worst sweptShelves, sweptPasses, sweptPassesPlainFollows;
    for (const float rate : kRates) {
        for (int i = 0; i < 40; ++i) {
            const float hz = 20.0f * std::pow(1000.0f, i / 39.0f);
            for (const int type : {kEQLowShelf, kEQHighShelf}) {
                for (const float gain : {-18.0f, -12.0f, 12.0f, 18.0f}) {
                    for (const float q : {0.707f, 1.5f, 3.0f, 5.0f, 8.0f}) {
                        for (const float shift : {-100.0f, -50.0f, 0.0f, 50.0f, 100.0f}) {
                            BandSettings settings = band(type, hz, gain, q);
                            settings.shift = shift;
                            sweptShelves.consider(digitalError(settings, rate), settings, rate);
                        }
                    }
                }
            }
        }
        for (int i = 0; i < 60; ++i) {
            const float hz = 20.0f * std::pow(850.0f, i / 59.0f);
            for (const int type : {kEQHighPass, kEQLowPass}) {
                for (int order = 1; order <= kMaxOrder; ++order) {
                    for (const float q : {0.1f, 0.5f, 0.707f, 2.0f, 5.0f, 10.0f, 20.0f}) {
                        const BandSettings settings = band(type, hz, 0.0f, q, order);
                        const double error = digitalError(settings, rate);
                        sweptPasses.consider(error, settings, rate);
                        if (plainFitError(settings, rate) <= 2.0)
                            sweptPassesPlainFollows.consider(error, settings, rate);
                    }
                }
            }
        }
    }
    std::printf("%-68s %10.2f\n    Digital:  %s\n", "shelves, Q 0.707 to 8, swept", sweptShelves.error,
                sweptShelves.where.c_str());

    // Digital+ on a coarser grid, as its impulse responses take longer to measure.
    Worst sweptPlus, sweptResonantPlus;
    int sweptPlusRinging = 0;
    for (const float rate : kRates) {
        for (int i = 0; i < 24; ++i) {
            const float hz = 20.0f * std::pow(1000.0f, i / 23.0f);
            for (const int type : {kEQLowShelf, kEQHighShelf}) {
                for (const float gain : {-18.0f, 18.0f}) {
                    for (const float q : {0.707f, 3.0f, 8.0f, 20.0f, 50.0f}) {
                        for (const float shift : {-100.0f, 0.0f, 100.0f}) {
                            BandSettings settings = band(type, hz, gain, q);
                            settings.shift = shift;
                            const PlusError measured = digitalPlusError(settings, rate);
                            (q <= 8.0f ? sweptPlus : sweptResonantPlus)
                                .consider(measured.error, settings, rate);
                            sweptPlusRinging += measured.rungOut ? 0 : 1;
                        }
                    }
                }
            }
        }
    }
    std::printf("%-68s %10s %10.2f\n    Digital+: %s\n", "shelves, Q 0.707 to 8, swept", "", sweptPlus.error,
                sweptPlus.where.c_str());
    std::printf("%-68s %10s %10.2f\n    Digital+: %s (%d of all swept measured beside their sections)\n",
                "shelves, Q 20 and 50, swept", "", sweptResonantPlus.error, sweptResonantPlus.where.c_str(),
                sweptPlusRinging);
    std::printf("%-68s %10.2f\n    Digital:  %s (the plain fit of its start: %.2f)\n"
                "    where the plain fit misses by 2.0 dB or less, Digital: %.2f, %s\n",
                "pass filters, up to 17 kHz, resonance up to 20, swept", sweptPasses.error,
                sweptPasses.where.c_str(), plainFitError(sweptPasses.settings, sweptPasses.rate),
                sweptPassesPlainFollows.error, sweptPassesPlainFollows.where.c_str());

    // Everyday bands of every type at a few corners, as the response tests have them.
    Worst everyday, everydayPlus;
    for (const float rate : kRates) {
        for (const float hz : {20.0f, 200.0f, rate / 64.0f, 6000.0f, 16000.0f}) {
            const std::vector<BandSettings> bands = bandsAt(hz);
            for (const BandSettings& settings : bands) {
                everyday.consider(digitalError(settings, rate), settings, rate);
                everydayPlus.consider(digitalPlusError(settings, rate).error, settings, rate);
            }
        }
    }
    std::printf("%-68s %10.2f %10.2f\n    Digital:  %s\n    Digital+: %s\n",
                "everyday bands of every type at 20, 200, rate / 64, 6000 and 16000 Hz", everyday.error,
                everydayPlus.error, everyday.where.c_str(), everydayPlus.where.c_str());

    // The hardest bands named so far, one by one.
    std::printf("\n%-68s %10s %10s %10s\n", "named bands", "Digital", "Digital+", "one best");
    const auto shelfOf = [](int type, float hz, float gain, float q, float shift) {
        BandSettings settings = band(type, hz, gain, q);
        settings.shift = shift;
        return settings;
    };
    for (const auto& [settings, rate] :
         {std::pair{shelfOf(kEQLowShelf, 7161.0f, -18.0f, 6.0f, 0.0f), 44100.0f},
          std::pair{shelfOf(kEQHighShelf, 15964.0f, -18.0f, 4.0f, -100.0f), 44100.0f},
          std::pair{shelfOf(kEQLowShelf, 7161.0f, -18.0f, 4.0f, -100.0f), 48000.0f},
          std::pair{shelfOf(kEQLowShelf, 5850.0f, 18.0f, 8.0f, -92.0f), 44100.0f},
          std::pair{shelfOf(kEQHighShelf, 18213.0f, -17.4f, 7.75f, 7.0f), 44100.0f},
          std::pair{shelfOf(kEQLowShelf, 6910.21f, -18.0f, 8.0f, -50.0f), 44100.0f},
          std::pair{shelfOf(kEQHighShelf, 16753.6f, -18.0f, 8.0f, 50.0f), 44100.0f},
          std::pair{shelfOf(kEQHighShelf, 7365.23f, 18.0f, 8.0f, -100.0f), 48000.0f},
          std::pair{shelfOf(kEQHighShelf, 13561.7f, -18.0f, 8.0f, -50.0f), 44100.0f},
          std::pair{shelfOf(kEQLowShelf, 7161.0f, -18.0f, 50.0f, 0.0f), 44100.0f},
          std::pair{band(kEQHighPass, 15964.0f, 0.0f, 20.0f), 44100.0f},
          std::pair{band(kEQHighPass, 17000.0f, 0.0f, 20.0f, 8), 44100.0f},
          std::pair{shelfOf(kEQHighShelf, 15000.0f, 12.0f, 0.707f, 0.0f), 22050.0f}}) {
        const char* type = settings.type == kEQLowShelf    ? "low shelf"
                           : settings.type == kEQHighShelf ? "high shelf"
                                                           : "high-pass";
        char name[160];
        std::snprintf(name, sizeof name, "%s %g Hz, %g dB, Q %g, shift %g, order %d, %g kHz", type,
                      settings.frequency, settings.gain, settings.q, settings.shift, settings.order,
                      rate / 1000.0);
        const bool low = rate < 44100.0f;
        std::printf("%-68s %10.2f", name, digitalError(settings, rate, low ? 0.45 * rate : 20000.0));
        if (!low)
            std::printf(" %10.2f", digitalPlusError(settings, rate).error);
        if (settings.isShelf() && !low)
            std::printf(" %10.2f", bestOneSection(settings, rate));
        std::printf("\n");
    }

    // A corner above Nyquist, at the rates below 44.1 kHz, up to 0.45 times the rate: at random, and swept
    // across the whole way up to 22.05 kHz for every type, slope and a few widths and gains.
    Worst above;
    std::mt19937 random(3);
    for (int i = 0; i < 600; ++i) {
        const float rate = i % 2 == 0 ? 22050.0f : 32000.0f;
        const int type = std::array{kEQHighShelf, kEQLowShelf, kEQBell, kEQHighPass, kEQLowPass}[i % 5];
        BandSettings settings =
            band(type, logUniform(random, 0.5f * rate, 22050.0f), 0.0f, logUniform(random, 0.3f, 4.0f),
                 1 + static_cast<int>(random() % kMaxOrder));
        if (!settings.isPassFilter()) {
            settings.gain = uniform(random, -18.0f, 18.0f);
            settings.order = 2;
        }
        above.consider(digitalError(settings, rate, 0.45 * rate), settings, rate);
    }
    constexpr int kCorners = 60;
    for (const float rate : {22050.0f, 32000.0f}) {
        for (const int type : {kEQHighShelf, kEQLowShelf, kEQBell, kEQHighPass, kEQLowPass}) {
            const BandSettings kind = band(type, 0.0f);
            for (const int order :
                 kind.isPassFilter() ? std::vector{1, 2, 3, 4, 5, 6, 7, 8} : std::vector{2}) {
                for (const float gain :
                     kind.isPassFilter() ? std::vector{0.0f} : std::vector{-18.0f, -6.0f, 6.0f, 18.0f}) {
                    for (const float q : {0.3f, 0.707f, 1.5f, 2.5f, 4.0f}) {
                        for (int i = 0; i < kCorners; ++i) {
                            const float hz =
                                0.5f * rate * std::pow(22050.0f / (0.5f * rate), i / (kCorners - 1.0f));
                            const BandSettings settings = band(type, hz, gain, q, order);
                            above.consider(digitalError(settings, rate, 0.45 * rate), settings, rate);
                        }
                    }
                }
            }
        }
    }
    std::printf("%-68s %10.2f\n    Digital:  %s\n",
                "corner above Nyquist at 22.05 and 32 kHz, to 0.45 x rate", above.error, above.where.c_str());

    // Shelves to 36 dB with the corner near or above Nyquist, at the rates up to 48 kHz, where no one section
    // reaches far: beside the worst, how far the plain fit of its start misses.
    Worst nearNyquist;
    for (const float rate : {8000.0f, 16000.0f, 22050.0f, 32000.0f, 44100.0f, 48000.0f}) {
        const double highest = JudgedRange::highest(rate);
        for (const float hz : {std::min(0.45f * rate, 20000.0f), std::min(0.5f * rate, 22050.0f), 22050.0f}) {
            for (const int type : {kEQLowShelf, kEQHighShelf}) {
                for (const float gain : {-36.0f, -18.0f, 18.0f, 36.0f}) {
                    for (const float q : {0.707f, 4.0f, 12.0f, 50.0f}) {
                        for (const float shift : {-100.0f, 0.0f, 100.0f}) {
                            BandSettings settings = band(type, hz, gain, q);
                            settings.shift = shift;
                            nearNyquist.consider(digitalError(settings, rate, highest), settings, rate);
                        }
                    }
                }
            }
        }
    }
    std::printf(
        "%-68s %10.2f\n    Digital:  %s (the plain fit of its start: %.2f)\n",
        "shelves to 36 dB near or above Nyquist at 8 to 48 kHz, swept", nearNyquist.error,
        nearNyquist.where.c_str(),
        plainFitError(nearNyquist.settings, nearNyquist.rate, JudgedRange::highest(nearNyquist.rate)));

    // Digital+ against Digital, bin by bin, and every design against the plain fit of its start, over bands
    // drawn from the whole of every range at every rate.
    Worst plusBeyond;
    Worst beyondPlain;
    beyondPlain.error = -INFINITY;
    int betterThanPlain = 0;
    constexpr int kPlusDrawn = 1500;
    constexpr int kPlainDrawn = 20000;
    random.seed(4);
    for (int i = 0; i < kPlainDrawn; ++i) {
        const auto [settings, rate] = anyBand(random, i);
        const double highest = JudgedRange::highest(rate);
        const double design = digitalError(settings, rate, highest);
        const double plain = plainFitError(settings, rate, highest);
        beyondPlain.consider(design - plain, settings, rate);
        betterThanPlain += plain - design > 0.1 ? 1 : 0;
        if (i < kPlusDrawn)
            plusBeyond.consider(digitalPlusBeyondDigital(settings, rate, highest), settings, rate);
    }
    std::printf("\n%-68s %10.2f\n    %s\n",
                "Digital+ further than Digital anywhere the formula is above -30 dB, dB", plusBeyond.error,
                plusBeyond.where.c_str());
    std::printf("%-68s %10.2f\n    %s\n    better by more than 0.1 dB: %d of %d\n",
                "Digital further than the plain fit of its start, dB", beyondPlain.error,
                beyondPlain.where.c_str(), betterThanPlain, kPlainDrawn);

    // While a resonant shelf is bypassed or moves by a 24th of an octave, by how much a tone swells over its
    // settled levels. Digital+ may run other sections than Digital, whose product with the fading correction
    // strays midway.
    Worst swellDigital, swellPlus, swellAdded;
    for (int i = 0; i < 10; ++i) {
        const float hz = 4000.0f * std::pow(5.5f, i / 9.0f);
        for (const int type : {kEQLowShelf, kEQHighShelf}) {
            for (const float gain : {-18.0f, 18.0f}) {
                for (const float q : {8.0f, 20.0f, 50.0f}) {
                    for (const float shift : {-100.0f, 0.0f, 100.0f}) {
                        BandSettings settings = band(type, hz, gain, q);
                        settings.shift = shift;
                        BandSettings moved = settings;
                        moved.frequency *= std::pow(2.0f, 1.0f / 24.0f);
                        for (const bool bypass : {true, false}) {
                            for (int k = 0; k < 24; ++k) {
                                const double w = 0.2 + 2.8 * k / 23.0;
                                const auto swell = [&](EQProcessMode mode) {
                                    ReadyBank bank(mode, {settings}, 44100.0f);
                                    return swellOf(
                                        bank,
                                        [&] {
                                            if (bypass)
                                                bank.setBypass(1, 0, EQBank::kAllChannels);
                                            else
                                                bank.setSettings(moved, 0, EQBank::kAllChannels);
                                            bank.setMode(mode);
                                        },
                                        w);
                                };
                                const double digital = swell(kModeDigital);
                                const double plus = swell(kModeDigitalPlus);
                                swellDigital.consider(digital, settings, 44100.0f);
                                swellPlus.consider(plus, settings, 44100.0f);
                                swellAdded.consider(plus - digital, settings, 44100.0f);
                            }
                        }
                    }
                }
            }
        }
    }
    std::printf("\n%-68s %10s %10s\n", "a tone's swell while a resonant shelf moves, dB", "Digital",
                "Digital+");
    std::printf("%-68s %10.2f %10.2f\n    Digital:  %s\n    Digital+: %s\n",
                "shelves from 4 to 22 kHz at 44.1 kHz, Q 8 to 50, bypassed or moved", swellDigital.error,
                swellPlus.error, swellDigital.where.c_str(), swellPlus.where.c_str());
    std::printf("%-68s %10s %10.2f\n    Digital+: %s\n",
                "the most that Digital+ adds to Digital's, for one band", "", swellAdded.error,
                swellAdded.where.c_str());
    return 0;
}
