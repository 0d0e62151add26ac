/*
 * Builds the source of the reading, listening and focusing scripts as strings and runs none of it.
 * Each is a script file's text, or a call of it with its arguments put in, some with the
 * element-state.js helper in front. The bridge names are handed to scripts as arguments, so the
 * channel object has to be registered under the same name.
 */
#include "platform/web/PageScripts.h"

#include "platform/web/ScriptFiles.h"

namespace {

// Every reading script goes after the helper it uses, defined there when
// the document has none yet.
QString withElementState(const QString& script)
{
    return ScriptFiles::text("element-state.js") + script;
}

} // namespace

QString PageScripts::focusField(const QString& id)
{
    return ScriptFiles::call("focus-field.js", {id});
}

const char* PageScripts::eventBridgeName()
{
    return "orlavoEvents";
}

const char* PageScripts::readingBridgeName()
{
    return "orlavoReading";
}

QString PageScripts::loadReading(qsizetype maxTextChars, qsizetype maxTitleChars, int inlineLinks,
                                 int parts, int maxElements, int maxLinks, qsizetype maxSentChars,
                                 bool withElementMap)
{
    // Neither the helper nor the channel library goes in front here, so this has to run after
    // elementListener(), which brings both. qsizetype is a different built-in type from one
    // platform to another, so the sizes go in as qint64.
    return ScriptFiles::call("load-reading.js",
                             {QString::fromLatin1(readingBridgeName()), qint64(maxTextChars),
                              qint64(maxTitleChars), inlineLinks, parts, maxElements, maxLinks,
                              qint64(maxSentChars), withElementMap});
}

QString PageScripts::snapshot()
{
    return withElementState(ScriptFiles::text("snapshot.js"));
}

QString PageScripts::snapshotHead(int inlineLinks)
{
    return withElementState(ScriptFiles::call("snapshot-head.js", {inlineLinks}));
}

QString PageScripts::linkPart(int part, int parts)
{
    // Goes without the helper: it depends on what snapshotHead left in the document, so that has
    // to run first.
    return ScriptFiles::call("link-part.js", {part, parts});
}

QString PageScripts::elementMap()
{
    return withElementState(ScriptFiles::text("element-map.js"));
}

QString PageScripts::reportFocus()
{
    return ScriptFiles::text("report-focus.js");
}

QString PageScripts::snapshotText(qsizetype maxTextChars, qsizetype maxTitleChars)
{
    return withElementState(
        ScriptFiles::call("snapshot-text.js", {qint64(maxTextChars), qint64(maxTitleChars)}));
}

QString PageScripts::title(qsizetype maxTitleChars)
{
    return withElementState(ScriptFiles::call("page-title.js", {qint64(maxTitleChars)}));
}

QString PageScripts::elementListener()
{
    // The library goes first, then the helper, then the listener that uses them. The newline keeps
    // a line comment at the library's end from swallowing what follows.
    return ScriptFiles::webChannelLibrary() + QStringLiteral("\n")
           + withElementState(
               ScriptFiles::call("element-listener.js", {QString::fromLatin1(eventBridgeName())}));
}
