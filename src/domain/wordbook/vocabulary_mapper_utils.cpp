/*
 * Maps free-text categories and review statuses to enum values, display texts, "approved" or
 * "pending", and cover colours. The category mappings trim their text and try keywords from top to
 * bottom; the first match decides and a default ends the list, so the order of the tests is part
 * of the result. The class and the free function each have their own colour table, and the two can
 * give different colours for one text.
 */
#include "vocabulary_mapper_utils.h"

#include "logging/log_utils.h"

#include <initializer_list>

namespace {
const QString vocabularyMapperUtilsTag = QStringLiteral("VocabularyMapperUtils");

bool containsAny(const QString &text, std::initializer_list<const char16_t *> words)
{
    for (const char16_t *word : words) {
        if (text.contains(QStringView(word)))
            return true;
    }
    return false;
}

// Compares the whole text, for short words such as "1" or "test" that would also turn up inside
// "10" or "latest".
bool equalsAny(const QString &text, std::initializer_list<const char16_t *> words)
{
    for (const char16_t *word : words) {
        if (text == QStringView(word))
            return true;
    }
    return false;
}

// The two parts may stand anywhere and in either order: 基础 with 俄语 matches "基础俄语" and "俄语基础"
// alike.
bool containsAll(const QString &text, const char16_t *first, const char16_t *second)
{
    return text.contains(QStringView(first)) && text.contains(QStringView(second));
}

// The quotes keep an empty category visible in the log, as "".
QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}
} // namespace

QString VocabularyMapperUtils::safeToString(const std::optional<QString> &value)
{
    // Only an absent value becomes 其它; a blank one is trimmed to an empty text and returned as
    // that.
    return value ? value->trimmed() : QStringLiteral("其它");
}

QString displayName(VocabularyCategory category)
{
    // `other` breaks out to the return below, which also serves a value outside the enum, so each
    // path gives a text.
    switch (category) {
    case VocabularyCategory::all:
        return QStringLiteral("全部");
    case VocabularyCategory::juniorHigh:
        return QStringLiteral("初中高中");
    case VocabularyCategory::business:
        return QStringLiteral("商业外贸");
    case VocabularyCategory::basicRuzezon:
        return QStringLiteral("基础俄");
    case VocabularyCategory::other:
        break;
    }
    return QStringLiteral("其它");
}

VocabularyCategory VocabularyMapperUtils::mapCategory(const std::optional<QString> &category)
{
    // An absent category reads as empty, matches no keyword and ends as `other`. `all` is not a
    // result of this mapping.
    const QString text = category.value_or(QString()).trimmed();
    LogUtils::printLog(vocabularyMapperUtilsTag, u"映射分类: " + quoted(text));
    // Tested first, so a text with several keywords, such as "商业基础俄语", counts as basicRuzezon and
    // not as business.
    if (text.contains(u"基础俄"))
        return VocabularyCategory::basicRuzezon;
    if (text.contains(u"商业"))
        return VocabularyCategory::business;
    if (containsAny(text, {u"初中", u"高中"}))
        return VocabularyCategory::juniorHigh;
    return VocabularyCategory::other;
}

QString VocabularyMapperUtils::normalizeReviewStatus(const std::optional<QString> &status)
{
    const QString approved = QStringLiteral("approved");
    if (!status)
        return QStringLiteral("pending");
    // Trimming and lower-casing let " Passed " match "passed" and give "approved"; "0", an empty
    // text or an unknown word gives "pending".
    const QString text = status->trimmed().toLower();
    return equalsAny(text, {u"1", u"approved", u"pass", u"passed", u"true", u"通过", u"已审核"})
               ? approved
               : QStringLiteral("pending");
}

bool VocabularyMapperUtils::isReviewed(const std::optional<QString> &status)
{
    return normalizeReviewStatus(status) == u"approved";
}

