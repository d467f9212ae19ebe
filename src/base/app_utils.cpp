/*
 * Completes server paths with the base address; full addresses pass through.
 */
#include "app_utils.h"

#include "base/api.h"

QString AppUtils::appendHost(const QString &path)
{
    if (path.startsWith(u"http"))
        return path;
    return Api::baseUrl + path;
}
