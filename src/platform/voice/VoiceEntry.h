#pragma once
#include <QList>
#include <QString>

// One voice a backend offers: the name it is chosen by and its language.
struct VoiceEntry {
    QString name;
    QString language;
    bool operator==(const VoiceEntry&) const = default;
};
using VoiceList = QList<VoiceEntry>;
