#pragma once

#include "domain/morphology/morphology_service.h"
#include "framework/newest_wins.h"
#include "framework/property.h"

#include <QCoroTask>
#include <QObject>
#include <QVariant>
#include <qqmlintegration.h>

// The state of one declension panel: the smart analysis and the root and
// aspect analysis of `word`, asked anew by every panel (no cache). A word
// that is not only Ruzezon letters and hyphens is not asked. Only the answers
// of the latest request are taken; a panel that is gone takes none.
class DeclensionPanel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Setting another word clears the results and analyses it.
    Q_PROPERTY(QString word READ word WRITE setWord NOTIFY wordChanged)
    QY_READONLY_PROPERTY(bool, loading, setLoading, false)
    QY_READONLY_PROPERTY(bool, error, setError, false)
    // A SmartAnalysisResult, or invalid.
    QY_READONLY_PROPERTY(QVariant, smartResult, setSmartResult)
    // A RootAspectAnalysisResult, or invalid.
    QY_READONLY_PROPERTY(QVariant, rootAspectResult, setRootAspectResult)

public:
    explicit DeclensionPanel(QObject *parent = nullptr);

    QString word() const { return m_word; }
    void setWord(const QString &word);

    // Also the retry button's action.
    Q_INVOKABLE void analyze();

    static bool isRuzezonWord(const QString &text);
    static constexpr const char *language = "ru";

Q_SIGNALS:
    void wordChanged();

private:
    QCoro::Task<> run(QString word, NewestWins::Ticket generation);

    MorphologyService m_service;
    QString m_word;
    // Grows with each word and each analysis; an answer of an earlier one is dropped.
    NewestWins m_generation;
    bool m_started = false;
};
