#include "platform/web/TabIntoPage.h"

#include "platform/web/ScriptFiles.h"

#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>

namespace {

// The page takes the focus a moment after its view: until it has, a Tab
// would leave the page for the window's next control.
constexpr int kTriesForFocus = 50;
constexpr int kRetryMs = 20;

void tryFocus(QPointer<QWebEnginePage> page, QPointer<QWidget> keys, bool backwards, int triesLeft)
{
    if (!page || !keys)
        return;
    const QString call = ScriptFiles::call("focus-first.js", {backwards});
    page->runJavaScript(call, QWebEngineScript::ApplicationWorld,
                        [page, keys, backwards, triesLeft](const QVariant& answer) {
        if (!page || !keys || !keys->hasFocus() || answer.toInt() != 0 || triesLeft <= 0)
            return;
        QTimer::singleShot(kRetryMs, keys, [page, keys, backwards, triesLeft] {
            tryFocus(page, keys, backwards, triesLeft - 1);
        });
    });
}

} // namespace

void TabIntoPage::arrived(QWebEnginePage& page, QWidget& keys, bool backwards)
{
    tryFocus(&page, &keys, backwards, kTriesForFocus);
}
