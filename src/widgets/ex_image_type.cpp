/*
 * Maps the kinds of image to their default side, framing and printable name, and writes the build
 * log line. The functions keep no state and take the kind as a plain int, so each also has an
 * answer for values outside the enum.
 */
#include "ex_image_type.h"

#include "logging/log_utils.h"

#include <QMetaEnum>

#include <cmath>

qreal ExImageUtils::defaultSide(int type)
{
    switch (type) {
    case ExImageType::SmallAvatar:
        return 40;
    case ExImageType::Avatar:
        return 80;
    case ExImageType::BigAvatar:
        return 120;
    case ExImageType::Picture:
        return 100;
    case ExImageType::BigPicture:
        return 200;
    // FullPicture and unknown kinds end here.
    default:
        return -1;
    }
}

int ExImageUtils::framing(int type)
{
    // The comparisons rely on the enum's order, so a new kind must be inserted in its group:
    // BigPicture is 4, above BigAvatar's 2, and gives Box; FullPicture is 5 and gives Whole.
    if (type <= ExImageType::BigAvatar)
        return ExImageType::Circle;
    if (type <= ExImageType::BigPicture)
        return ExImageType::Box;
    return ExImageType::Whole;
}

QUrl ExImageUtils::fileUrl(const QString &path)
{
    return QUrl::fromLocalFile(path);
}

QString ExImageUtils::typeName(int type)
{
    // valueToKey() returns null for a value without a name; 9 is then printed as "9".
    const char *name = QMetaEnum::fromType<ExImageType::Value>().valueToKey(type);
    return name ? QString::fromLatin1(name) : QString::number(type);
}

void ExImageUtils::logBuild(int type, const QString &filePath, const QString &url, qreal width, qreal height)
{
    const auto size = [](qreal value) { return std::isnan(value) ? QStringLiteral("null") : QString::number(value); };
    LogUtils::printLog(QStringLiteral("ExImage"), u"exType: " + typeName(type) + u", filePath: " + filePath
                                                      + u", url: " + url + u", width: " + size(width)
                                                      + u", height: " + size(height));
}
