#include "forms/CaretPassage.h"

#include <algorithm>
#include <cstdlib>

int CaretPassage::position(const QString& value, const ElementEvent& event)
{
    const int n = int(value.size());
    int p;
    if (!event.selectedText.isEmpty())
        p = int(event.selectedText.size());
    else if (event.selectionEnd > event.selectionStart)
        p = event.selectionEnd - event.selectionStart;   // the field's own selection
    else
        p = event.selectionStart;
    return std::clamp(p, 0, n);
}

QString CaretPassage::step(const QString& value, const ElementEvent& event)
{
    const int p = position(value, event);
    const int q = m_remembered;
    m_remembered = p;
    // A remembered position past the end (text deleted) gives what is left.
    return value.mid(std::min(p, q), std::abs(p - q));
}
