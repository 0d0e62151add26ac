#pragma once
#include "forms/CaretPassage.h"
#include "forms/FieldSpeaker.h"

// Speaks a multi-line text area: kind, name, label (the text before it, else
// the page's label) and its whole text when it takes the focus, and what the caret passed over after each released key.
class TextAreaSpeaker : public FieldSpeaker {
public:
    void initialize(const ElementInfo& element, FormFields* fields);

    void onFocus(const ElementEvent& event) override;
    void onKeyUp(const ElementEvent& event) override;

    static QString focusPhrase(const ElementInfo& textArea);

private:
    CaretPassage m_caret;
};
