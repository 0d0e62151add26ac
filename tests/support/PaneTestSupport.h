#pragma once
// Small helpers for the layout, home, search and help tests: an empty store,
// a recording speech route, and the closing of expected modal boxes.
#include "platform/Announcer.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

inline void clearSettingsStore()
{
    QFile::remove(SettingsStore::filePath());
}

inline bool storeHas(const QString& key)
{
    const QString missing = QStringLiteral("<absent>");
    return SettingsStore::read(Store::kPane, Store::kSettings, key, missing) != missing;
}

struct RecordingAnnouncer : Announcer {
    QStringList said;
    void say(const QString& text, bool) override { said << text; }
};

// Closes every modal message box that opens while it lives, keeping its
// title and text.
class ModalBoxCatcher {
public:
    ModalBoxCatcher()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                titles << box->windowTitle();
                texts << box->text();
                box->done(QMessageBox::Ok);
            }
        });
        m_timer.start();
    }
    QStringList titles;
    QStringList texts;

private:
    QTimer m_timer;
};
