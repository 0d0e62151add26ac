#pragma once
#include "forms/FieldSpeaker.h"

#include <QCoreApplication>

// Speaks a link's text when it takes the focus.
class LinkSpeaker : public FieldSpeaker {
    Q_DECLARE_TR_FUNCTIONS(LinkSpeaker)
public:
    void initialize(const ElementInfo& element, FormFields* fields);

    void onFocus(const ElementEvent& event) override;
};
