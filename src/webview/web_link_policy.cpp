/*
 * Sorts a link by scheme, then checks the part that scheme needs: a host for web pages, a path for
 * mail and phone. A bare "mailto:" is therefore refused, as is an invalid URL.
 */
#include "web_link_policy.h"

#include <QStringList>

WebLinkPolicy::Decision WebLinkPolicy::decide(const QUrl &url)
{
    if (!url.isValid())
        return Decision::Refuse;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"http" || scheme == u"https")
        return url.host().isEmpty() ? Decision::Refuse : Decision::LoadInside;
    if (scheme == u"mailto" || scheme == u"tel")
        return url.path().isEmpty() ? Decision::Refuse : Decision::OpenOutside;
    if (scheme == u"queyan" || scheme == u"russian")
        return Decision::DeepLink;
    return Decision::Refuse;
}

bool WebLinkPolicy::isWebAddress(const QUrl &url)
{
    return decide(url) == Decision::LoadInside;
}
