#include "custom_wordbook_views.h"

#include <QQmlEngine>

#include <algorithm>
#include <cmath>

CustomWordbookViews *CustomWordbookViews::create(QQmlEngine *engine, QJSEngine *)
{
    return new CustomWordbookViews(engine);
}

int CustomWordbookViews::gridColumns(qreal width)
{
    const int columns = width > 0 ? int(std::floor(width / gridColumnWidth)) : 0;
    return std::clamp(columns, 1, gridMaxColumns);
}

QString CustomWordbookViews::coverIcon(const QString &category)
{
    // Only these exact texts: "商务用语" stays a plain book.
    const QString key = category.toLower();
    if (key == u"商务" || key == u"business")
        return QStringLiteral("business");
    if (key == u"基础俄语" || key == u"basicrussian" || key == u"初中" || key == u"juniorhigh")
        return QStringLiteral("school");
    if (key == u"用户分享")
        return QStringLiteral("people");
    return QStringLiteral("auto_stories");
}

QColor CustomWordbookViews::wordCountColor()
{
    return QColor(0x6C, 0x5C, 0xE7);
}

QColor CustomWordbookViews::difficultyColor(const QString &difficulty)
{
    if (difficulty == u"初级")
        return QColor(0x27, 0xAE, 0x60);
    if (difficulty == u"中级")
        return QColor(0xE6, 0x7E, 0x22);
    if (difficulty == u"高级")
        return QColor(0xE7, 0x4C, 0x3C);
    return QColor(0x95, 0xA5, 0xA6);
}

QColor CustomWordbookViews::visibilityColor(int isPublic)
{
    return isPublic == 1 ? QColor(0x43, 0xA0, 0x47) : QColor(0xFB, 0x8C, 0x00);
}

QColor CustomWordbookViews::previewDifficultyColor()
{
    return QColor(0xFF, 0x98, 0x00);
}

QColor CustomWordbookViews::previewVisibilityColor(bool isPublic)
{
    return isPublic ? QColor(0x4C, 0xAF, 0x50) : QColor(0x9E, 0x9E, 0x9E);
}

QColor CustomWordbookViews::previewCategoryColor()
{
    return QColor(0x21, 0x96, 0xF3);
}
