#include "platform/web/PageAidScripts.h"

#include <QFile>
#include <QStringList>

// The resource lives in a static library and is brought in by hand; the
// macro must be used outside any namespace.
static bool loadPageAidsResource()
{
    Q_INIT_RESOURCE(pageaids);
    return true;
}

namespace {

QString resourceText(const QString& path)
{
    static const bool loaded = loadPageAidsResource();
    (void)loaded;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString PageAidScripts::summary()
{
    static const QString script = resourceText(QStringLiteral(":/page-aids/page-summary.js"));
    return script;
}

QString PageAidScripts::unnamedImages(int maxPictures, int maxSide, const QVector<int>& links)
{
    static const QString script = resourceText(QStringLiteral(":/page-aids/unnamed-images.js"));
    QString filled = script;
    filled.replace(QStringLiteral("@MAX@"), QString::number(qMax(0, maxPictures)));
    filled.replace(QStringLiteral("@SIDE@"), QString::number(qMax(1, maxSide)));
    QStringList indexes;
    for (const int link : links)
        indexes << QString::number(link);
    filled.replace(QStringLiteral("@ONLY@"), QLatin1Char('[') + indexes.join(QLatin1Char(',')) + QLatin1Char(']'));
    return filled;
}

QString PageAidScripts::article()
{
    // Readability is declared inside the call's own function, so nothing of
    // it stays behind in the isolated world between calls.
    static const QString script =
        QStringLiteral("(function () {\n")
        + resourceText(QStringLiteral(":/page-aids/Readability.js")) + QStringLiteral("\n")
        + resourceText(QStringLiteral(":/page-aids/Readability-readerable.js"))
        + QStringLiteral("\nvar answer = ")
        + resourceText(QStringLiteral(":/page-aids/article.js"))
        + QStringLiteral("\nreturn answer;\n})();");
    return script;
}
