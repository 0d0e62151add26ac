// Internet shortcut files: any bytes, and the section and key names taken
// from the input too.
#include "FuzzCheck.h"
#include "sidebar/InternetShortcut.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString address = InternetShortcut::valueIn(bytes, QStringLiteral("InternetShortcut"),
                                                      QStringLiteral("URL"));
    // The value is one line's: never longer than the file, never a line break.
    FUZZ_CHECK(address.size() <= bytes.size());
    FUZZ_CHECK(!address.contains(u'\n'));

    // The first line names the section and key to look for.
    const qsizetype eol = bytes.indexOf('\n');
    if (eol > 0) {
        const QList<QByteArray> names = bytes.left(eol).split('=');
        if (names.size() == 2) {
            const QString value = InternetShortcut::valueIn(bytes.mid(eol + 1), QString::fromUtf8(names.at(0)),
                                                            QString::fromUtf8(names.at(1)));
            FUZZ_CHECK(value.size() <= bytes.size());
        }
    }
    return 0;
}
