#include "platform/web/DownloadTarget.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Past this many taken names the folder is not searched further.
constexpr int kMaxNumber = 10000;
constexpr qsizetype kMaxNameLength = 200;

// "doc.pdf" -> "doc", ".pdf"; "archive.tar.gz" -> "archive", ".tar.gz";
// "README" -> "README", "". A leading dot is part of the stem, and only a
// short plain last part is a suffix ("my report.final version" has none).
std::pair<QString, QString> splitSuffix(const QString& name)
{
    auto plainPart = [](const QString& part) {
        return !part.isEmpty() && part.size() <= 5
            && std::all_of(part.cbegin(), part.cend(), [](QChar c) { return c.isLetterOrNumber(); });
    };
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || !plainPart(name.mid(dot + 1)))
        return {name, QString()};
    qsizetype start = dot;
    const qsizetype tar = name.lastIndexOf(QLatin1Char('.'), dot - 1);
    if (tar > 0 && name.mid(tar + 1, dot - tar - 1).compare(QLatin1String("tar"), Qt::CaseInsensitive) == 0)
        start = tar;
    return {name.left(start), name.mid(start)};
}
} // namespace

QString DownloadTarget::safeFileName(const QString& suggested)
{
    // Only the last part of a path: "../../x" and "a\\b" are not folders here.
    QString name = suggested;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1);
    QString clean;
    for (QChar c : name)
        clean += (c.category() == QChar::Other_Control || c == QChar(0)) ? QChar(u'_') : c;
    clean = clean.trimmed();
    while (clean.startsWith(QLatin1Char('.')) && clean.size() > 1 && clean.at(1) == QLatin1Char('.'))
        clean.remove(0, 1);
    if (clean.isEmpty() || clean == QLatin1String("."))
        return QStringLiteral("download");
    if (clean.size() > kMaxNameLength) {
        const auto [stem, suffix] = splitSuffix(clean);
        clean = stem.left(kMaxNameLength - suffix.size()) + suffix;
    }
    return clean;
}

QString DownloadTarget::freePath(const QString& folder, const QString& fileName,
                                 const QSet<QString>& reserved)
{
    const QDir dir(folder);
    auto taken = [&](const QString& path) {
        return reserved.contains(path) || QFileInfo::exists(path) || QFileInfo(path).isSymLink();
    };
    QString path = dir.filePath(fileName);
    if (!taken(path))
        return path;
    const auto [stem, suffix] = splitSuffix(fileName);
    for (int n = 1; n <= kMaxNumber; ++n) {
        path = dir.filePath(QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix));
        if (!taken(path))
            return path;
    }
    return {};
}
