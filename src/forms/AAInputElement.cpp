/*
 * Composes what is spoken for an input element on focus and after a released key. Both handlers
 * first complete the event through currentState; focus then builds a phrase by input type, while a
 * key release asks the caret tracker for the characters passed over.
 */
#include "forms/AAInputElement.h"

#include <QStringList>

namespace {
const QString kSeparator = QStringLiteral(", ");
}

void AAInputElement::Initialize(const ElementInfo& oAAInput, AAFormCollection* oOCallBack)
{
    attach(oAAInput, oOCallBack);
}

QString AAInputElement::focusPhrase(const ElementInfo& input)
{
    const QString& T = input.type;
    // The lower-case copy serves only the comparisons; the phrase keeps the type's own spelling.
    const QString kind = T.toLower();
    if (kind == QLatin1String("radio") || kind == QLatin1String("checkbox")) {
        const QString state = kind == QLatin1String("radio")
            ? (input.checked ? QStringLiteral("selected") : QStringLiteral("unselected"))
            : (input.checked ? QStringLiteral("checked") : QStringLiteral("unchecked"));
        const QString& L = input.textAfter;
        return QStringList{T, input.name, L.isEmpty() ? input.value : L, state}.join(kSeparator);
    }
    if (kind == QLatin1String("text")) {
        const QString& L = input.textBefore;
        // Only the label is dropped when empty. An empty name keeps its place, so type "text" with
        // value "Bob" gives "text, , Bob".
        if (L.isEmpty())
            return QStringList{T, input.name, input.value}.join(kSeparator);
        return QStringList{T, input.name, L, input.value}.join(kSeparator);
    }
    if (kind == QLatin1String("password")) {
        // The value is left out whatever the field reports.
        const QString& L = input.textBefore;
        if (L.isEmpty())
            return QStringList{T, input.name}.join(kSeparator);
        return QStringList{T, input.name, L}.join(kSeparator);
    }
    return QStringList{T, input.value}.join(kSeparator);
}

void AAInputElement::onfocus(const ElementEvent& event)
{
    say(focusPhrase(currentState(event)));
}

void AAInputElement::onkeyup(const ElementEvent& event)
{
    const ElementInfo input = currentState(event);
    // This check also keeps the characters typed into a password field from being spoken.
    if (input.type.compare(QLatin1String("text"), Qt::CaseInsensitive) != 0)
        return;
    say(m_caret.step(input.value, event));
}
