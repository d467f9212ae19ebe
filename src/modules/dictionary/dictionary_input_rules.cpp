/*
 * Classifies query text by script and supplies the hints and tips shown around the search field.
 */
#include "dictionary_input_rules.h"

#include "base/text_script.h"

namespace DictionaryInputRules {

bool isRuzezonText(const QString &text)
{
    return TextScript::containsRuzezonLetter(text);
}

bool isChineseText(const QString &text)
{
    return TextScript::containsBasicIdeograph(text);
}

QString searchHint(const QString &text)
{
    if (text.isEmpty())
        return u"输入俄语单词、句子或中文"_qs;
    // One matching character is enough, so "hello мир" gets this hint too. Blanks alone are not
    // empty and fall through to the last hint.
    if (isChineseText(text) || isRuzezonText(text))
        return u"正在搜索查询中..."_qs;
    return u"正在搜索..."_qs;
}

QString initialSearchHint()
{
    return u"输入单词、句子或中文（建议单词）"_qs;
}

const QStringList &dailyTips()
{
    // Built on the first call and kept for the process, so the returned reference stays valid.
    // U+0301 is a combining stress mark and must directly follow its vowel.
    static const QStringList tips{
        u"俄语中的名词有三种性：阳性、阴性和中性。词尾通常决定了名词的性。"_qs,
        u"俄语有6个格：一格、二格、三格、四格、五格和六格。"_qs,
        u"在俄语中，重音的位置可能会改变单词的意思，例如：за\u0301мок (城堡) 和 замо\u0301к (锁)。"_qs,
        u"俄语动词有两种体：未完成体和完成体。未完成体表示过程，完成体表示结果。"_qs,
        u"俄语的颤音 \"Р\" 需要舌尖颤动，练习时可以尝试发 \"得-儿-Aa\" 的音。"_qs,
        u"俄语中 \"你好\" (Здравствуйте) 比较正式，朋友之间常用 \"Привет\"。"_qs,
        u"俄语的手写体（草书）和印刷体差别很大，建议初学者专门练习手写体。"_qs,
        u"在俄语中，否定词 \"не\" 通常放在它所否定的词之前。"_qs,
        u"俄语的语序比较灵活，但通常主语在谓语之前。"_qs,
        u"俄语中有33个字母，其中10个元音，21个辅音，还有硬音符号和软音符号。"_qs,
        u"软音符号 \"ь\" 不发音，但会使其前面的辅音变软。"_qs,
        u"硬音符号 \"ъ\" 也不发音，用于在元音前分开辅音。"_qs,
        u"俄语的数字 \"1\" 和 \"2\" 有性别的变化，例如：один стол (一张桌子), одна книга (一本书)。"_qs,
        u"学习俄语变格时，可以先掌握单数变格，再学习复数变格。"_qs,
        u"多听俄语歌曲和看俄语电影是培养语感的好方法。"_qs,
    };
    return tips;
}

QString dailyTipFor(const QDateTime &now)
{
    // The remainder keeps the index inside the list: with 15 tips, millisecond 437 picks index 2.
    return dailyTips().at(now.time().msec() % dailyTips().size());
}

} // namespace DictionaryInputRules
