#pragma once
#include "forms/CaretPassage.h"
#include "forms/FieldSpeaker.h"

#include <QCoreApplication>

// Speaks an input field: its kind, name, label and value or state when it
// takes the focus, in a text field what the caret passed over after each
// released key, and a check box's or radio button's new state when it
// changes. The label is the adjacent text, or failing that what the page
// labels the field with. A password's value is never spoken.
class InputSpeaker : public FieldSpeaker {
    Q_DECLARE_TR_FUNCTIONS(InputSpeaker)
public:
    void initialize(const ElementInfo& element, FormFields* fields);

    void onFocus(const ElementEvent& event) override;
    void onKeyUp(const ElementEvent& event) override;
    void onChange(const ElementEvent& event) override;

    // The focus phrase of an input in the given state.
    static QString focusPhrase(const ElementInfo& input);

private:
    CaretPassage m_caret;
};
