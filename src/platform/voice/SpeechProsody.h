#pragma once
#include <optional>

// Maps the speech tags onto each voice's own scale. The menus give the
// speed 50, 100, 150, 200, 250 words per minute and the pitch 50, 70, 90,
// 110, 130 hertz; the middle step ("Normal", 150 and 90) must land on the
// voice's usual rate and pitch and the five steps must stay distinct,
// monotonic and audible. A missing value means the voice's default.
//
// eSpeak NG (rate in words per minute, 80..450, default 175; pitch 0..100,
// default 50). The raw menu numbers would put "Very Slow" below eSpeak's
// minimum and "Normal" off the usual rate, so both scale about the normal
// step:
//   rate  = 175 + 0.9 * (Spd - 150)  ->  85, 130, 175, 220, 265 wpm
//   pitch = 50 + 1.25 * (Pit - 90)   ->   0,  25,  50,  75, 100
// Values beyond the menus follow the same lines, clamped to eSpeak's range.
//
// Speech Dispatcher (rate and pitch -100..100, 0 the voice's default):
//   rate  = Spd - 150                ->  -100, -50, 0, 50, 100
//   pitch = 2.5 * (Pit - 90)         ->  -100, -50, 0, 50, 100
// clamped to -100..100.
namespace SpeechProsody {

constexpr int kNormalRate = 150;
constexpr int kNormalPitch = 90;

constexpr int kEspeakDefaultRate = 175;
constexpr int kEspeakMinRate = 80;
constexpr int kEspeakMaxRate = 450;
constexpr int kEspeakDefaultPitch = 50;

int espeakRate(std::optional<int> wordsPerMinute);
int espeakPitch(std::optional<int> hertz);
int speechdRate(std::optional<int> wordsPerMinute);
int speechdPitch(std::optional<int> hertz);

// Volume in percent (0..100, 100 the voice's full and usual volume):
// eSpeak NG takes 0..200 with 100 as normal, so the percent itself;
// Speech Dispatcher takes -100..100, so 2 * percent - 100. Clamped.
int espeakVolume(std::optional<int> percent);
int speechdVolume(int percent);

} // namespace SpeechProsody
