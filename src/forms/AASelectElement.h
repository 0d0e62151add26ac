#pragma once
#include "forms/AAElementSpeaker.h"

// Speaks a drop-down or list selection: kind, name and the selected option
// when it takes the focus, the newly selected option alone when the choice
// changes.
class AASelectElement : public AAElementSpeaker {
public:
    void Initialize(const ElementInfo& oAASelect, AAFormCollection* oOCallBack);

    void onfocus(const ElementEvent& event) override;
    void onchange(const ElementEvent& event) override;

    // The focus phrase; a select with no option selected is spoken without
    // the option part.
    static QString focusPhrase(const ElementInfo& select);
    // The selected option's text, empty when none is selected.
    static QString selectedText(const ElementInfo& select);
};
