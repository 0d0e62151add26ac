#pragma once
#include "forms/FieldSpeaker.h"

// Speaks a page's button (<button>): its name and "button" when it takes
// the focus, a toggle button's state with it ("Bold, toggle button,
// pressed") and its new state when it is pressed.
class ButtonSpeaker : public FieldSpeaker {
public:
    void initialize(const ElementInfo& element, FormFields* fields);

    void onFocus(const ElementEvent& event) override;
    void onChange(const ElementEvent& event) override;

    static QString focusPhrase(const ElementInfo& button);
};
