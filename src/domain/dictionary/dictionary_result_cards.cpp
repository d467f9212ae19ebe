/*
 * Prepares a dictionary entry for display and plays its pronunciation. The entry and two colours
 * are the inputs; when one of them changes, rebuild runs buildView, stores the result in m_view
 * and hands its rows to m_rows. buildView lets visibleCards decide which cards appear and in what
 * order, then fills the texts of each card and the flat list of rows. Feedback is sent from the
 * same stored view. The DictionaryViewUtils methods stand apart from this state and work only on
 * their arguments.
 */
#include "dictionary_result_cards.h"

#include "base/services/haptic_feedback_service.h"
#include "base/text_script.h"
#include "domain/dictionary/dictionary_text_rules.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "speech/speech_port.h"
#include "widgets/feedback/feedback_sheets.h"
#include "widgets/toast_utils.h"

using namespace DictionaryTextRules;

// The order of the appends is the order on screen. Main is there for any entry, even an empty one,
// which is why rebuild has to clear the cards itself when there is no entry.
QList<DictionaryResultCards::Card> DictionaryResultCards::visibleCards(const DictionaryData &entry)
{
    QList<Card> cards{Card::Main};
    const Grammar &grammar = entry.grammar;
    // Tense and inflections do not open this card. The three tested members are the ones buildView
    // turns into rows, so the card never appears without a row.
    if (grammar.partOfSpeech || grammar.gender || grammar.grammaticalCase)
        cards.append(Card::Grammar);
    if (isRuzezonEntry(entry))
        cards << Card::CaseRelation << Card::Morphology;
    if (entry.usage) {
        // Each list is tested by itself, because an entry adapted from a list item has a usage
        // record even when it holds no examples.
        if (!entry.usage->examples.isEmpty())
            cards.append(Card::Examples);
        if (!entry.usage->expressions.isEmpty())
            cards.append(Card::Expressions);
        if (!entry.usage->contexts.isEmpty())
            cards.append(Card::Contexts);
    }
    // Both conditions are needed: a word that happens to carry an analysis does not get the
    // sentence card.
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

// The names are looked up by the number of the enum value, so their order must follow the
// declaration of Card. A new card needs its name at the same position, or later cards get the
// wrong name.
QString DictionaryResultCards::cardName(Card card)
{
    static const QStringList names{u"main"_qs,     u"grammar"_qs,  u"caseRelation"_qs, u"morphology"_qs,
                                   u"examples"_qs, u"expressions"_qs, u"contexts"_qs, u"sentence"_qs,
                                   u"related"_qs,  u"etymology"_qs, u"cultural"_qs,   u"explanation"_qs};
    return names.at(int(card));
}

// Falls back to the query when the entry has neither a `russian` text nor an original form, so the
// title is not blank while a query is known.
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

// Depends only on its arguments and starts from a fresh view, so nothing of an earlier entry can
// remain. The colours are inputs because they are written as text into the HTML of the examples
// and into the first explanation section.
DictionaryResultView DictionaryResultCards::buildView(
    const DictionaryData &entry, const QColor &primaryColor, const QColor &textColor)
{
    const QString primary = primaryColor.name();
    const QString text = textColor.name();
    DictionaryResultView view;
    for (Card card : visibleCards(entry))
        view.cards.append(cardName(card));
    view.headword = headword(entry);
    view.russianWord = entry.russianWord();
    view.isRuzezon = isRuzezonEntry(entry);
    view.transcription = entry.pronunciation.transcription;
    view.translation = entry.translation;
    view.type = entry.type;
    view.partOfSpeech = entry.grammar.partOfSpeech.value_or(QString());
    view.hasPartOfSpeech = entry.grammar.partOfSpeech.has_value();

    // Tests presence and not emptiness, to agree with the condition for the grammar card in
    // visibleCards.
    const auto addRow = [&](const QString &label, const std::optional<QString> &value) {
        if (value)
            view.grammarRows.append({label, *value});
    };
    addRow(u"词性"_qs, entry.grammar.partOfSpeech);
    addRow(u"性别"_qs, entry.grammar.gender);
    addRow(u"格"_qs, entry.grammar.grammaticalCase);

    if (entry.relatedWords) {
        // Empty groups are skipped, so an entry with synonyms only gives one group; hasAnyWords
        // keeps the card away when none is left.
        const auto addGroup = [&](const QString &label, const QStringList &words) {
            if (!words.isEmpty())
                view.related.append({label, words});
        };
        addGroup(u"近义词"_qs, entry.relatedWords->synonyms);
        addGroup(u"反义词"_qs, entry.relatedWords->antonyms);
        addGroup(u"同源词"_qs, entry.relatedWords->wordFamily);
    }
    view.etymology = entry.etymology.value_or(QString());
    view.culturalNotes = entry.culturalNotes.value_or(QString());

    if (entry.aiExplanation) {
        // The body is cut into bullets here, once per build. A section without text is left out
        // together with its title.
        const auto addSection = [&](const QString &title, const QString &body, const QString &color,
                                    const QString &icon) {
            if (!body.isEmpty())
                view.explanation.append({title, color, icon, splitToBullets(body)});
        };
        addSection(u"详细含义"_qs, entry.aiExplanation->detailedMeaning, primary, u"menu_book"_qs);
        addSection(u"使用指南"_qs, entry.aiExplanation->usageGuide, u"#00B894"_qs, u"rule"_qs);
        addSection(u"学习技巧"_qs, entry.aiExplanation->learningTips, u"#FD9644"_qs, u"tips_and_updates"_qs);
        addSection(u"常见错误"_qs, entry.aiExplanation->commonMistakes, u"#FF6B6B"_qs, u"error_outline"_qs);
    }

    if (entry.sentenceAnalysis) {
        const auto addItem = [&](const QString &label, const QString &body) {
            if (!body.isEmpty())
                view.sentence.append({label, body});
        };
        addItem(u"句子结构"_qs, entry.sentenceAnalysis->structure);
        addItem(u"语法分析"_qs, entry.sentenceAnalysis->grammarAnalysis);
        addItem(u"直译"_qs, entry.sentenceAnalysis->directTranslation);
        // Joining an empty list gives an empty text, which addItem then skips like the others.
        addItem(u"惯用表达"_qs, entry.sentenceAnalysis->idiomsExplained.join(u", "));
    }

    // Whole cards, and usage cards cut into their heading and one row per example.
    struct UsageSection
    {
        // Points into the entry and does not copy the lists; this holds because the hash does not
        // outlive the call.
        QString title, icon;
        const QList<Example> *examples;
    };
    // The keys must be spelled as in cardName. A key that does not match is not found below, and
    // the card then becomes one whole row instead of a heading with examples.
    const QHash<QString, UsageSection> usage = entry.usage
        ? QHash<QString, UsageSection> {{u"examples"_qs, {u"用法示例"_qs, u"format_quote"_qs, &entry.usage->examples}},
            {u"expressions"_qs, {u"常用表达"_qs, u"description"_qs, &entry.usage->expressions}},
            {u"contexts"_qs, {u"使用场景"_qs, u"location_on"_qs, &entry.usage->contexts}}}
        : QHash<QString, UsageSection>();
    for (const QString &card : std::as_const(view.cards)) {
        const auto section = usage.constFind(card);
        DictionaryResultRow row;
        // The empty check keeps a heading from standing alone, though visibleCards already leaves
        // out usage cards without examples.
        if (section == usage.cend() || section->examples->isEmpty()) {
            row.kind = u"card"_qs;
            row.card = card;
            row.gap = true;
            view.rows.append(row);
            continue;
        }
        row.kind = u"usageHead"_qs;
        row.title = section->title;
        row.icon = section->icon;
        view.rows.append(row);
        const QList<Example> &examples = *section->examples;
        for (qsizetype i = 0; i < examples.size(); ++i) {
            const Example &example = examples.at(i);
            DictionaryResultRow line;
            line.kind = u"usageRow"_qs;
            // Only the last example closes the card with a gap, as a whole card does with its
            // single row. Two examples give a heading and a line without a gap, then a line with
            // one.
            line.gap = i == examples.size() - 1;
            line.russian = example.russian;
            line.chinese = example.chinese;
            line.russianHtml = clickableHtml(example.russian, primary, text);
            line.chineseHtml = clickableHtml(example.chinese, primary, text);
            view.rows.append(line);
        }
    }

    view.feedbackExtra.append({u"查询类型"_qs, entry.type});
    if (entry.grammar.partOfSpeech)
        view.feedbackExtra.append({u"词性"_qs, *entry.grammar.partOfSpeech});
    return view;
}

void DictionaryResultCards::setDictionaryData(const QVariant &value)
{
    std::optional<DictionaryData> entry;
    // The exact type is required besides convertibility, so a value that could merely be converted
    // is not taken for an entry. Any other value, including an empty one, leaves `entry` absent
    // and so clears the cards.
    if (value.canConvert<DictionaryData>() && value.metaType() == QMetaType::fromType<DictionaryData>())
        entry = value.value<DictionaryData>();
    if (entry == m_entry)
        return;
    m_entry = std::move(entry);
    // Sent before the rebuild, so a directly connected handler still sees the old view here. Code
    // that needs the new rows should wait for viewChanged.
    Q_EMIT dictionaryDataChanged();
    rebuild();
}

// The colour is part of the prepared HTML, so a change needs a full rebuild and not just a
// repaint.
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
    m_view = buildView(m_entry.value_or(DictionaryData()), m_primary, m_text);
    // A default entry still yields the main card, so cards and rows are emptied by hand to show
    // nothing.
    if (!m_entry) {
        m_view.cards.clear();
        m_view.rows.clear();
    }
    m_rows.setItems(m_view.rows);
    // Comes last, when both the view and the row model hold the new state.
    Q_EMIT viewChanged();
}

