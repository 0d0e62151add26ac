#pragma once
#include "forms/FieldSpeaker.h"

// Speaks a link's text when it takes the focus.
class LinkSpeaker : public FieldSpeaker {
public:
    void initialize(const ElementInfo& element, FormFields* fields);

    void onFocus(const ElementEvent& event) override;
};
