/*
 * Derives a book cover's category text, icon name and colour, and its shortened title. The QML
 * calls share one path: textOf() makes null and undefined an empty optional, categoryOf() fills in
 * the default name, and the result goes on to the icon or colour lookup. The class holds no data
 * of its own.
 */
#include "wordbook_covers.h"

#include "domain/wordbook/vocabulary_mapper_utils.h"

#include <QQmlEngine>
#include <QTextBoundaryFinder>

namespace {
std::optional<QString> textOf(const QVariant &value)
{
    // Without this check a missing category would become empty text, which categoryOf() passes on
    // instead of replacing.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}
} // namespace

WordbookCovers *WordbookCovers::create(QQmlEngine *engine, QJSEngine *)
{
    return new WordbookCovers(engine);
}

QString WordbookCovers::categoryOf(const std::optional<QString> &category)
{
    return category ? *category : QStringLiteral("其它");
}

QString WordbookCovers::categoryIcon(const QString &category)
{
    const QString t = category.trimmed().toLower();
    const QString school = QStringLiteral("school");
    const QString business = QStringLiteral("business_center");
    // The first match wins: "基础商务俄语" fits both this test and the business one, and gets the school
    // icon.
    if ((t.contains(u"基础") && t.contains(u"俄语")) || t.contains(u"初中") || t.contains(u"高中")
        || (t.contains(u"大学") && t.contains(u"俄语")))
        return school;
    if (t.contains(u"商业") || t.contains(u"外贸") || t.contains(u"商务"))
        return business;
    if (t.contains(u"用户") && t.contains(u"分享"))
        return QStringLiteral("share");
    if (t == u"basicrussian" || t == u"juniorhigh")
        return school;
    if (t == u"business")
        return business;
    return QStringLiteral("book");
}

QString WordbookCovers::shortTitle(const QString &title)
{
    const std::optional<QString> cut = leadingCharacters(title, shortTitleLength);
    return cut ? *cut + u"..." : title;
}

// Counts graphemes, so a letter with a combining mark is not split. With count 6, seven plain
// letters set cut to 6 at the sixth boundary and return at the seventh; six letters run out of
// boundaries first and give none.
std::optional<QString> WordbookCovers::leadingCharacters(const QString &text, int count)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int characters = 0;
    qsizetype cut = 0;
    while (graphemes.toNextBoundary() != -1) {
        ++characters;
        if (characters == count)
            cut = graphemes.position();
        if (characters > count)
            return text.left(cut);
    }
    return std::nullopt;
}

QString WordbookCovers::category(const QVariant &category)
{
    return categoryOf(textOf(category));
}

QString WordbookCovers::icon(const QVariant &category)
{
    return categoryIcon(categoryOf(textOf(category)));
}

QColor WordbookCovers::color(const QVariant &category)
{
    return VocabularyMapperUtils::mapThemeColor(categoryOf(textOf(category)));
}
