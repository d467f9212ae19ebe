#pragma once

#include "framework/notice_center.h"

#include <QSignalSpy>
#include <QStringList>

namespace TestSupport {

// The messages of the toasts shown while it lives.
struct ToastLog
{
    QSignalSpy spy{&NoticeCenter::instance(), &NoticeCenter::toastRequested};
    QStringList messages() const
    {
        QStringList shown;
        for (const QList<QVariant> &call : spy)
            shown.append(call.at(0).toMap().value(QStringLiteral("message")).toString());
        return shown;
    }
};

} // namespace TestSupport
