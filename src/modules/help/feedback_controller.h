#pragma once

#include "base/apis/feedback_api.h"
#include "framework/controller.h"
#include "framework/list_model.h"
#include "framework/property.h"

#include <QColor>
#include <QPointer>
#include <qqmlintegration.h>

#include <QCoroTask>

using FeedbackListModel = GadgetListModel<FeedbackResponseDto>;

// The one controller of the feedback form and the feedback progress page:
// the form (category, contact, content), the submission and the user's own
// feedback list with its counts. Both pages read the same instance, so what
// was typed and the list survive going from one to the other.
class FeedbackController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    QY_PROPERTY(QString, content, setContent)
    QY_PROPERTY(QString, contactInfo, setContactInfo)
    // An index of the categories; -1: none chosen.
    QY_READONLY_PROPERTY(int, selectedCategory, setSelectedCategoryIndex, -1)
    QY_READONLY_PROPERTY(bool, isSubmitting, setIsSubmitting, false)
    QY_READONLY_PROPERTY(bool, isLoadingFeedbacks, setIsLoadingFeedbacks, false)
    Q_PROPERTY(QStringList categoryLabels READ categoryLabels CONSTANT)
    Q_PROPERTY(ListModelBase *feedbacks READ feedbackModel CONSTANT)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY countsChanged)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY countsChanged)
    Q_PROPERTY(int processingCount READ processingCount NOTIFY countsChanged)
    Q_PROPERTY(int completedCount READ completedCount NOTIFY countsChanged)

public:
    // nullptr: the shared client.
    explicit FeedbackController(HttpUtils *http = nullptr, QObject *parent = nullptr);

    static constexpr int maxContactLength = 50;
    static constexpr int maxContentLength = 1000;

    QStringList categoryLabels() const;
    FeedbackListModel *feedbacks() const { return m_feedbacks; }
    ListModelBase *feedbackModel() const { return m_feedbacks; }
    int totalCount() const { return int(m_feedbacks->count()); }
    int pendingCount() const { return countOf(QStringLiteral("pending")); }
    int processingCount() const { return countOf(QStringLiteral("processing")); }
    int completedCount() const { return countOf(QStringLiteral("completed")); }

    bool isFormValid() const { return !content().trimmed().isEmpty(); }

    // Reloads the list; nothing while a load runs.
    QCoro::Task<> loadMyFeedbacks();
    // Checks and sends the form; nothing while a submission runs.
    QCoro::Task<> submitFeedback();

    // The pages' actions.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void submit();
    // -1 or out of range: none.
    Q_INVOKABLE void setSelectedCategory(int index);

    // "2025-03-07 09:05" in local time; a text that is no date-time as it came.
    Q_INVOKABLE static QString formatDateTime(const QString &dateTime);
    // By the status code in any case; grey for every other code.
    Q_INVOKABLE static QColor getStatusColor(const QString &status);

Q_SIGNALS:
    void countsChanged();

protected:
    void onInit() override;

private:
    void clearForm();
    int countOf(const QString &status) const;

    QPointer<HttpUtils> m_http;
    FeedbackListModel *m_feedbacks;
};
