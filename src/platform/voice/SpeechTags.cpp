/*
 * Converts an utterance to tagged text and back, and prepares text for a speech engine. Parsing
 * walks a position over the leading tags, and whatever follows the last accepted tag becomes the
 * text.
 */
#include "platform/voice/SpeechTags.h"

namespace {

// Reads one tag "\<name>=<value>\" at pos; on success stores the value
// (empty: nullopt) and moves pos past the closing backslash.
bool readTag(const QString& s, qsizetype& pos, const QString& name, std::optional<int>& value)
{
    const QString opening = QLatin1Char('\\') + name + QLatin1Char('=');
    // Only the slice at pos is compared, without regard to case, so "\spd=" counts too. On every
    // failure pos and value keep what they had, and a malformed tag such as "\Pit=abc\" stays in
    // the text.
    if (!s.mid(pos, opening.size()).startsWith(opening, Qt::CaseInsensitive))
        return false;
    const qsizetype start = pos + opening.size();
    const qsizetype close = s.indexOf(QLatin1Char('\\'), start);
    if (close < 0)
        return false;
    const QString digits = s.mid(start, close - start);
    if (digits.isEmpty()) {
        value.reset();
    } else {
        bool ok = false;
        const int n = digits.toInt(&ok);
        if (!ok)
            return false;
        value = n;
    }
    pos = close + 1;
    return true;
}

} // namespace

QString composeSpeechTags(const Utterance& utterance)
{
    auto number = [](std::optional<int> v) { return v ? QString::number(*v) : QString(); };
    return QStringLiteral("\\Pit=") + number(utterance.pitch) + QStringLiteral("\\\\Spd=")
           + number(utterance.rate) + QStringLiteral("\\") + utterance.text;
}

Utterance parseSpeechTags(const QString& tagged)
{
    Utterance utterance;
    qsizetype pos = 0;
    // Each accepted tag moves pos forward, so the loop ends. A repeated tag replaces the earlier
    // value.
    for (;;) {
        if (readTag(tagged, pos, QStringLiteral("Pit"), utterance.pitch))
            continue;
        if (readTag(tagged, pos, QStringLiteral("Spd"), utterance.rate))
            continue;
        break;
    }
    utterance.text = tagged.mid(pos);
    return utterance;
}

QString plainSpeechText(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        // Covers 0x00 to 0x1f and 0x7f to 0x9f. Replacing one for one keeps the length and the
        // word breaks.
        const bool control = u < 0x20 || (u >= 0x7f && u < 0xa0);
        if (control && u != u'\t' && u != u'\n' && u != u'\r')
            c = QLatin1Char(' ');
    }
    return out;
}
