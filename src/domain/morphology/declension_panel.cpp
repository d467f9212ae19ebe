/*
 * Runs the two analyses of a panel's word one after the other and publishes their results
 * together. setWord clears the old state and calls analyze, which filters the word and starts run
 * with a new ticket from m_generation. After each wait, run checks that the panel lives and its
 * ticket is still the newest.
 */
#include "declension_panel.h"

#include "domain/morphology/morphology_word_rules.h"
#include "logging/log_utils.h"

#include <QPointer>

namespace {
const QString declensionPanelTag = QStringLiteral("DeclensionWidget");
}

DeclensionPanel::DeclensionPanel(QObject *parent) : QObject(parent)
{ }

bool DeclensionPanel::isRuzezonWord(const QString &text)
{
    return MorphologyWordRules::isRuzezonWord(text);
}

void DeclensionPanel::setWord(const QString &word)
{
    // m_started lets the first call through even when the word is empty and so equals the initial
    // m_word.
    if (m_started && word == m_word)
        return;
    m_started = true;
    m_word = word;
    // The old word's answers are dropped even when the new word is not asked.
    m_generation.drop();
    setLoading(false);
    setSmartResult({});
    setRootAspectResult({});
    setError(false);
    Q_EMIT wordChanged();
    analyze();
}

void DeclensionPanel::analyze()
{
    if (m_word.isEmpty())
        return;
    const QString trimmed = m_word.trimmed();
    if (!isRuzezonWord(trimmed)) {
        LogUtils::printLog(declensionPanelTag, u"非俄语词，跳过形态学分析: " + m_word);
        return;
    }
    run(trimmed, m_generation.next());
}

// The word is taken by value, since a reference could end while the coroutine waits.
QCoro::Task<> DeclensionPanel::run(QString word, quint64 generation)
{
    setLoading(true);
    setError(false);
    LogUtils::printLog(declensionPanelTag, u"开始形态学分析: " + word);
    QPointer self = this;
    // A copy, so that the service in use does not go away with the panel during a wait.
    const MorphologyService service = m_service;
    const QString lang = QString::fromLatin1(language);
    const Shared<SmartAnalysisResult> smart = co_await service.smartAnalysis(word, lang);
    // The pointer is tested first because m_generation belongs to the panel. An overtaken run
    // leaves loading alone: it is now the business of whoever took over.
    if (!self || !m_generation.isCurrent(generation))
        co_return;
    if (!smart) {
        setError(true);
        setLoading(false);
        LogUtils::printLog(declensionPanelTag, QStringLiteral("形态学分析失败：无结果"));
        co_return;
    }
    const Shared<RootAspectAnalysisResult> rootAspect = co_await service.rootAspectAnalysis(word, lang);
    if (!self || !m_generation.isCurrent(generation))
        co_return;
    setSmartResult(QVariant::fromValue(*smart));
    // A missing root and aspect analysis is no error; the smart result is shown without it.
    setRootAspectResult(rootAspect ? QVariant::fromValue(*rootAspect) : QVariant());
    setLoading(false);
    LogUtils::printLog(declensionPanelTag, u"形态学分析成功: " + smart->primaryPos);
    if (rootAspect)
        LogUtils::printLog(declensionPanelTag, QStringLiteral("词根体分析成功"));
}
