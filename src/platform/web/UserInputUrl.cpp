#include "platform/web/UserInputUrl.h"

QUrl urlFromUserInput(const QString& text, const QString& workingDirectory)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    // The default resolution looks for an existing file first and otherwise
    // takes the text as a web address, which is what a typed address means.
    const QUrl url = QUrl::fromUserInput(typed, workingDirectory, QUrl::DefaultResolution);
    return url.isValid() ? url : QUrl();
}
