#pragma once

#include "domain/morphology/stress_result.h"
#include "framework/newest_wins.h"
#include "framework/property.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <qqmlintegration.h>

class StressService;

// How a word stress view draws the stressed word: minimal (no frame, no
// badge, the caller's colour) or standard (primary colour and the badge).
namespace WordStressDisplayStyle {
Q_NAMESPACE
QML_ELEMENT

enum Value { Minimal, Standard };
Q_ENUM_NS(Value)
} // namespace WordStressDisplayStyle

// The state of one word stress view: the stress look-up of `word` (as
// given, untrimmed) and what the view draws of it. Only the current word's
// answer is kept: a new word drops the stored answer and every answer still
// on its way; a blank word is not asked. An answer for a view that is gone
// is dropped.
class WordStressState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString word READ word WRITE setWord NOTIFY wordChanged)
    QY_READONLY_PROPERTY(bool, loading, setLoading, false)
    // The network check failed: the view shows the plain word.
    QY_READONLY_PROPERTY(bool, failed, setFailed, false)
    QY_READONLY_PROPERTY(QString, errorText, setErrorText)
    // Anything to draw at all; false: the view takes no space.
    Q_PROPERTY(bool shown READ shown NOTIFY resultChanged)
    // The stored answer is successful and has a stress: its form is drawn.
    Q_PROPERTY(bool stressed READ stressed NOTIFY resultChanged)
    // The stored answer is successful: copy icon and badge.
    Q_PROPERTY(bool successful READ successful NOTIFY resultChanged)
    Q_PROPERTY(QString stressedWord READ stressedWord NOTIFY resultChanged)
    // 0 high, 1 medium, 2 low, 3 no stress (StressConfidence::Level).
    Q_PROPERTY(int badgeLevel READ badgeLevel NOTIFY resultChanged)
    // "高", "中", "低" or "无数据".
    Q_PROPERTY(QString badgeLabel READ badgeLabel NOTIFY resultChanged)

public:
    explicit WordStressState(QObject *parent = nullptr);
    ~WordStressState() override;

    // Tests script the server through a service of their own; set before the word.
    void setService(std::shared_ptr<StressService> service);

    QString word() const { return m_word; }
    void setWord(const QString &word);

    bool shown() const { return m_loading || m_failed || stressed(); }
    bool stressed() const { return m_result && m_result->isStressed(); }
    bool successful() const { return m_result && m_result->success; }
    QString stressedWord() const { return m_result ? m_result->stressedWord : QString(); }
    int badgeLevel() const;
    QString badgeLabel() const;
    const std::optional<StressResult> &result() const { return m_result; }

    // The stored answer's stressed word to the clipboard, with a toast.
    Q_INVOKABLE void copy() const;
    static void copyStressedWord(const QString &stressedWord);

Q_SIGNALS:
    void wordChanged();
    void resultChanged();

private:
    QCoro::Task<> load(QString word, NewestWins::Ticket generation);

    std::shared_ptr<StressService> m_service;
    QString m_word;
    std::optional<StressResult> m_result;
    NewestWins m_generation;
    bool m_started = false;
};
