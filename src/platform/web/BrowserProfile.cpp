#include "platform/web/BrowserProfile.h"

#include "platform/web/WebPage.h"

#include <QCoreApplication>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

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
    // already chosen; other downloads are not taken, and the page that asked
    // is told so.
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
                     [](QWebEngineDownloadRequest* request) {
                         if (request->isSavePageDownload()) {
                             request->accept();
                             return;
                         }
                         request->cancel();
                         if (auto* page = qobject_cast<WebPage*>(request->page()))
                             page->tellDownloadRefused(request->downloadFileName());
                     });
    return profile;
}
