/*
 * Records the toasts that NoticeCenter requests from the moment the object is built and formats
 * them for comparison. The spy collects the raw signal arguments; each accessor walks them afresh
 * in order of arrival, so a later call also includes toasts that came since.
 */
#pragma once

#include "framework/notice_center.h"

#include <QSignalSpy>
#include <QStringList>

namespace TestSupport {

// The toasts shown while it lives.
struct ToastLog
{
    QSignalSpy spy{&NoticeCenter::instance(), &NoticeCenter::toastRequested};
    QStringList messages() const { return joined({}); }
    // "title:message" of each.
    QStringList shown() const { return joined(QStringLiteral("title")); }
    // "kind:message" of each.
    QStringList byKind() const { return joined(QStringLiteral("kind")); }

private:
    QStringList joined(const QString &field) const
    {
        QStringList list;
        for (const QList<QVariant> &call : spy) {
            const QVariantMap toast = call.at(0).toMap();
            const QString message = toast.value(QStringLiteral("message")).toString();
            list.append(field.isEmpty() ? message : toast.value(field).toString() + u':' + message);
        }
        return list;
    }
};

} // namespace TestSupport
