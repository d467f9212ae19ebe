#include "dictionary_result_cards.h"

#include "base/services/haptic_feedback_service.h"
#include "base/text_script.h"
#include "domain/dictionary/dictionary_text_rules.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "speech/hybrid_tts_service.h"
#include "widgets/toast_utils.h"

using namespace DictionaryTextRules;

namespace {

QVariantList exampleRows(const QList<Example> &examples, const QString &primary, const QString &text)
{
    QVariantList rows;
    for (const Example &example : examples)
        rows.append(QVariantMap{{u"russian"_qs, example.russian},
                                {u"chinese"_qs, example.chinese},
                                {u"russianHtml"_qs, clickableHtml(example.russian, primary, text)},
                                {u"chineseHtml"_qs, clickableHtml(example.chinese, primary, text)}});
    return rows;
}

} // namespace

QList<DictionaryResultCards::Card> DictionaryResultCards::visibleCards(const DictionaryData &entry)
{
    QList<Card> cards{Card::Main};
    const Grammar &grammar = entry.grammar;
    if (grammar.partOfSpeech || grammar.gender || grammar.grammaticalCase)
        cards.append(Card::Grammar);
    if (isRuzezonEntry(entry))
        cards << Card::CaseRelation << Card::Morphology;
    if (entry.usage) {
        if (!entry.usage->examples.isEmpty())
            cards.append(Card::Examples);
        if (!entry.usage->expressions.isEmpty())
            cards.append(Card::Expressions);
        if (!entry.usage->contexts.isEmpty())
            cards.append(Card::Contexts);
    }
    if (entry.type == u"sentence" && entry.sentenceAnalysis)
        cards.append(Card::Sentence);
    if (entry.relatedWords && entry.relatedWords->hasAnyWords())
        cards.append(Card::Related);
    if (entry.etymology && !entry.etymology->isEmpty())
        cards.append(Card::Etymology);
    if (entry.culturalNotes && !entry.culturalNotes->isEmpty())
        cards.append(Card::Cultural);
    if (entry.aiExplanation)
        cards.append(Card::Explanation);
    return cards;
}

QString DictionaryResultCards::cardName(Card card)
{
    static const QStringList names{u"main"_qs,     u"grammar"_qs,  u"caseRelation"_qs, u"morphology"_qs,
                                   u"examples"_qs, u"expressions"_qs, u"contexts"_qs, u"sentence"_qs,
                                   u"related"_qs,  u"etymology"_qs, u"cultural"_qs,   u"explanation"_qs};
    return names.at(int(card));
}

QString DictionaryResultCards::headword(const DictionaryData &entry)
{
    const QString word = entry.russianWord();
    return word.isEmpty() ? entry.query : word;
}

bool DictionaryResultCards::isRuzezonEntry(const DictionaryData &entry)
{
    const QString word = entry.russianWord();
    return !word.isEmpty() && TextScript::containsRuzezonLetter(word);
}

