#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <QVariant>

// Opening the in-program web page: pushed without a route name, sliding in
// from the right; completes when the page is closed.
namespace WebViewPages {
QUrl pageUrl();
QCoro::Task<QVariant> open(QString address, QString title);
} // namespace WebViewPages
