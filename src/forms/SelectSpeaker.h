#pragma once
#include "forms/FieldSpeaker.h"

// Speaks a drop-down or list selection: kind, name, the page's label for it
// and the selected option when it takes the focus, the newly selected option alone when the choice
// changes.
class SelectSpeaker : public FieldSpeaker {
public:
    void initialize(const ElementInfo& element, FormFields* fields);

    void onFocus(const ElementEvent& event) override;
    void onChange(const ElementEvent& event) override;

    // The focus phrase; a select with no option selected is spoken without
    // the option part.
    static QString focusPhrase(const ElementInfo& select);
    // The selected option's text, empty when none is selected.
    static QString selectedText(const ElementInfo& select);
};
