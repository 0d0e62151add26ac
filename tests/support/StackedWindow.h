#pragma once
// A plain window of widgets one above the other, shown in front and
// active, as the controls of a real window are.
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <initializer_list>

inline bool showStacked(QWidget& window, std::initializer_list<QWidget*> widgets)
{
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}
