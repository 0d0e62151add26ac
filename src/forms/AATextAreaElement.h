#pragma once
#include "forms/AAElementSpeaker.h"
#include "forms/CaretPassage.h"

// Speaks a multi-line text area: kind, name, label and its whole text when
// it takes the focus, and what the caret passed over after each released key.
class AATextAreaElement : public AAElementSpeaker {
public:
    void Initialize(const ElementInfo& oAATextArea, AAFormCollection* oOCallBack);

    void onfocus(const ElementEvent& event) override;
    void onkeyup(const ElementEvent& event) override;

    static QString focusPhrase(const ElementInfo& textArea);

private:
    CaretPassage m_caret;
};
