// The stored settings values: indexes, placements and ratios as whatever
// text a settings file holds, and the window placement made of them.
#include "FuzzCheck.h"
#include "platform/SettingsValues.h"
#include "shell/WindowPlacement.h"

#include <QString>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    const auto index = SettingsValues::parseInt16(text);
    FUZZ_CHECK(index.value.has_value() != !index.error.isEmpty());

    const auto single = SettingsValues::parseSingle(text);
    FUZZ_CHECK(single.value.has_value() != !single.error.isEmpty());
    if (single)
        FUZZ_CHECK(std::isfinite(*single.value));

    const double ratio = SettingsValues::leadingNumber(text);
    FUZZ_CHECK(std::isfinite(ratio));
    // A value written back reads as itself, to seven digits.
    const QString written = SettingsValues::singleText(ratio);
    const auto reread = SettingsValues::parseSingle(written);
    if (std::fabs(ratio) <= FLT_MAX) {
        FUZZ_CHECK(reread.value.has_value());
        FUZZ_CHECK(std::fabs(*reread.value - float(ratio)) <= std::fabs(float(ratio)) * 1e-6f + 1e-30f);
    }

    // Four numbers from the text make a placement; it always fits the screens.
    const QStringList parts = text.split(u',');
    if (parts.size() == 4) {
        double v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = SettingsValues::leadingNumber(parts.at(i)) / 15.0;
        const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, -200, 1280, 1024)};
        const QRect frame = WindowPlacement::fitToScreens(QRectF(v[0], v[1], v[2], v[3]), screens);
        bool onAScreen = false;
        for (const QRect& s : screens)
            onAScreen |= s.contains(frame);
        FUZZ_CHECK(onAScreen);
    }
    return 0;
}
