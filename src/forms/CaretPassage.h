#pragma once
#include "platform/web/DocumentSnapshot.h"

#include <QString>

// What the caret passed over in a text field since the last released key:
// the characters between the remembered position and the new one. Typing a
// character gives that character, a move by a word gives the word. The
// remembered position starts at 0 and lives as long as its owner.
class CaretPassage {
public:
    // The new position: the length of the selected text when there is a
    // selection, the caret's offset otherwise; clamped to the value.
    static int position(const QString& value, const ElementEvent& event);

    // Moves to the event's position and gives what lies between the old
    // and the new one (empty when they are equal).
    QString step(const QString& value, const ElementEvent& event);

private:
    int m_remembered = 0;
};
