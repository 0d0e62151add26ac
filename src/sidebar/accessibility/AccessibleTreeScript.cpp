#include "sidebar/accessibility/AccessibleTreeScript.h"

#include "platform/web/ScriptFiles.h"

namespace {

// One reading procedure: its body's function, given the shared helpers made
// for the procedure's command function. Each file goes in parentheses: it
// begins with its comment, which after a bare return would end the return.
QString procedure(const char* body)
{
    return QStringLiteral("async function(args, command) {\n  return (")
           + ScriptFiles::text(body) + QStringLiteral(")(args, command, (")
           + ScriptFiles::text("accessible-tree-helpers.js") + QStringLiteral(")(command));\n}");
}

} // namespace

namespace AccessibleTreeScript {

QString documents()
{
    return procedure("accessible-tree-documents.js");
}

QString children()
{
    return procedure("accessible-tree-children.js");
}

QString alive()
{
    return procedure("accessible-tree-alive.js");
}

QString act()
{
    return ScriptFiles::text("accessible-tree-act.js").trimmed();
}

} // namespace AccessibleTreeScript
