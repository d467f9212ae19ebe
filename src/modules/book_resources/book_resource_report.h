#pragma once

#include "framework/property.h"
#include "modules/book_resources/book_resource_records.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <qqmlintegration.h>

#include <QCoroTask>

// The report sheet's state, made by the sheet for the resource it reports:
// one reason (tapping it again clears it), a description of at most 200
// characters, one submission at a time. The report goes as a feedback entry
// of its own category, without the user's name, device or version. An
// accepted report says so and asks the sheet to close; any other outcome
// keeps what was chosen and typed.
class HttpUtils;

class BookResourceReport : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QY_PROPERTY(BookResourceResponse, resource, setResource)
    QY_READONLY_PROPERTY(QString, selectedReason, setSelectedReason)
    QY_READONLY_PROPERTY(QString, description, setDescriptionText)
    QY_READONLY_PROPERTY(bool, isSubmitting, setIsSubmitting, false)
    Q_PROPERTY(QStringList reasons READ reasons CONSTANT)
    Q_PROPERTY(int descriptionLimit READ descriptionLimit CONSTANT)

public:
    explicit BookResourceReport(QObject *parent = nullptr) : QObject(parent) {}
    // `http`: the client the report goes through; none: the shared one.
    explicit BookResourceReport(HttpUtils *http, QObject *parent = nullptr);

    static constexpr int maxDescription = 200;
    static QStringList reasons();
    static int descriptionLimit() { return maxDescription; }
    // The feedback's content.
    static QString reportText(const BookResourceResponse &resource, const QString &reason, const QString &description);

    Q_INVOKABLE void chooseReason(const QString &reason);
    // Keeps the first 200 characters.
    Q_INVOKABLE void setDescription(const QString &text);
    QCoro::Task<> submit();
    Q_INVOKABLE void requestSubmit() { submit(); }

Q_SIGNALS:
    // The report was accepted: the sheet closes.
    void accepted();

private:
    QPointer<HttpUtils> m_http;
};