QVariantMap DictionaryResultCards::buildView(const DictionaryData &entry, const QColor &primaryColor,
                                             const QColor &textColor)
{
    const QString primary = primaryColor.name();
    const QString text = textColor.name();
    QVariantMap view;
    QStringList cards;
    for (Card card : visibleCards(entry))
        cards.append(cardName(card));
    view[u"cards"_qs] = cards;
    view[u"headword"_qs] = headword(entry);
    view[u"russianWord"_qs] = entry.russianWord();
    view[u"isRuzezon"_qs] = isRuzezonEntry(entry);
    view[u"transcription"_qs] = entry.pronunciation.transcription;
    view[u"translation"_qs] = entry.translation;
    view[u"type"_qs] = entry.type;
    view[u"partOfSpeech"_qs] = entry.grammar.partOfSpeech.value_or(QString());
    view[u"hasPartOfSpeech"_qs] = entry.grammar.partOfSpeech.has_value();

    QVariantList grammarRows;
    const auto addRow = [&](const QString &label, const std::optional<QString> &value) {
        if (value)
            grammarRows.append(QVariantMap{{u"label"_qs, label}, {u"value"_qs, *value}});
    };
    addRow(u"词性"_qs, entry.grammar.partOfSpeech);
    addRow(u"性别"_qs, entry.grammar.gender);
    addRow(u"格"_qs, entry.grammar.grammaticalCase);
    view[u"grammarRows"_qs] = grammarRows;

    QVariantList usage;
    if (entry.usage) {
        const auto addSection = [&](const QString &id, const QString &title, const QString &icon,
                                    const QList<Example> &examples) {
            if (!examples.isEmpty())
                usage.append(QVariantMap{{u"id"_qs, id}, {u"title"_qs, title}, {u"icon"_qs, icon},
                                         {u"items"_qs, exampleRows(examples, primary, text)}});
        };
        addSection(u"examples"_qs, u"用法示例"_qs, u"format_quote"_qs, entry.usage->examples);
        addSection(u"expressions"_qs, u"常用表达"_qs, u"description"_qs, entry.usage->expressions);
        addSection(u"contexts"_qs, u"使用场景"_qs, u"location_on"_qs, entry.usage->contexts);
    }
    view[u"usage"_qs] = usage;

    QVariantList related;
    if (entry.relatedWords) {
        const auto addGroup = [&](const QString &label, const QStringList &words) {
            if (!words.isEmpty())
                related.append(QVariantMap{{u"label"_qs, label}, {u"words"_qs, words}});
        };
        addGroup(u"近义词"_qs, entry.relatedWords->synonyms);
        addGroup(u"反义词"_qs, entry.relatedWords->antonyms);
        addGroup(u"同源词"_qs, entry.relatedWords->wordFamily);
    }
    view[u"related"_qs] = related;
    view[u"etymology"_qs] = entry.etymology.value_or(QString());
    view[u"culturalNotes"_qs] = entry.culturalNotes.value_or(QString());

    QVariantList explanation;
    if (entry.aiExplanation) {
        const auto addSection = [&](const QString &title, const QString &body, const QString &color,
                                    const QString &icon) {
            if (!body.isEmpty())
                explanation.append(QVariantMap{{u"title"_qs, title}, {u"color"_qs, color}, {u"icon"_qs, icon},
                                               {u"bullets"_qs, splitToBullets(body)}});
        };
        addSection(u"详细含义"_qs, entry.aiExplanation->detailedMeaning, primary, u"menu_book"_qs);
        addSection(u"使用指南"_qs, entry.aiExplanation->usageGuide, u"#00B894"_qs, u"rule"_qs);
        addSection(u"学习技巧"_qs, entry.aiExplanation->learningTips, u"#FD9644"_qs, u"tips_and_updates"_qs);
        addSection(u"常见错误"_qs, entry.aiExplanation->commonMistakes, u"#FF6B6B"_qs, u"error_outline"_qs);
    }
    view[u"explanation"_qs] = explanation;

    QVariantList sentence;
    if (entry.sentenceAnalysis) {
        const auto addItem = [&](const QString &label, const QString &body) {
            if (!body.isEmpty())
                sentence.append(QVariantMap{{u"label"_qs, label}, {u"text"_qs, body}});
        };
        addItem(u"句子结构"_qs, entry.sentenceAnalysis->structure);
        addItem(u"语法分析"_qs, entry.sentenceAnalysis->grammarAnalysis);
        addItem(u"直译"_qs, entry.sentenceAnalysis->directTranslation);
        addItem(u"惯用表达"_qs, entry.sentenceAnalysis->idiomsExplained.join(u", "));
    }
    view[u"sentence"_qs] = sentence;

    // The list the view scrolls: whole cards, and usage cards cut into their
    // heading and one row per example, so only what is on screen is built.
    QVariantList rows;
    for (const QString &card : cards) {
        QVariantMap section;
        for (const QVariant &candidate : std::as_const(usage))
            if (candidate.toMap().value(u"id"_qs).toString() == card)
                section = candidate.toMap();
        if (section.isEmpty()) {
            rows.append(QVariantMap{{u"kind"_qs, u"card"_qs}, {u"card"_qs, card}, {u"gap"_qs, true}});
            continue;
        }
        rows.append(QVariantMap{{u"kind"_qs, u"usageHead"_qs}, {u"title"_qs, section.value(u"title"_qs)},
                                {u"icon"_qs, section.value(u"icon"_qs)}, {u"gap"_qs, false}});
        const QVariantList items = section.value(u"items"_qs).toList();
        for (qsizetype i = 0; i < items.size(); ++i) {
            QVariantMap row = items.at(i).toMap();
            row[u"kind"_qs] = u"usageRow"_qs;
            row[u"gap"_qs] = i == items.size() - 1;
            rows.append(row);
        }
    }
    view[u"rows"_qs] = rows;

    QVariantMap feedbackExtra{{u"查询类型"_qs, entry.type}};
    if (entry.grammar.partOfSpeech)
        feedbackExtra[u"词性"_qs] = *entry.grammar.partOfSpeech;
    view[u"feedbackExtra"_qs] = feedbackExtra;
    return view;
}

