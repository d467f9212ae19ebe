/*
 * Builds the home grid's default cards from a static table of literals. Each row becomes a card
 * holding Qt strings and a face colour looked up by title and theme. The row order is the default
 * display order. One subtitle depends on which recordings ship, so its row holds null and the text
 * is chosen during the call.
 */
#include "learning_card_data.h"

#include "design/learning_card_colors.h"
#include "widgets/asset_urls.h"

QList<LearningCardData> LearningCardData::defaults(bool dark)
{
    struct Row
    {
        const char16_t *title;
        const char16_t *subtitle;
        const char *icon;
        const char *action;
        const char *target;
    };
    // Titles must be unique, because LearningGridController keys its stored order on them.
    // Renaming one makes the stored title unknown, so that card moves behind the ones the user's
    // stored order still names.
    static const Row rows[] = {
        {u"俄语闯关", u"给新手设计的闯关学习，从零开始轻松入门", "rocket_launch", "route", "/quest-map"},
        {u"俄语字母", nullptr, "abc", "route", "/alphabet"},
        {u"俄语拼读", u"系统学习俄语字母发音规律和组合", "record_voice_over", "route", "/pronunciation"},
        {u"语法学习", u"系统学习俄语语法规则和测试", "school", "route", "/grammar"},
        {u"传统学习", u"经典四选一测试，系统巩固词汇", "quiz", "mode", "traditional"},
        {u"单词闪卡", u"高效记忆法，快速提升词汇量", "flash_on", "mode", "wordFlashcard"},
        {u"句子闪卡", u"通过句子学习，提升语境理解能力", "format_quote", "mode", "sentenceFlashcard"},
        {u"渐进式学习", u"系统学习模式，逐步提升俄语水平", "school", "mode", "progressive"},
        {u"俄语阅读", u"精选俄语文章，提升阅读理解能力", "article", "tab", "1"},
        {u"俄语词典", u"智能俄语词典，支持俄语和中文查询的音频播放", "translate", "tab", "3"},
        {u"听力拼写", u"通过听写练习提高俄语听力水平和拼写水平", "headphones", "route", "/listening-training"},
        {u"形态学分析", u"智能词形分析，支持名词、形容词、动词变格变位", "analytics", "route", "/morphology-analysis"},
        {u"随身听", u"唱片机风格播放器，循环播放已学单词", "album", "route", "/walkman"},
        {u"文本朗读", u"输入中文/俄语或混合文本，自动分段朗读", "record_voice_over", "route", "/text-tts-reader"},
        {u"俄语方言地图", u"交互地图展示口音差异与详解（莫斯科/彼得堡/白俄罗斯等）", "public", "route", "/dialect-map"},
        {u"手写体转换", u"打印体转手写体，支持练习描边和导出图片", "edit", "route", "/handwriting"},
        {u"重音查询", u"智能重音标注，支持单词和句子查询", "text_fields", "route", "/stress"},
        {u"图书资源", u"精选俄语学习图书资源，支持在线阅读和下载", "library_books", "route", "/book-resources"},
        {u"文本检查", u"智能检查俄语文本，纠正语法和拼写错误", "spellcheck", "route", "/text-check"},
        {u"词书商店", u"海量精选词书资源，一键添加开始学习", "store", "store", "/vocabulary/store"},
    };
    QList<LearningCardData> cards;
    // The letters' line names a person's recordings only when those ship.
    const QString letters = AssetUrls::recordedByPerson(QStringLiteral("letters"))
                                ? QStringLiteral("学习33个俄语字母，支持真人发音和手写体")
                                : QStringLiteral("学习33个俄语字母，支持字母发音和手写体");
    for (const Row &row : rows) {
        const QString title = QString::fromUtf16(row.title);
        // A null subtitle selects the letters line, so another row left without a subtitle would
        // show that text too. `fromLatin1` reads the icon, action and target byte by byte, so
        // those columns need to stay plain ASCII.
        cards.append({title, row.subtitle ? QString::fromUtf16(row.subtitle) : letters, QString::fromLatin1(row.icon),
            LearningCardColors::faceColor(title, dark), QString::fromLatin1(row.action),
            QString::fromLatin1(row.target)});
    }
    return cards;
}
