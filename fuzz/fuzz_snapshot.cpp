// The page's snapshot, as the page scripts hand it over: any bytes, alone
// or with a body text read apart. A snapshot is valid only for a JSON
// object, and every element the page gave is cut to its bounds and placed
// inside the body text.
#include "FuzzCheck.h"
#include "platform/web/SnapshotJson.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace {
void checkDocument(const DocumentSnapshot& d, int depth)
{
    FUZZ_CHECK(depth <= 9);
    FUZZ_CHECK(d.title.size() <= SnapshotJson::kMaxLongText);
    FUZZ_CHECK(d.location.size() <= SnapshotJson::kMaxLongText);
    for (const ElementInfo& link : d.links)
        FUZZ_CHECK(link.innerText.size() <= SnapshotJson::kMaxLongText);
    for (const PageElement& e : d.elements)
        FUZZ_CHECK(e.position >= 0 && e.position <= d.bodyText.size());
    for (const FrameInfo& f : d.frames) {
        if (f.document)
            checkDocument(*f.document, depth + 1);
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte chooses the overload; with a body text, the input's
    // tail after the first NUL is that text.
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    DocumentSnapshot d;
    if (data[0] & 1) {
        const qsizetype nul = bytes.indexOf('\0');
        const QByteArray json = nul < 0 ? bytes : bytes.left(nul);
        const QString body = nul < 0 ? QString() : QString::fromUtf8(bytes.mid(nul + 1));
        d = SnapshotJson::parseSnapshot(json, body);
        if (d.valid)
            FUZZ_CHECK(d.bodyText == body);
    } else {
        d = SnapshotJson::parseSnapshot(bytes);
    }
    if (!d.valid)
        return 0;
    checkDocument(d, 0);
    return 0;
}
