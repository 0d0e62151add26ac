#pragma once
#include <QString>

class QWebEnginePage;

// The title the engine knows of a page, which outlives its renderer; empty
// when the page has none (the engine then names it by its address).
QString engineTitle(const QWebEnginePage& page);
