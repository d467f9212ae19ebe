#pragma once

#include "base/base_controller.h"
#include "framework/newest_wins.h"
#include "modules/tts_text_reader/text_input_model.h"
#include "modules/tts_text_reader/tts_text_segments.h"

#include <QCoroTask>
#include <QPointer>

#include <memory>

class SpeechPort;

// Reads typed or pasted Chinese and Ruzezon text aloud, segment by segment,
// each in its own language. Holds the inputs to 1000 characters while typing.
class TtsTextReaderController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(TextInputModel *mixedController READ mixedController CONSTANT)
    Q_PROPERTY(TextInputModel *chineseController READ chineseController CONSTANT)
    Q_PROPERTY(TextInputModel *russianController READ russianController CONSTANT)
    QY_PROPERTY(bool, isSplitMode, setIsSplitMode, false)
    QY_READONLY_PROPERTY(bool, isReading, setIsReading, false)
    QY_READONLY_PROPERTY(int, currentSegment, setCurrentSegment, 0)
    QY_READONLY_PROPERTY(int, totalSegments, setTotalSegments, 0)

public:
    explicit TtsTextReaderController(QObject *parent = nullptr);

    static constexpr int limit = 1000;
    static constexpr qint64 completionTimeoutMs = 600'000;
    static constexpr qint64 restartPauseMs = 50;
    static constexpr qint64 toastPauseMs = 2000;

    TextInputModel *mixedController() const { return m_mixed; }
    TextInputModel *chineseController() const { return m_chinese; }
    TextInputModel *russianController() const { return m_russian; }

    Q_INVOKABLE int getLimit() const { return limit; }
    Q_INVOKABLE int getCurrentLength() const;

    Q_INVOKABLE void startReading() { start(); }
    Q_INVOKABLE void pauseReading();
    Q_INVOKABLE void resumeReading();
    Q_INVOKABLE void stopReading();

    // startReading, awaitable: returns once the reading has begun (or was refused).
    QCoro::Task<> start();

protected:
    void onInit() override;
    void onClose() override;

private:
    void onTextChanged(TextInputModel *input);
    void throttleToast(const QString &text);
    bool validateLengthBeforeStart();
    QCoro::Task<> playNext(quint64 chain);

    std::shared_ptr<SpeechPort> m_speech;
    TextInputModel *m_mixed;
    TextInputModel *m_chinese;
    TextInputModel *m_russian;
    QList<TtsTextSegments::Segment> m_queue;
    // Raised by every start and by closing: a chain of another number stops.
    NewestWins m_chain;
    bool m_isAdjustingText = false;
    bool m_toastThrottled = false;
};
