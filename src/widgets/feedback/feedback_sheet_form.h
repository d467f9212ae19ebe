#pragma once

#include "base/apis/feedback_api.h"

#include <QObject>
#include <QPointer>
#include <qqmlintegration.h>

#include <QCoroTask>

// What the two feedback sheets share: the submitting flag and the sending.
// A sheet closed while its feedback is on the way still shows the outcome's
// toast; the closed sheet's form is not touched.
class FeedbackSheetForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the feedback forms")
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)

public:
    using QObject::QObject;

    bool submitting() const { return m_submitting; }
    // The client the feedback goes through; none: the shared one.
    void setClient(HttpUtils *http) { m_http = http; }

    // The longest text a feedback input takes.
    static constexpr int maxLength = 500;

Q_SIGNALS:
    void submittingChanged();
    // The feedback was stored; the sheet closes.
    void sent();

protected:
    struct Outcome
    {
        QString tag;          // the log tag, the sheet's name
        QString sentLog;      // logged when stored
        QString sentToast;    // the success toast
        QString failedLog;    // logged otherwise
    };

    // Sends and shows one toast. True when the feedback was stored and this
    // form still exists.
    QCoro::Task<bool> send(FeedbackCreateRequest request, Outcome outcome);

    void setSubmitting(bool submitting);

private:
    QPointer<HttpUtils> m_http;
    bool m_submitting = false;
};
