/*
 * Turns a word book's category, title and counts into the icon, colour, labels and hints that
 * present it, and opens its word list. The results are worked out from the arguments alone, with
 * no state kept between calls. Labels and hints come in pairs that share a threshold: a hint is
 * empty exactly when its action is available, and otherwise says why it is not. Change both sides
 * of a pair together.
 */
#include "vocabulary_book_icon_utils.h"

#include "domain/wordbook/vocabulary_mapper_utils.h"
#include "domain/wordbook/wordbook_covers.h"
#include "framework/navigation.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

#include <QQmlEngine>

#include <algorithm>
#include <array>

namespace {
// A missing category becomes an empty string, which matches no icon rule and so ends at the
// default "book".
QString categoryText(const QVariant &category)
{
    return category.isValid() && !category.isNull() ? category.toString() : QString();
}

using Parts = std::array<const char16_t *, 3>; // unused places are null

// If equals is set, the other conditions are ignored; otherwise all and any must both hold. A row
// with none of the three would match every text and hide the rows below it.
struct IconRule
{
    Parts all; // every one is contained
    Parts any; // one of them is contained
    const char16_t *equals;
    const char *icon;
};

// Tested from the top; the first row that matches wins.
const IconRule iconRules[] = {
    {{u"基础", u"俄语"}, {}, nullptr, "school"},
    {{}, {u"初中", u"高中"}, nullptr, "school"},
    {{}, {u"商业", u"外贸", u"商务"}, nullptr, "business_center"},
    {{u"大学", u"俄语"}, {}, nullptr, "school"},
    {{u"用户", u"分享"}, {}, nullptr, "share"},
    {{}, {}, u"其它", "book"},
    {{}, {}, u"other", "book"},
    {{}, {}, u"basicrussian", "school"},
    {{}, {}, u"business", "business_center"},
    {{}, {}, u"juniorhigh", "school"},
    {{}, {u"日常", u"生活"}, nullptr, "home"},
    {{}, {u"动物"}, nullptr, "pets"},
    {{}, {u"植物"}, nullptr, "eco"},
    {{}, {u"科技", u"计算机"}, nullptr, "computer"},
    {{}, {}, u"it", "computer"},
    {{}, {u"电影", u"电视", u"影视"}, nullptr, "movie"},
    {{}, {u"课堂", u"上课", u"教学"}, nullptr, "class"},
    {{}, {u"形容词", u"描述"}, nullptr, "text_fields"},
    {{}, {u"动词", u"代词", u"语法"}, nullptr, "format_quote"},
    {{}, {u"特殊", u"重点"}, nullptr, "star"},
    {{}, {u"视听", u"听说"}, nullptr, "headphones"},
    {{}, {u"走遍俄罗斯", u"新视线", u"教材"}, nullptr, "menu_book"},
    {{}, {u"俄语"}, nullptr, "language"},
    {{}, {u"单词", u"词汇"}, nullptr, "library_books"},
    {{}, {u"教程"}, nullptr, "menu_book"},
};

bool matches(const IconRule &rule, const QString &text)
{
    // Compares the whole text, so the short "it" matches a category "IT" but not "edit".
    if (rule.equals)
        return text == QStringView(rule.equals);
    for (const char16_t *part : rule.all) {
        if (part && !text.contains(QStringView(part)))
            return false;
    }
    // An empty first place means there is no such condition, so a row's any parts must be filled
    // from the front.
    if (!rule.any[0])
        return true;
    return std::any_of(rule.any.cbegin(), rule.any.cend(),
                       [&](const char16_t *part) { return part && text.contains(QStringView(part)); });
}
} // namespace

VocabularyBookIconUtils *VocabularyBookIconUtils::create(QQmlEngine *engine, QJSEngine *)
{
    return new VocabularyBookIconUtils(engine);
}

QString VocabularyBookIconUtils::getBookIcon(const QVariant &category)
{
    // Lowercased before the comparison, so Latin text in the table must be lower case to match.
    const QString text = categoryText(category).trimmed().toLower();
    // Order matters because the parts overlap: 商务俄语 meets the business row before the general 俄语
    // row and gets "business_center", while plain 俄语 gets "language".
    for (const IconRule &rule : iconRules) {
        if (matches(rule, text))
            return QString::fromLatin1(rule.icon);
    }
    return QStringLiteral("book");
}

QString VocabularyBookIconUtils::getShortTitle(const QString &title)
{
    return WordbookCovers::coverTitle(title);
}

QColor VocabularyBookIconUtils::themeColor(const QVariant &category)
{
    return mapThemeColor(categoryText(category));
}

// False for an empty book, and also when more words are learned than the book now holds, as with
// 12 of 10.
bool VocabularyBookIconUtils::hasWordsLeft(int learnedWords, int totalWords)
{
    return totalWords - learnedWords >= 1;
}

// The number is what remains: 30 learned of 100 gives 开始学习(70).
QString VocabularyBookIconUtils::startLabel(int learnedWords, int totalWords)
{
    if (!hasWordsLeft(learnedWords, totalWords))
        return QStringLiteral("已完成学习");
    return u"开始学习("_qs + QString::number(totalWords - learnedWords) + u')';
}

QString VocabularyBookIconUtils::startHint(int learnedWords, int totalWords, const QString &title)
{
    if (hasWordsLeft(learnedWords, totalWords))
        return QString();
    // No words are left at this point, so nothing learned means that the book itself is empty.
    if (learnedWords == 0)
        return QStringLiteral("词书中还没有单词，请先添加单词哦~");
    return u"🎉 恭喜！你已完成《"_qs + title + u"》的学习，可以进行复习巩固记忆"_qs;
}

QString VocabularyBookIconUtils::reviewLabel(int wordReviewCount)
{
    if (wordReviewCount < 1)
        return QStringLiteral("暂无复习内容");
    return u"复习模式("_qs + QString::number(wordReviewCount) + u')';
}

// The order decides: a book not yet started gets its own text even if it has no words. The last
// text is reached once learned words equal or exceed the total.
QString VocabularyBookIconUtils::reviewHint(int learnedWords, int totalWords, int wordReviewCount)
{
    if (wordReviewCount >= 1)
        return QString();
    if (learnedWords == 0)
        return QStringLiteral("还没有开始学习，点击\"开始学习\"开始你的俄语之旅吧！");
    if (learnedWords < totalWords)
        return QStringLiteral("当前无需复习，继续学习新单词吧！");
    return QStringLiteral("太棒了！所有单词都已掌握，继续保持！");
}

// Expects a fraction, not a percentage: 0.4567 becomes 45.7%. Values outside 0 to 1 are not
// clamped.
QString VocabularyBookIconUtils::percentText(double fraction)
{
    return QString::number(fraction * 100, 'f', 1) + u'%';
}

void VocabularyBookIconUtils::showHint(const QString &text)
{
    ToastUtils::showInfo(text);
}

void VocabularyBookIconUtils::openWordList(const QString &wordbookId)
{
    // Without an id there is no list to show, so the user gets an error and the page stays.
    if (wordbookId.isEmpty()) {
        ToastUtils::showError(QStringLiteral("词书ID无效"));
        return;
    }
    LogUtils::printLog(QStringLiteral("VocabularyBookCard"), u"打开词书单词列表: "_qs + wordbookId);
    Navigation::instance().open(QStringLiteral("/wordbook-words"), QVariantMap{{"wordbookId", wordbookId}},
                                Navigation::Operation::Push);
}
