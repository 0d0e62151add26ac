#pragma once
#include <QString>

// A caption as it is spoken: without its access-key markers ("&Back" says
// Back). Every "&" goes, a doubled one too, as the spoken menus do it.
namespace AccessKeys {
inline QString spoken(const QString& caption)
{
    QString text = caption;
    text.remove(QLatin1Char('&'));
    return text;
}
} // namespace AccessKeys
