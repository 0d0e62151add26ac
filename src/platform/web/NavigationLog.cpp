/*
 * Defines the navigation category; messages below warning level are off by default.
 */
#include "platform/web/NavigationLog.h"

Q_LOGGING_CATEGORY(navigationLog, "orlavo.navigation", QtWarningMsg)