void DictionaryResultCards::report() const
{
    WordFeedbackUtils::showWordFeedbackDialog(
        m_view.feedbackExtra, m_view.translation, m_view.headword, m_view.transcription);
}

// The returned task is dropped on purpose of not waiting: a QCoro task starts at once and runs on
// without its handle.
void DictionaryViewUtils::play(const QString &text, const QString &logTag)
{
    playPronunciation(text, logTag);
}

// Takes its texts by value, because the coroutine still uses them after co_await, when the
// caller's strings may be gone. Whitespace alone counts as nothing to say, but the text is spoken
// and logged untrimmed.
QCoro::Task<> DictionaryViewUtils::playPronunciation(QString text, QString logTag)
{
    if (text.trimmed().isEmpty())
        co_return;
    const qint64 clicked = Clock::current().nowMs();
    const auto elapsed = [clicked] { return QString::number(Clock::current().nowMs() - clicked); };
    LogUtils::printLog(logTag, u"[性能追踪] 用户点击播放按钮 - 时间戳: " + QString::number(clicked));
    // Comes before the availability check, so the tap is felt even when speech turns out not to be
    // ready.
    if (HapticFeedbackService *haptics = HapticFeedbackService::to())
        haptics->lightImpact();
    // One Ruzezon letter is enough for "ru", so a mixed text is spoken as a whole in that
    // language; everything else, digits included, goes as "zh".
    const QString language = TextScript::containsRuzezonLetter(text) ? u"ru"_qs : u"zh"_qs;
    // The shared pointer is held in the coroutine, which keeps the port alive until speak has
    // finished.
    const std::shared_ptr<SpeechPort> speech = SpeechPort::app();
    if (!speech->available()) {
        LogUtils::printErrorStack(u"播放异常: 语音服务未就绪 (总耗时: " + elapsed() + u"ms)", LogUtils::currentStack(),
                                  logTag + u"._playPronunciation");
        ToastUtils::showError(QStringLiteral("播放时出现错误，请稍后重试"));
        co_return;
    }
    LogUtils::printLog(logTag, u"[性能追踪] 准备调用 speak() - 点击到调用延迟: " + elapsed() + u"ms");
    co_await speech->speak(text, language);
    LogUtils::printLog(logTag, u"[性能追踪] speak() 调用完成 - 总耗时: " + elapsed() + u"ms, 播放发音: " + text
                                   + u" (语言: " + language + u")");
}

QString DictionaryViewUtils::clickableText(const QString &text, const QColor &ruzezonColor, const QColor &plainColor) const
{
    return clickableHtml(text, ruzezonColor.name(), plainColor.name());
}

QString DictionaryViewUtils::posTagColor(const QString &partOfSpeech) const
{
    // The namespace has to be spelled out: inside the class the bare name finds this method first.
    return DictionaryTextRules::posTagColor(partOfSpeech);
}

void DictionaryViewUtils::showSuccess(const QString &message) const
{
    ToastUtils::showSuccess(message);
}
