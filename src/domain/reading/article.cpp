/*
 * Turns categories and difficulties into request values, cache names, display texts and colours
 * and back, and works out an article's excerpt, word count and age text. Both directions read the
 * same two tables: an enumerator picks its row by position, a text is matched by scanning the row
 * names. A value or text that fits no row gets a default instead of an error, so callers need no
 * failure path.
 */
#include "article.h"

#include "framework/clock.h"

#include <QRegularExpression>

#include <array>

namespace {
struct CategoryRow
{
    ArticleCategory value;
    const char *name;
    const char16_t *display;
};
struct DifficultyRow
{
    ArticleDifficulty value;
    const char *name;
    const char16_t *display;
    QRgb colour;
};

// Rows stand in the order of the enumerators, because rowOf() uses the enumerator's number as the
// index: Story is 2 and must be row 2. A new category needs its row at the same position.
constexpr std::array<CategoryRow, 5> articleCategoryRows {{
    {ArticleCategory::All, "all", u"全部"},
    {ArticleCategory::News, "news", u"新闻"},
    {ArticleCategory::Story, "story", u"故事"},
    {ArticleCategory::Culture, "culture", u"文化"},
    {ArticleCategory::Life, "life", u"生活"},
}};
constexpr std::array<DifficultyRow, 4> articleDifficultyRows {{
    {ArticleDifficulty::All, "all", u"全部", 0xFF9E9E9E},
    {ArticleDifficulty::Beginner, "beginner", u"初级", 0xFF4CAF50},
    {ArticleDifficulty::Intermediate, "intermediate", u"中级", 0xFFFF9800},
    {ArticleDifficulty::Advanced, "advanced", u"高级", 0xFFF44336},
}};

const CategoryRow &rowOf(ArticleCategory category)
{
    // A number beyond the table takes row 0, so a stray value 9 reads as "all" instead of reading
    // past the end.
    return articleCategoryRows[size_t(category) < articleCategoryRows.size() ? size_t(category) : 0];
}
const DifficultyRow &rowOf(ArticleDifficulty difficulty)
{
    return articleDifficultyRows[size_t(difficulty) < articleDifficultyRows.size() ? size_t(difficulty) : 0];
}
} // namespace

QString ArticleKinds::wire(ArticleCategory category)
{
    // addFilters() leaves the key out of the request when this is empty, which is how "no filter"
    // is sent.
    return category == ArticleCategory::All ? QString() : valueName(category);
}
QString ArticleKinds::wire(ArticleDifficulty difficulty)
{
    return difficulty == ArticleDifficulty::All ? QString() : valueName(difficulty);
}
QString ArticleKinds::valueName(ArticleCategory category)
{
    return QString::fromLatin1(rowOf(category).name);
}
QString ArticleKinds::valueName(ArticleDifficulty difficulty)
{
    return QString::fromLatin1(rowOf(difficulty).name);
}
QString ArticleKinds::displayName(ArticleCategory category)
{
    return QString::fromUtf16(rowOf(category).display);
}
QString ArticleKinds::displayName(ArticleDifficulty difficulty)
{
    return QString::fromUtf16(rowOf(difficulty).display);
}
QColor ArticleKinds::colour(ArticleDifficulty difficulty)
{
    return QColor::fromRgb(rowOf(difficulty).colour);
}

ArticleCategory ArticleKinds::categoryOf(const QString &text)
{
    // The All row is skipped, so the text "all" gives Culture like an unknown word, while "NEWS"
    // gives News. This keeps All out of decoded articles.
    const QString lower = text.toLower();
    for (const CategoryRow &row : articleCategoryRows)
        if (row.value != ArticleCategory::All && lower == QLatin1StringView(row.name))
            return row.value;
    return ArticleCategory::Culture;
}
ArticleDifficulty ArticleKinds::difficultyOf(const QString &text)
{
    const QString lower = text.toLower();
    for (const DifficultyRow &row : articleDifficultyRows)
        if (row.value != ArticleDifficulty::All && lower == QLatin1StringView(row.name))
            return row.value;
    return ArticleDifficulty::Beginner;
}
ArticleCategory ArticleKinds::categoryAt(int index)
{
    // The range is checked before the cast because the enum is eight bits wide: 257 would
    // otherwise wrap to 1 and pass for News. Here 4 gives Life, 5 and -1 give All.
    return index >= 0 && size_t(index) < articleCategoryRows.size() ? ArticleCategory(index) : ArticleCategory::All;
}
ArticleDifficulty ArticleKinds::difficultyAt(int index)
{
    return index >= 0 && size_t(index) < articleDifficultyRows.size() ? ArticleDifficulty(index)
                                                                       : ArticleDifficulty::All;
}

QString Article::excerptOf(const QString &content)
{
    return content.size() <= excerptLength ? content : content.left(excerptLength) + u"...";
}

int Article::wordCountOf(const QString &content)
{
    // Built once and shared by later calls. The Unicode option lets \s match blanks such as the
    // ideographic space. "a  b" counts 2, and a Chinese text without blanks counts 1 however long
    // it is.
    static const QRegularExpression blanks(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return int(content.split(blanks).size());
}

QString Article::timeAgo(const QDateTime &publishDate, const QDateTime &now)
{
    constexpr qint64 dayMs = 24LL * 60 * 60 * 1000;
    // Counts full spans of 24 hours, not calendar dates: something published 23 hours ago is still
    // today, even across midnight. An invalid date counts as 0 days.
    const qint64 days = publishDate.isValid() ? publishDate.msecsTo(now) / dayMs : 0;
    if (days <= 0)
        return QStringLiteral("今天");
    if (days == 1)
        return QStringLiteral("昨天");
    if (days < 7)
        return QString::number(days) + u"天前";
    // Whole weeks, rounded down: 13 days give 1, 29 days give 4.
    if (days < 30)
        return QString::number(days / 7) + u"周前";
    // A month is taken as 30 days and there is no year step: 59 days give 1, 365 days give 12.
    return QString::number(days / 30) + u"个月前";
}

QString Article::timeAgoNow() const
{
    return timeAgo(publishDate, Clock::current().now());
}
