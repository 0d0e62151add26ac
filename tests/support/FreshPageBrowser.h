#pragma once
// A shown browser control for the benchmarks, its pages served from
// 127.0.0.1 (Python's documentation under /doc/, the generated index as
// /index.html), each load a new document.
#include "GeneratedPages.h"
#include "TestHttpServer.h"
#include "WaitFor.h"
#include "platform/web/BrowserControl.h"

#include <QString>
#include <QWebEngineView>

inline const QString kPythonDocFolder = QStringLiteral("/usr/share/doc/python3.11/html");

struct FreshPageBrowser {
    TestHttpServer server;
    BrowserControl browser{nullptr};
    int pass = 0;

    FreshPageBrowser()
    {
        server.serveFolder(QStringLiteral("/doc/"), kPythonDocFolder);
        server.route(QStringLiteral("/index.html"), indexPage());
        browser.view()->resize(1024, 768);
        browser.view()->show();
    }

    // Loads the page as a new document: nothing of an earlier load is reused.
    bool loadFresh(const QString& path)
    {
        bool ended = false;
        auto c = QObject::connect(&browser, &BrowserControl::loadEnded, [&] { ended = true; });
        const QString fresh = path + QStringLiteral("?pass=") + QString::number(++pass);
        browser.navigate(server.url(fresh).toString());
        const bool ok = waitFor([&] { return ended && !browser.isBusy(); }, 60000);
        QObject::disconnect(c);
        return ok;
    }
};
