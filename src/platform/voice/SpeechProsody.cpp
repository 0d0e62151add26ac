/*
 * Turns optional tag values into whole numbers on each engine's scale. The rate and pitch
 * functions pass their distance from the normal step to one shared linear formula, while the
 * volume functions clamp the percent themselves.
 */
#include "platform/voice/SpeechProsody.h"

#include <algorithm>
#include <cmath>

namespace SpeechProsody {

namespace {
int scaled(int base, double factor, long long offset, int lo, int hi)
{
    // Clamping comes before rounding, so an extreme value cannot overflow the int. An eSpeak rate
    // of 20 gives 175 - 117 = 58, raised to 80.
    const double v = base + factor * static_cast<double>(offset);
    return static_cast<int>(std::lround(std::clamp(v, double(lo), double(hi))));
}
} // namespace

int espeakRate(std::optional<int> wpm)
{
    if (!wpm)
        return kEspeakDefaultRate;
    return scaled(kEspeakDefaultRate, 0.9, static_cast<long long>(*wpm) - kNormalRate, kEspeakMinRate, kEspeakMaxRate);
}

int espeakPitch(std::optional<int> hz)
{
    if (!hz)
        return kEspeakDefaultPitch;
    return scaled(kEspeakDefaultPitch, 1.25, static_cast<long long>(*hz) - kNormalPitch, 0, 100);
}

int speechdRate(std::optional<int> wpm)
{
    if (!wpm)
        return 0;
    // Widened before subtracting, as the smallest int minus 150 would overflow.
    return scaled(0, 1.0, static_cast<long long>(*wpm) - kNormalRate, -100, 100);
}

int speechdPitch(std::optional<int> hz)
{
    if (!hz)
        return 0;
    return scaled(0, 2.5, static_cast<long long>(*hz) - kNormalPitch, -100, 100);
}

int espeakVolume(std::optional<int> percent)
{
    return percent ? std::clamp(*percent, 0, 100) : 100;
}

int speechdVolume(int percent)
{
    return 2 * std::clamp(percent, 0, 100) - 100;
}

} // namespace SpeechProsody
