/*
 * Maps asset paths to resource addresses and picks the background picture. The address and the
 * existence check share one path helper, so both mean the same resource.
 */
#include "asset_urls.h"

#include "design/theme_service.h"

#include <QFileInfo>

namespace {
QString resourcePath(const QString &assetPath)
{
    // "/lib/a.png" and "lib/a.png" both become ":/lib/a.png", and url() then gives
    // "qrc:/lib/a.png".
    QString path = assetPath;
    while (path.startsWith(u'/'))
        path.remove(0, 1);
    return u":/" + path;
}
} // namespace

QUrl AssetUrls::url(const QString &assetPath)
{
    if (assetPath.isEmpty())
        return {};
    return QUrl(u"qrc" + resourcePath(assetPath));
}

bool AssetUrls::exists(const QString &assetPath)
{
    return !assetPath.isEmpty() && QFileInfo::exists(resourcePath(assetPath));
}

bool AssetUrls::recordedByPerson(const QString &set)
{
    // A set with no clips has no mark either, so it also counts as recorded.
    return !exists(u"assets/recordings/" + set + u".synthesised");
}

QUrl AssetUrls::backgroundImage(bool useCustomBackground, const QString &type, const QString &path)
{
    if (!useCustomBackground || path.isEmpty())
        return {};
    if (type == u"asset")
        return url(path);
    if (type == u"file") {
        const QFileInfo file(path);
        // isFile() also turns down a directory.
        return file.isFile() ? QUrl::fromLocalFile(file.absoluteFilePath()) : QUrl();
    }
    return {};
}

QUrl AssetUrls::currentBackgroundImage()
{
    const ThemeService *theme = ThemeService::to();
    if (!theme)
        return {};
    return backgroundImage(theme->useCustomBackground(), theme->backgroundImageType(),
                           theme->customBackgroundImagePath());
}
