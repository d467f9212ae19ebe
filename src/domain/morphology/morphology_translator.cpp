/*
 * Maps tag codes to Chinese labels and ranks the case codes for sorting. Both label look-ups work
 * alike: a constant hash is built on the first call, the tag is brought to the case in which that
 * hash's keys are written, and a miss returns the caller's text. Parts of speech are keyed in
 * upper case and grammemes in lower case, so the two tables stay separate and each needs its own
 * folding. No state changes after the hashes are built.
 */
#include "morphology_translator.h"

#include <QHash>
#include <QStringList>

QString MorphologyTranslator::translatePos(const QString &tag)
{
    static const QHash<QString, QString> labels{
        {u"NOUN"_qs, u"名词"_qs},       {u"ADJF"_qs, u"形容词（全尾）"_qs}, {u"ADJS"_qs, u"形容词（短尾）"_qs},
        {u"COMP"_qs, u"比较级"_qs},     {u"VERB"_qs, u"动词"_qs},           {u"INFN"_qs, u"动词不定式"_qs},
        {u"PRTF"_qs, u"形动词（全尾）"_qs}, {u"PRTS"_qs, u"形动词（短尾）"_qs}, {u"GRND"_qs, u"副动词"_qs},
        {u"NUMR"_qs, u"数词"_qs},       {u"ADVB"_qs, u"副词"_qs},           {u"NPRO"_qs, u"代词"_qs},
        {u"PRED"_qs, u"谓语词"_qs},     {u"PREP"_qs, u"前置词"_qs},         {u"CONJ"_qs, u"连接词"_qs},
        {u"PRCL"_qs, u"语气词"_qs},     {u"INTJ"_qs, u"感叹词"_qs},         {u"LATN"_qs, u"拉丁字母"_qs},
        {u"NUMB"_qs, u"数字"_qs},       {u"ROMN"_qs, u"罗马数字"_qs},       {u"PNCT"_qs, u"标点符号"_qs},
        {u"SYMB"_qs, u"符号"_qs},       {u"UNKN"_qs, u"未知"_qs},
    };
    // Only the look-up key is folded; the fallback is the tag as received. So "noun" gives 名词,
    // while an unlisted "Abc" comes back as "Abc", not "ABC".
    return labels.value(tag.toUpper(), tag);
}

QString MorphologyTranslator::translateGrammeme(const QString &tag)
{
    static const QHash<QString, QString> labels{
        {u"nomn"_qs, u"一格"_qs},     {u"gent"_qs, u"二格"_qs},     {u"datv"_qs, u"三格"_qs},
        {u"accs"_qs, u"四格"_qs},     {u"ablt"_qs, u"五格"_qs},     {u"loct"_qs, u"六格"_qs},
        {u"voct"_qs, u"呼格"_qs},     {u"gen2"_qs, u"二格(第二形式)"_qs}, {u"acc2"_qs, u"四格(第二形式)"_qs},
        {u"loc2"_qs, u"六格(第二形式)"_qs}, {u"sing"_qs, u"单数"_qs}, {u"plur"_qs, u"复数"_qs},
        {u"masc"_qs, u"阳性"_qs},     {u"femn"_qs, u"阴性"_qs},     {u"neut"_qs, u"中性"_qs},
        {u"1per"_qs, u"第一人称"_qs}, {u"2per"_qs, u"第二人称"_qs}, {u"3per"_qs, u"第三人称"_qs},
        {u"pres"_qs, u"现在时"_qs},   {u"past"_qs, u"过去时"_qs},   {u"futr"_qs, u"将来时"_qs},
        {u"perf"_qs, u"完成体"_qs},   {u"impf"_qs, u"未完成体"_qs}, {u"actv"_qs, u"主动态"_qs},
        {u"pssv"_qs, u"被动态"_qs},   {u"indc"_qs, u"陈述式"_qs},   {u"impr"_qs, u"命令式"_qs},
        {u"cndi"_qs, u"假定式"_qs},   {u"comp"_qs, u"比较级"_qs},   {u"supr"_qs, u"最高级"_qs},
        {u"anim"_qs, u"动物性"_qs},   {u"inan"_qs, u"非动物性"_qs},
    };
    return labels.value(tag.toLower(), tag);
}

int MorphologyTranslator::getCaseOrder(const QString &code)
{
    static const QStringList order{u"nomn"_qs, u"gent"_qs, u"datv"_qs, u"accs"_qs, u"ablt"_qs, u"loct"_qs};
    const qsizetype index = order.indexOf(code.toLower());
    // The index is shifted to start at 1, so "gent" at index 1 gives 2. The second forms gen2,
    // acc2 and loc2 have labels above but no place in this list, so they get 99 and sort behind
    // the six main cases.
    return index < 0 ? 99 : int(index) + 1;
}
