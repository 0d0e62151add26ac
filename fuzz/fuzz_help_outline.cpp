// The help outline file: any bytes. Every topic must be placeable in a tree
// exactly as the reader says.
#include "FuzzCheck.h"
#include "sidebar/structure/HelpOutlineText.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const HelpOutlineText::Parsed parsed = HelpOutlineText::parse(bytes);
    FUZZ_CHECK(parsed.topics.size() <= HelpOutlineText::kMaxTopics);
    for (qsizetype i = 0; i < parsed.topics.size(); ++i) {
        const HelpOutlineText::Topic& t = parsed.topics.at(i);
        FUZZ_CHECK(t.level >= 0 && t.level <= 4);
        FUZZ_CHECK(t.text.size() <= HelpOutlineText::kMaxTopicLength);
        // Parents and siblings come before, and a sibling shares the parent.
        FUZZ_CHECK(t.parent >= -1 && t.parent < i);
        FUZZ_CHECK(t.after >= -1 && t.after < i);
        if (t.level == 0)
            FUZZ_CHECK(t.parent == -1 && t.after == -1);
        if (t.parent >= 0)
            FUZZ_CHECK(parsed.topics.at(t.parent).level < t.level);
        if (t.after >= 0)
            FUZZ_CHECK(parsed.topics.at(t.after).parent == t.parent);
    }
    return 0;
}
