/*
 * Turns text the browser does not control into file names, and makes files and folders under such
 * names without replacing anything that exists. A title goes through fromTitle() first; its result
 * is the base for createNew() or folderIn(), which try the numbered() variants in rising order
 * until one can be used or kMaxTries is reached. isInside() stands apart and compares resolved
 * paths. Nothing is remembered between calls: the file system alone decides which names are taken.
 */
#include "sidebar/favorites/SafeFileName.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
constexpr int kMaxTries = 1000;

bool isForbidden(QChar c)
{
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || (c.unicode() >= 0x80 && c.unicode() < 0xA0))
        return true;
    switch (c.unicode()) {
    case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
    case 0x2028: case 0x2029:
        return true;
    default:
        return false;
    }
}

bool isReserved(const QString& name)
{
    static const QRegularExpression reserved(
        QStringLiteral("^(con|prn|aux|nul|com[1-9]|lpt[1-9])(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return reserved.match(name).hasMatch();
}
}

QString SafeFileName::numbered(const QString& base, int n)
{
    // arg() applies to the literal only, so a "%1" inside base stays as it is.
    return n == 1 ? base : base + QStringLiteral(" (%1)").arg(n);
}

QString SafeFileName::fromTitle(const QString& title)
{
    QString name;
    name.reserve(qMin<qsizetype>(title.size(), kMaxBytes));
    // A blank is only noted here and written before the next kept character, so "a / b" gives "a
    // b" and no blank is written at either end.
    bool blank = false;
    for (const QChar c : title) {
        if (isForbidden(c) || c.isSpace()) {
            blank = true;
            continue;
        }
        if (blank && !name.isEmpty())
            name += QLatin1Char(' ');
        blank = false;
        name += c;
        // Each UTF-16 unit takes at least one byte in UTF-8, so a name past kMaxBytes units is
        // already too long and the rest of a huge title need not be read.
        if (name.size() > kMaxBytes)
            break;
    }
    // Leading dots would hide the file or name ".." itself; trailing ones
    // vanish on Windows.
    qsizetype start = 0;
    while (start < name.size() && (name[start] == QLatin1Char('.') || name[start] == QLatin1Char(' ')))
        ++start;
    name.remove(0, start);
    while (name.toUtf8().size() > kMaxBytes) {
        name.chop(1);
        // Chopping the low half of a surrogate pair leaves a high half that is no character by
        // itself, so it goes too.
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    // This must follow the cut, which can leave a dot or blank at the end.
    while (!name.isEmpty() && (name.back() == QLatin1Char('.') || name.back() == QLatin1Char(' ')))
        name.chop(1);
    if (isReserved(name))
        name += QLatin1Char('_');
    return name;
}

bool SafeFileName::isInside(const QString& folder, const QString& path)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString target = QFileInfo(path).canonicalFilePath();
    if (root.isEmpty() || target.isEmpty())
        return false;
    // The added slash keeps a sibling out: "/a/bc" starts with "/a/b" but does not lie inside it.
    return target == root || target.startsWith(root + QLatin1Char('/'));
}

std::unique_ptr<QFile> SafeFileName::createNew(const QString& folder, const QString& base,
                                               const QString& suffix)
{
    // A slash in base would name a place in another folder.
    if (base.isEmpty() || base.contains(QLatin1Char('/')) || !QFileInfo(folder).isDir())
        return nullptr;
    const QDir dir(folder);
    for (int n = 1; n <= kMaxTries; ++n) {
        auto file = std::make_unique<QFile>(dir.filePath(numbered(base, n) + suffix));
        // NewOnly fails on any existing name, a dangling symbolic link too.
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return file;
        // exists() follows links and is false for a dangling one, so isSymLink() is asked as well;
        // either one means the name is taken and the next number is tried.
        const QFileInfo taken(file->fileName());
        if (!taken.exists() && !taken.isSymLink())
            return nullptr;   // not a name clash: no permission, a full disk
    }
    return nullptr;
}

QString SafeFileName::folderIn(const QString& folder, const QString& base)
{
    if (base.isEmpty() || base.contains(QLatin1Char('/')))
        return QString();
    const QDir dir(folder);
    for (int n = 1; n <= kMaxTries; ++n) {
        const QString path = dir.filePath(numbered(base, n));
        const QFileInfo info(path);
        if (info.isSymLink())
            continue;   // never write through a link, wherever it leads
        if (info.isDir())
            return path;
        if (info.exists())
            continue;
        // mkdir() also fails when another process has just made the folder; the second look
        // accepts that one.
        if (dir.mkdir(numbered(base, n)) || QFileInfo(path).isDir())
            return path;
        return QString();
    }
    return QString();
}
