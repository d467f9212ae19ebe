#include "dictionary_morphology_manager.h"

#include "widgets/toast_utils.h"

#include <QPointer>
#include <QRegularExpression>

DictionaryMorphologyManager::DictionaryMorphologyManager(std::unique_ptr<MorphologyService> service, QObject *parent)
    : QObject(parent)
{
    setService(std::move(service));
}

void DictionaryMorphologyManager::setService(std::unique_ptr<MorphologyService> service)
{
    m_service = service ? std::shared_ptr<MorphologyService>(std::move(service)) : std::make_shared<MorphologyService>();
}

QCoro::Task<> DictionaryMorphologyManager::analyzeMorphology(std::optional<DictionaryData> entry)
{
    const QString word = entry ? entry->russianWord().trimmed() : QString();
    if (word.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("暂无可分析的俄语单词"));
        co_return;
    }
    static const QRegularExpression onlyRuzezon(u"^[а-яА-ЯёЁ-]+$"_qs);
    if (!onlyRuzezon.match(word).hasMatch()) {
        ToastUtils::showInfo(QStringLiteral("仅支持对俄语单词进行形态学分析"));
        co_return;
    }
    QPointer self = this;
    const std::shared_ptr<MorphologyService> service = m_service;
    const quint64 generation = ++m_generation;
    m_busy = true;
    const QString language = analysisLanguage();
    std::optional<SmartAnalysisResult> analysis = co_await service->smartAnalysis(word, language);
    // A clear or a newer analysis since makes this answer stale.
    if (!self || generation != m_generation)
        co_return;
    m_busy = false;
    if (analysis) {
        m_analysis = std::move(analysis);
        Q_EMIT analysisChanged();
    }
}

QCoro::Task<std::optional<SpellCheckResult>> DictionaryMorphologyManager::checkSpelling(QString text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        co_return std::nullopt;
    const std::shared_ptr<MorphologyService> service = m_service;
    const QString language = analysisLanguage();
    co_return co_await service->checkSpelling(trimmed, language);
}

void DictionaryMorphologyManager::clearMorphologyAnalysis()
{
    ++m_generation;
    m_busy = false;
    if (m_analysis) {
        m_analysis.reset();
        Q_EMIT analysisChanged();
    }
}
