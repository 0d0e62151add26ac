// Texts of a small program whose catalogue has fallen behind it.
#include <QCoreApplication>

QString kept(int n)
{
    return QCoreApplication::translate("Thing", "Kept %1 of %2").arg(n).arg(n);
}

QString added()
{
    return QCoreApplication::translate("Thing", "Added later");
}

QString half()
{
    return QCoreApplication::translate("Thing", "Half done");
}
