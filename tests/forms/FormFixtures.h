#pragma once
// Small builders for the page elements and events the form tests use.
#include "forms/FormFields.h"
#include "platform/web/DocumentSnapshot.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace formfixtures {

// An element of the page's own kind (its DOM class and type), named.
inline ElementInfo element(const QString& id, const QString& typeName, const QString& type,
                           const QString& name)
{
    ElementInfo e;
    e.id = id;
    e.typeName = typeName;
    e.type = type;
    e.name = name;
    return e;
}

inline ElementInfo input(const QString& id, const QString& type, const QString& name,
                         const QString& value = {}, bool checked = false,
                         const QString& before = {}, const QString& after = {})
{
    ElementInfo e = element(id, QStringLiteral("HTMLInputElement"), type, name);
    e.value = value;
    e.checked = checked;
    e.textBefore = before;
    e.textAfter = after;
    return e;
}

inline ElementInfo select(const QString& id, const QString& name, const QStringList& options,
                          int selectedIndex)
{
    ElementInfo e = element(id, QStringLiteral("HTMLSelectElement"), QStringLiteral("select-one"), name);
    e.options = options;
    e.selectedIndex = selectedIndex;
    return e;
}

inline ElementInfo textArea(const QString& id, const QString& name, const QString& value,
                            const QString& before = {})
{
    ElementInfo e = element(id, QStringLiteral("HTMLTextAreaElement"), QStringLiteral("textarea"), name);
    e.value = value;
    e.textBefore = before;
    return e;
}

// The element with the label the page gives it.
inline ElementInfo labelled(ElementInfo e, const QString& label)
{
    // Works on a copy, so the element the caller passed in stays unlabelled.
    e.label = label;
    return e;
}

// A page's <button>: its text (as the page script sends it, in label),
// its value, and its aria-pressed when it is a toggle.
inline ElementInfo button(const QString& text, const QString& value = {}, const QString& pressed = {})
{
    ElementInfo e;
    e.id = QStringLiteral("b");
    e.typeName = QStringLiteral("HTMLButtonElement");
    e.type = QStringLiteral("submit");
    e.label = text;
    e.value = value;
    e.pressed = pressed;
    return e;
}

inline ElementInfo other(const QString& id, const QString& typeName, const QString& type = {})
{
    ElementInfo e;
    e.id = id;
    e.typeName = typeName;
    e.type = type;
    return e;
}

inline ElementInfo pageLink(const QString& id, const QString& text,
                        const QString& typeName = QStringLiteral("HTMLAnchorElement"))
{
    ElementInfo e;
    e.id = id;
    e.typeName = typeName;
    e.innerText = text;
    // Ends in the id, so links with different ids have different addresses.
    e.href = QStringLiteral("http://127.0.0.1/") + id;
    return e;
}

inline DocumentSnapshot page(const QVector<QVector<ElementInfo>>& forms)
{
    DocumentSnapshot doc;
    // Set even when the list is empty, so page({}) is a valid page without forms.
    doc.valid = true;
    int n = 0;
    for (const auto& elements : forms) {
        FormInfo form;
        // Numbered from 0 in list order: two lists give form0 and form1.
        form.id = QStringLiteral("form%1").arg(n++);
        form.elements = elements;
        doc.forms.append(form);
    }
    return doc;
}

inline ElementEvent event(ElementEvent::Kind kind, const ElementInfo& element,
                          int selectionStart = 0, int selectionEnd = -1,
                          const QString& selectedText = {})
{
    ElementEvent ev;
    ev.kind = kind;
    ev.element = element;
    ev.selectionStart = selectionStart;
    // A negative end means an empty selection at the start: caret 3 alone gives 3 to 3, while 6
    // and 11 stay as passed.
    ev.selectionEnd = selectionEnd < 0 ? selectionStart : selectionEnd;
    ev.selectedText = selectedText;
    return ev;
}

inline ElementEvent focus(const ElementInfo& element) { return event(ElementEvent::Kind::Focus, element); }
inline ElementEvent change(const ElementInfo& element) { return event(ElementEvent::Kind::Change, element); }

// A key-up in a text field holding `value` with the caret at `caret`.
inline ElementEvent keyUp(ElementInfo element, const QString& value, int caret)
{
    element.value = value;
    // No end is passed, so the selection is empty at the caret; a test that needs one sets it on
    // the returned event.
    return event(ElementEvent::Kind::KeyUp, element, caret);
}

// A test of a page's fields, with what they said.
class HeardFields : public ::testing::Test {
protected:
    HeardFields()
    {
        QObject::connect(&forms, &FormFields::said, [this](const QString& text) { said.append(text); });
    }

    FormFields forms;
    QStringList said;
};

}  // namespace formfixtures
