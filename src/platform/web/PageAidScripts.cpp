#include "platform/web/PageAidScripts.h"

#include "platform/web/ScriptFiles.h"

#include <QJsonArray>

QString PageAidScripts::summary()
{
    return ScriptFiles::text("page-summary.js");
}

QString PageAidScripts::unnamedImages(int maxPictures, int maxSide, const QVector<int>& links, bool inputsOnly)
{
    QJsonArray indexes;
    for (const int link : links)
        indexes.append(link);
    return ScriptFiles::call("unnamed-images.js", {qMax(0, maxPictures), qMax(1, maxSide), indexes, inputsOnly});
}

QString PageAidScripts::article()
{
    // Readability is declared inside the call's own function, so nothing of
    // it stays behind in the isolated world between calls.
    static const QString script = QStringLiteral("(function () {\n")
                                  + ScriptFiles::text("Readability.js") + QStringLiteral("\n")
                                  + ScriptFiles::text("Readability-readerable.js")
                                  + QStringLiteral("\nvar answer = ") + ScriptFiles::text("article.js")
                                  + QStringLiteral("\nreturn answer;\n})();");
    return script;
}
