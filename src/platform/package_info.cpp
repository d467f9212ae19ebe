/*
 * Reads the program's identity from the values set on QCoreApplication; app() holds one shared
 * copy that stays empty until load() fills it.
 */
#include "package_info.h"

#include <QCoreApplication>

PackageInfo PackageInfo::current()
{
    PackageInfo info;
    // Domain "example.org" and name "reader" give "example.org.reader"; without a domain the name
    // stands alone, with no leading dot.
    info.packageName = QCoreApplication::organizationDomain().isEmpty()
                           ? QCoreApplication::applicationName()
                           : QCoreApplication::organizationDomain() + u'.' + QCoreApplication::applicationName();
    const QString version = QCoreApplication::applicationVersion();
    // "1.2.3+45" carries the build number after the plus.
    const qsizetype plus = version.indexOf(u'+');
    info.version = plus < 0 ? version : version.left(plus);
    info.buildNumber = plus < 0 ? QString() : version.mid(plus + 1);
    return info;
}

PackageInfo &PackageInfo::app()
{
    static PackageInfo info;
    return info;
}
