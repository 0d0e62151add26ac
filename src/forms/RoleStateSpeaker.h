#pragma once
#include "forms/FieldSpeaker.h"

// Speaks a check box, radio button, switch, link, tab or menu item the
// page made from another element with a role alone: its name, what it is
// and its state when it takes the focus ("Keep me, check box, checked",
// "Prices, tab, selected, 2 of 4"), its new state when the page changes it.
class RoleStateSpeaker : public FieldSpeaker {
public:
    void initialize(const ElementInfo& element, FormFields* fields);

    void onFocus(const ElementEvent& event) override;
    void onChange(const ElementEvent& event) override;

    static QString focusPhrase(const ElementInfo& control);
    static QString stateWords(const ElementInfo& control);
};
