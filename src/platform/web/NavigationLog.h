#pragma once
#include <QLoggingCategory>

// The steps of a navigation (asked, stopped, renderer replaced, load begun
// and ended), off unless QT_LOGGING_RULES="orlavo.navigation.debug=true".
Q_DECLARE_LOGGING_CATEGORY(navigationLog)
