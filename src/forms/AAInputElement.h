#pragma once
#include "forms/AAElementSpeaker.h"
#include "forms/CaretPassage.h"

// Speaks an input field: its kind, name, label and value or state when it
// takes the focus, and in a text field what the caret passed over after
// each released key. A password's value is never spoken.
class AAInputElement : public AAElementSpeaker {
public:
    void Initialize(const ElementInfo& oAAInput, AAFormCollection* oOCallBack);

    void onfocus(const ElementEvent& event) override;
    void onkeyup(const ElementEvent& event) override;

    // The focus phrase of an input in the given state.
    static QString focusPhrase(const ElementInfo& input);

private:
    CaretPassage m_caret;
};
