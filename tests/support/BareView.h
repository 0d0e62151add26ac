#pragma once
// What the benchmarks measure the program against: a bare QWebEngineView in
// a profile of its own, shown at the given size, with nothing of ours.
#include <QSize>
#include <QString>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

struct BareView {
    explicit BareView(QSize size)
    {
        view.setPage(page);
        view.resize(size);
        view.show();
    }

    QWebEngineProfile profile{QStringLiteral("Bare")};
    QWebEngineView view;
    QWebEnginePage* page = new QWebEnginePage(&profile, &view);   // owned by the view
};
