/*
 * Follows one word through its stress look-up and tells the view when to redraw. setWord clears
 * the old state, takes a new ticket and starts load, which stores its answer only if that ticket
 * is still current.
 */
#include "word_stress_state.h"

#include "domain/morphology/stress_service.h"
#include "platform/share_platform.h"
#include "widgets/toast_utils.h"

#include <QPointer>

WordStressState::WordStressState(QObject *parent) : QObject(parent), m_service(std::make_shared<StressService>())
{ }

WordStressState::~WordStressState() = default;

void WordStressState::setService(std::shared_ptr<StressService> service)
{
    m_service = std::move(service);
}

void WordStressState::setWord(const QString &word)
{
    // m_word starts out empty, so without m_started a first empty word would pass for unchanged
    // and emit nothing.
    if (m_started && word == m_word)
        return;
    m_started = true;
    m_word = word;
    // The last word's answer is no answer for this one, stored or late.
    const NewestWins::Ticket generation = m_generation.next();
    m_result.reset();
    setLoading(false);
    setFailed(false);
    setErrorText({});
    Q_EMIT wordChanged();
    Q_EMIT resultChanged();
    if (!word.trimmed().isEmpty())
        load(word, generation);
}

QCoro::Task<> WordStressState::load(QString word, quint64 generation)
{
    setLoading(true);
    // shown depends on loading but is notified through resultChanged, hence the extra signal.
    Q_EMIT resultChanged();
    QPointer self = this;
    // The local pointer keeps the service alive through the wait, even if setService replaces it.
    const std::shared_ptr<StressService> service = m_service;
    const Result<StressResult> answer = co_await service->getStress(word);
    // self is tested first, because m_generation belongs to the object that may be gone.
    if (!self || !m_generation.isCurrent(generation))
        co_return;
    // An unsuccessful record is stored too; failed is set only when the Result itself fails.
    if (answer) {
        m_result = answer.value();
    } else {
        setFailed(true);
        setErrorText(answer.error());
    }
    setLoading(false);
    Q_EMIT resultChanged();
}

int WordStressState::badgeLevel() const
{
    return m_result ? int(StressConfidence::of(m_result->confidence, m_result->hasStress))
                    : int(StressConfidence::Level::None);
}

QString WordStressState::badgeLabel() const
{
    return StressConfidence::label(StressConfidence::Level(badgeLevel()), QStringLiteral("无数据"));
}

void WordStressState::copy() const
{
    if (m_result)
        copyStressedWord(m_result->stressedWord);
}

void WordStressState::copyStressedWord(const QString &stressedWord)
{
    SharePlatform::copyText(stressedWord);
    ToastUtils::showSuccess(QStringLiteral("重音文本已复制到剪贴板"));
}
