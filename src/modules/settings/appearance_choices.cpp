/*
 * Carries out the display section's choices on the theme service and answers which background
 * option is marked or shown. The functions are static and hold no state: actions look the service
 * up at the moment of the call, and the marks are worked out from the values passed in. Adopting a
 * picture is the longest path, from the picked address through checks and a copy on disk to the
 * service.
 */
#include "appearance_choices.h"

#include "design/color_schemes.h"
#include "design/theme_service.h"
#include "framework/clock.h"
#include "platform/paths.h"
#include "widgets/toast_utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMimeDatabase>

namespace {
const QString appearanceNoBackground = QStringLiteral("none");

void showAppearancePickFailure(const QString &reason)
{
    ToastUtils::showError(QStringLiteral("选择图片失败: ") + reason);
}
} // namespace

QString AppearanceChoices::schemeDisplayName(const QString &key)
{
    // Built on the first call and shared by later ones.
    static const QHash<QString, QString> names{
        {QStringLiteral("purple"), QStringLiteral("紫色")},      {QStringLiteral("blue"), QStringLiteral("蓝色")},
        {QStringLiteral("green"), QStringLiteral("绿色")},       {QStringLiteral("orange"), QStringLiteral("橙色")},
        {QStringLiteral("teal"), QStringLiteral("青绿色")},      {QStringLiteral("pink"), QStringLiteral("粉色")},
        {QStringLiteral("indigo"), QStringLiteral("靛蓝色")},    {QStringLiteral("cyan"), QStringLiteral("青色")},
        {QStringLiteral("amber"), QStringLiteral("琥珀色")},     {QStringLiteral("deepPurple"), QStringLiteral("深紫色")},
        {QStringLiteral("lightBlue"), QStringLiteral("浅蓝色")}, {QStringLiteral("lime"), QStringLiteral("酸橙绿")},
        {QStringLiteral("brown"), QStringLiteral("棕色")},       {QStringLiteral("rose"), QStringLiteral("玫瑰色")},
        {QStringLiteral("emerald"), QStringLiteral("翡翠绿")},   {QStringLiteral("navy"), QStringLiteral("海军蓝")},
        {QStringLiteral("black"), QStringLiteral("黑色")},       {QStringLiteral("custom"), QStringLiteral("自定义")},
    };
    return names.value(key, key);
}

void AppearanceChoices::chooseScheme(const QString &key)
{
    ThemeService *theme = ThemeService::to();
    // The service ignores keys it does not know; so does the toast.
    if (!theme || !ColorSchemes::find(key))
        return;
    theme->setThemeColorScheme(key);
    ToastUtils::showSuccess(QStringLiteral("已切换为") + schemeDisplayName(key) + QStringLiteral("主题"));
}

void AppearanceChoices::setFollowSystem(bool follow)
{
    ThemeService *theme = ThemeService::to();
    if (!theme)
        return;
    theme->setFollowSystem(follow);
    ToastUtils::showSuccess(follow ? QStringLiteral("已开启跟随系统主题") : QStringLiteral("已关闭跟随系统主题"));
}

// Type "none" marks the default whatever the other two values say. Otherwise the path must be
// empty and the use switch off: an empty path with the switch on leaves the default unmarked.
bool AppearanceChoices::isDefaultMarked(const QString &type, const QString &path, bool use)
{
    if (type == appearanceNoBackground)
        return true;
    return path.isEmpty() && !use;
}

// The check for an empty path matters: without it an option with an empty asset path would match
// when no picture is set.
bool AppearanceChoices::isAssetMarked(const QString &type, const QString &path, const QString &assetPath)
{
    return type == u"asset" && !path.isEmpty() && path == assetPath;
}

// Limited to the user's own picture: type "asset" gives false even while it is in use.
bool AppearanceChoices::showsPreview(bool use, const QString &path, const QString &type)
{
    return use && !path.isEmpty() && type == u"file";
}

// The type plays no part here, so a bundled picture in use can be cleared too, although it has no
// preview.
bool AppearanceChoices::offersClear(bool use, const QString &path)
{
    return use && !path.isEmpty();
}

