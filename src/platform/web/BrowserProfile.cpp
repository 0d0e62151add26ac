#include "platform/web/BrowserProfile.h"

#include "platform/web/WebPage.h"

#include <QCoreApplication>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {
const char kProfileObjectName[] = "OrlavoBrowserProfile";
}

QWebEngineProfile* browserProfile()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (auto existing = app->findChild<QWebEngineProfile*>(QLatin1String(kProfileObjectName),
                                                            Qt::FindDirectChildrenOnly))
        return existing;
    // A named profile is persistent: its storage goes under the application
    // data location, which follows XDG_DATA_HOME.
    auto profile = new QWebEngineProfile(QStringLiteral("Orlavo"), app);
    profile->setObjectName(QLatin1String(kProfileObjectName));
    profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    // Saving the page (File > Save as) arrives here as a download with the path
    // already chosen; any other download is the page's to take or refuse.
    // The engine's PDF viewer is silent: a PDF comes as a download, which
    // the program reads.
    profile->settings()->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
                     [](QWebEngineDownloadRequest* request) {
                         if (request->isSavePageDownload()) {
                             request->accept();
                             return;
                         }
                         if (auto* page = qobject_cast<WebPage*>(request->page()))
                             page->takeDownload(request);
                         else
                             request->cancel();
                     });
    return profile;
}
