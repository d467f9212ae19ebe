#pragma once

#include "widgets/feedback/feedback_sheet_form.h"

#include <QList>
#include <QStringList>
#include <qqmlintegration.h>

// One extra line of a word report: "label: value".
struct FeedbackEntry
{
    Q_GADGET
    QML_VALUE_TYPE(feedbackEntry)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)

public:
    QString label;
    QString value;
    bool operator==(const FeedbackEntry &) const = default;
};

// The extra lines, in the caller's order.
using FeedbackInfo = QList<FeedbackEntry>;

// The word feedback sheet's state: one error type, the detail text, and the
// report of category "word_error".
class WordFeedbackForm : public FeedbackSheetForm
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString word MEMBER m_word NOTIFY wordChanged)
    Q_PROPERTY(QString translation MEMBER m_translation NOTIFY wordChanged)
    Q_PROPERTY(QString wordId MEMBER m_wordId NOTIFY wordChanged)
    Q_PROPERTY(QString pronunciation MEMBER m_pronunciation NOTIFY wordChanged)
    Q_PROPERTY(QList<FeedbackEntry> additionalInfo READ additionalInfo WRITE setAdditionalInfo NOTIFY wordChanged)
    Q_PROPERTY(QStringList errorTypes READ errorTypes CONSTANT)
    Q_PROPERTY(QString selectedErrorType READ selectedErrorType NOTIFY selectedErrorTypeChanged)
    Q_PROPERTY(QString detail READ detail WRITE setDetail NOTIFY detailChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)

public:
    explicit WordFeedbackForm(QObject *parent = nullptr);

    static QStringList errorTypes();
    FeedbackInfo additionalInfo() const { return m_additionalInfo; }
    void setAdditionalInfo(const FeedbackInfo &info);
    QString selectedErrorType() const { return m_selected; }
    QString detail() const { return m_detail; }
    void setDetail(const QString &detail);
    bool canSubmit() const { return !submitting() && !m_selected.isEmpty(); }

    void setWord(const QString &word, const QString &translation, const QString &wordId, const QString &pronunciation,
                 const FeedbackInfo &additionalInfo);

    // Selecting the selected type again clears the choice.
    Q_INVOKABLE void toggleErrorType(const QString &type);
    Q_INVOKABLE void submit();

    // The report's text, one line each, each ended by a line break.
    static QString composeContent(const QString &word, const QString &wordId, const QString &translation,
                                  const QString &pronunciation, const QString &errorType, const QString &detail,
                                  const FeedbackInfo &additionalInfo);

Q_SIGNALS:
    void wordChanged();
    void selectedErrorTypeChanged();
    void detailChanged();
    void canSubmitChanged();

private:
    QCoro::Task<> submitReport();

    QString m_word;
    QString m_translation;
    QString m_wordId;
    QString m_pronunciation;
    FeedbackInfo m_additionalInfo;
    QString m_selected;
    QString m_detail;
};