// Makes the same service call as clear(); the two differ in the toast they show.
void AppearanceChoices::chooseDefault()
{
    if (ThemeService *theme = ThemeService::to()) {
        theme->clearCustomBackgroundImage();
        ToastUtils::showSuccess(QStringLiteral("已恢复默认背景"));
    }
}

// The path goes to the service, while the label appears in the toast alone.
void AppearanceChoices::chooseAsset(const QString &assetPath, const QString &label)
{
    if (ThemeService *theme = ThemeService::to()) {
        theme->setAssetBackgroundImage(assetPath);
        ToastUtils::showSuccess(QStringLiteral("背景已切换为：") + label);
    }
}

void AppearanceChoices::clear()
{
    if (ThemeService *theme = ThemeService::to()) {
        theme->clearCustomBackgroundImage();
        ToastUtils::showSuccess(QStringLiteral("已清除自定义背景"));
    }
}

QStringList AppearanceChoices::imageNameFilters()
{
    QMimeDatabase mimes;
    QStringList patterns;
    // The list follows the image plugins present at run time, so a format gained or lost there
    // changes the filter without an edit here.
    for (const QByteArray &name : QImageReader::supportedMimeTypes()) {
        // A name the MIME database does not know gives an invalid type with no patterns, which
        // adds nothing.
        const QMimeType type = mimes.mimeTypeForName(QString::fromLatin1(name));
        for (const QString &pattern : type.globPatterns()) {
            // Types can share a pattern; the first occurrence keeps its place and later ones are
            // dropped.
            if (!patterns.contains(pattern))
                patterns.append(pattern);
        }
    }
    // An empty pattern list would leave the panel with nothing to match, so three common suffixes
    // stand in.
    if (patterns.isEmpty())
        patterns = {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png")};
    // One entry holding all patterns, such as "图片 (*.jpg *.jpeg *.png)".
    return {QStringLiteral("图片 (") + patterns.join(u' ') + u')'};
}

QString AppearanceChoices::backgroundsDirectory()
{
    return Paths::dataDirectory() + QStringLiteral("/backgrounds");
}

// Each check returns before the next step starts, and the service hears of the picture only once
// the copy exists. The background therefore does not depend on the source file staying where it
// was.
QString AppearanceChoices::adoptPicture(const QUrl &picked)
{
    if (picked.isEmpty())
        return {};
    if (!picked.isLocalFile()) {
        showAppearancePickFailure(QStringLiteral("不是本机上的文件"));
        return {};
    }
    const QString source = picked.toLocalFile();
    // A directory fails this test as well as a missing file.
    if (!QFileInfo(source).isFile()) {
        showAppearancePickFailure(QStringLiteral("文件不存在"));
        return {};
    }
    const QString directory = backgroundsDirectory();
    // QFile::copy does not create missing directories, so this has to come before it.
    if (!Paths::ensureDirectory(directory)) {
        showAppearancePickFailure(QStringLiteral("无法创建目录 ") + directory);
        return {};
    }
    // The name carries the time of the pick; a second pick within the same
    // millisecond takes the next free one instead of failing on the first.
    qint64 stamp = Clock::current().nowMs();
    // If the names for 1000 and 1001 are taken, the loop ends with 1002, since the stamp grows
    // after each try.
    QString target;
    do {
        target = directory + QStringLiteral("/custom_background_") + QString::number(stamp++) + QStringLiteral(".jpg");
    } while (QFileInfo::exists(target));
    QFile file(source);
    // QFile::copy does not overwrite: it fails if the target exists, which is why a free name is
    // sought first.
    if (!file.copy(target)) {
        showAppearancePickFailure(file.errorString());
        return {};
    }
    ThemeService *theme = ThemeService::to();
    // The copy stays on disk and its path is returned, so a path in the result does not by itself
    // mean that the background changed.
    if (!theme) {
        showAppearancePickFailure(QStringLiteral("主题服务不可用"));
        return target;
    }
    theme->setCustomBackgroundImage(target);
    ToastUtils::showSuccess(QStringLiteral("背景图片设置成功"));
    return target;
}
