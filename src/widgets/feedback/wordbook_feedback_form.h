/*
 * Exposes the draft to QML as two writable properties and a derived canSubmit, with submit()
 * callable from there.
 */
#pragma once

#include "widgets/feedback/feedback_sheet_form.h"

// The word-book wish sheet's state: the wish (required), a contact (optional)
// and the feedback of category "suggestion".
class WordbookFeedbackForm : public FeedbackSheetForm
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(QString contact READ contact WRITE setContact NOTIFY contactChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)

public:
    explicit WordbookFeedbackForm(QObject *parent = nullptr);

    QString content() const { return m_content; }
    void setContent(const QString &content);
    QString contact() const { return m_contact; }
    void setContact(const QString &contact);
    // Computed on each read, so every input needs a change signal; the constructor ties
    // submittingChanged and contentChanged to canSubmitChanged. Content of spaces alone counts as
    // empty, as in submit().
    bool canSubmit() const { return !submitting() && !m_content.trimmed().isEmpty(); }

    Q_INVOKABLE void submit();

    static QString composeContent(const QString &wish);

Q_SIGNALS:
    void contentChanged();
    void contactChanged();
    void canSubmitChanged();

private:
    QCoro::Task<> submitWish();

    QString m_content;
    QString m_contact;
};
