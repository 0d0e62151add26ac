#pragma once
#include "forms/AAElementSpeaker.h"

// Speaks a link's text when it takes the focus.
class AALinkElement : public AAElementSpeaker {
public:
    void Initialize(const ElementInfo& oAALink, AAFormCollection* oOCallBack);

    void onfocus(const ElementEvent& event) override;
};