QColor VocabularyMapperUtils::mapThemeColor(const QString &category)
{
    const QString text = category.trimmed();
    LogUtils::printLog(vocabularyMapperUtilsTag, u"映射主题颜色: " + quoted(text));
    if (text.contains(u"基础俄"))
        return QColor(0x6C5CE7);
    if (text.contains(u"商业"))
        return QColor(0x9C27B0);
    if (containsAny(text, {u"初中", u"高中"}))
        return QColor(0xFF9800);
    // An empty or unknown category gets this colour, which is not the default of the longer table
    // below.
    return QColor(0x2196F3);
}

QColor mapThemeColor(const QString &category)
{
    // Lower-casing serves the English names: "juniorHigh" arrives as "juniorhigh". Keywords below
    // must be lower-case too, or they could not match.
    const QString t = category.trimmed().toLower();
    const auto rgb = [&]() -> QRgb {
        if (containsAll(t, u"基础", u"俄语"))
            return 0x5C6BC0;
        if (containsAny(t, {u"初中", u"高中"}))
            return 0xFF9800;
        if (containsAny(t, {u"商业", u"外贸", u"商务"}))
            return 0x9C27B0;
        // Must stay above the plain 俄语 test: "大学俄语" gets 0x1565C0 here and would get 0x3F51B5
        // there.
        if (containsAll(t, u"大学", u"俄语"))
            return 0x1565C0;
        if (containsAny(t, {u"对外等级考试", u"等级考试", u"对外考试"}))
            return 0xFFB300;
        if (containsAny(t, {u"俄语预科", u"预科", u"预备"}))
            return 0xBB66B4;
        if (containsAll(t, u"用户", u"分享"))
            return 0x00897B;
        // Matches the whole text only, so "其它动物" passes on and gets the colour of 动物, 0x4CAF50.
        if (equalsAny(t, {u"其它", u"other"}))
            return 0x607D8B;
        if (t == u"basicrussian")
            return 0x5C6BC0;
        if (t == u"business")
            return 0x9C27B0;
        if (t == u"juniorhigh")
            return 0xFF9800;
        if (equalsAny(t, {u"university", u"college"}))
            return 0x1565C0;
        if (equalsAny(t, {u"exam", u"test"}))
            return 0xFFB300;
        if (equalsAny(t, {u"preparatory", u"prep"}))
            return 0x66BB6A;
        if (containsAny(t, {u"日常", u"生活"}))
            return 0x2196F3;
        if (t.contains(u"动物"))
            return 0x4CAF50;
        if (t.contains(u"植物"))
            return 0x009688;
        // "it" is compared as a whole because it also occurs inside words such as "literature".
        if (containsAny(t, {u"科技", u"计算机"}) || t == u"it")
            return 0x0D47A1;
        if (containsAny(t, {u"电影", u"电视", u"影视"}))
            return 0xE91E63;
        if (containsAny(t, {u"课堂", u"上课", u"教学"}))
            return 0xFF5722;
        if (containsAny(t, {u"形容词", u"描述"}))
            return 0x673AB7;
        if (containsAny(t, {u"动词", u"代词", u"语法"}))
            return 0x3F51B5;
        if (containsAny(t, {u"特殊", u"重点"}))
            return 0xFFC107;
        if (containsAny(t, {u"视听", u"听说"}))
            return 0xF44336;
        if (containsAny(t, {u"走遍俄罗斯", u"新视线", u"教材"}))
            return 0x5C6BC0;
        // A broad keyword, placed after narrower ones: "俄语教材" was already caught by 教材 above,
        // while "俄语教程" stops here and does not reach the 教程 test.
        if (t.contains(u"俄语"))
            return 0x3F51B5;
        if (containsAny(t, {u"单词", u"词汇"}))
            return 0x00BCD4;
        if (t.contains(u"教程"))
            return 0xFF9800;
        // An empty or unknown category ends here, with the same colour as 基础 with 俄语.
        return 0x5C6BC0;
    }();
    // QColor(QRgb) ignores the alpha byte and makes an opaque colour, so the six-digit values
    // above are enough.
    return QColor(rgb);
}
