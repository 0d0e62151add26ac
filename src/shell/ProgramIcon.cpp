#include "shell/ProgramIcon.h"

// The icons are built into the static library; nothing else names them, so
// they are registered here, where they are used.
static void registerBuiltInIcons()
{
    Q_INIT_RESOURCE(WindowIcon);
}

namespace ProgramIcon {

QIcon icon()
{
    const QIcon themed = QIcon::fromTheme(QStringLiteral("com.brenmoor.Orlavo2000"));
    if (!themed.isNull())
        return themed;
    registerBuiltInIcons();
    QIcon builtIn;
    for (const int size : {16, 32, 48, 64, 128, 256})
        builtIn.addFile(QStringLiteral(":/icons/orlavo-%1.png").arg(size), QSize(size, size));
    return builtIn;
}

} // namespace ProgramIcon
