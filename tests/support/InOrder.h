#pragma once
// Checks that texts come in a given order: lines within a text pane's
// text, or utterances within what was said.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// Each of wanted is found in text after the end of the one before it.
inline ::testing::AssertionResult inOrderIn(const QString& text, const QStringList& wanted)
{
    qsizetype at = 0;
    for (const QString& line : wanted) {
        const qsizetype found = text.indexOf(line, at);
        if (found < 0)
            return ::testing::AssertionFailure() << line.toStdString() << " not in order in "
                                                 << text.right(600).toStdString();
        at = found + line.size();
    }
    return ::testing::AssertionSuccess();
}

// Each of wanted is one of items, after the one before it.
inline ::testing::AssertionResult inOrderIn(const QStringList& items, const QStringList& wanted)
{
    qsizetype at = 0;
    for (const QString& item : wanted) {
        const qsizetype found = items.indexOf(item, at);
        if (found < 0)
            return ::testing::AssertionFailure() << item.toStdString() << " not in order in "
                                                 << items.join(QStringLiteral(" | ")).toStdString();
        at = found + 1;
    }
    return ::testing::AssertionSuccess();
}