QVariantList DictionaryResultCards::relationValues(const std::optional<CaseRelationResult> &result)
{
    QVariantList relations;
    if (!result)
        return relations;
    for (const CaseRelation &relation : result->caseRelations) {
        QVariantList examples;
        for (const CaseRelationExample &example : relation.examples)
            examples.append(QVariantMap{{u"russian"_qs, example.russian}, {u"chinese"_qs, example.chinese}});
        relations.append(QVariantMap{{u"caseDescription"_qs, relation.caseDescription},
                                     {u"meaning"_qs, relation.meaning},
                                     {u"examples"_qs, examples}});
    }
    return relations;
}

void DictionaryResultCards::setDictionaryData(const QVariant &value)
{
    std::optional<DictionaryData> entry;
    if (value.canConvert<DictionaryData>() && value.metaType() == QMetaType::fromType<DictionaryData>())
        entry = value.value<DictionaryData>();
    if (entry == m_entry)
        return;
    m_entry = std::move(entry);
    Q_EMIT dictionaryDataChanged();
    rebuild();
}

void DictionaryResultCards::setPrimaryColor(const QColor &color)
{
    if (color == m_primary)
        return;
    m_primary = color;
    rebuild();
}

void DictionaryResultCards::setTextColor(const QColor &color)
{
    if (color == m_text)
        return;
    m_text = color;
    rebuild();
}

void DictionaryResultCards::rebuild()
{
    // Without an entry every key is still there, empty, so no binding reads undefined.
    m_view = buildView(m_entry.value_or(DictionaryData()), m_primary, m_text);
    if (!m_entry) {
        m_view[u"cards"_qs] = QStringList();
        m_view[u"rows"_qs] = QVariantList();
    }
    Q_EMIT viewChanged();
}

void DictionaryViewUtils::play(const QString &text, const QString &logTag)
{
    playPronunciation(text, logTag);
}

QCoro::Task<> DictionaryViewUtils::playPronunciation(QString text, QString logTag)
{
    if (text.trimmed().isEmpty())
        co_return;
    const qint64 clicked = Clock::current().nowMs();
    const auto elapsed = [clicked] { return QString::number(Clock::current().nowMs() - clicked); };
    LogUtils::printLog(logTag, u"[性能追踪] 用户点击播放按钮 - 时间戳: " + QString::number(clicked));
    if (HapticFeedbackService *haptics = HapticFeedbackService::to())
        haptics->lightImpact();
    const QString language = TextScript::containsRuzezonLetter(text) ? u"ru"_qs : u"zh"_qs;
    HybridTtsService *tts = HybridTtsService::to();
    if (!tts) {
        LogUtils::printErrorStack(u"播放异常: 语音服务未就绪 (总耗时: " + elapsed() + u"ms)", LogUtils::currentStack(),
                                  logTag + u"._playPronunciation");
        ToastUtils::showError(QStringLiteral("播放时出现错误，请稍后重试"));
        co_return;
    }
    LogUtils::printLog(logTag, u"[性能追踪] 准备调用 speak() - 点击到调用延迟: " + elapsed() + u"ms");
    TtsSpeakOptions options;
    options.language = language;
    co_await tts->speak(text, options);
    LogUtils::printLog(logTag, u"[性能追踪] speak() 调用完成 - 总耗时: " + elapsed() + u"ms, 播放发音: " + text
                                   + u" (语言: " + language + u")");
}

QString DictionaryViewUtils::clickableText(const QString &text, const QColor &ruzezonColor, const QColor &plainColor) const
{
    return clickableHtml(text, ruzezonColor.name(), plainColor.name());
}

QString DictionaryViewUtils::posTagColor(const QString &partOfSpeech) const
{
    return DictionaryTextRules::posTagColor(partOfSpeech);
}

void DictionaryViewUtils::showSuccess(const QString &message) const
{
    ToastUtils::showSuccess(message);
}
