#pragma once

#include <QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <qqmlintegration.h>

#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;

enum class ShareResult { Shared, Dismissed, Unavailable };

// Sharing through our own share dialog (the desktop has no share sheet):
// files can be saved elsewhere, copied, opened or shown in their folder; text
// can be copied. Each share completes with how it ended, or nothing after an
// error. Callbacks run after the dialog has closed, so a caller that may be
// gone by then must guard what they touch.
class ShareUtils
{
public:
    using ErrorCallback = std::function<void(const QString &error)>;
    using SuccessCallback = std::function<void()>;

    // `onSuccess` runs whatever the result (shared, dismissed, unavailable).
    static QCoro::Task<std::optional<ShareResult>> shareFiles(QStringList files, ErrorCallback onError,
                                                              SuccessCallback onSuccess, QString subject = {},
                                                              QString text = {});
    static QCoro::Task<std::optional<ShareResult>> shareText(QString subject, QString text,
                                                             SuccessCallback onSuccess = {},
                                                             ErrorCallback onError = {});

    static QString resultName(ShareResult result);

    // What the dialog closed with: nothing (dismissed) or {"action", "folder"}.
    static constexpr const char *actionKey = "action";
    static constexpr const char *folderKey = "folder";
};

// The QML singleton `ShareUtils`:
//   ShareUtils.shareFiles([path], error => …, () => …, "主题", "正文")
//   ShareUtils.shareText("主题", "正文", {onSuccess: () => …, onError: e => …})
class ShareUtilsQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ShareUtils)
    QML_SINGLETON

public:
    using QObject::QObject;

    // `files`: local paths or file addresses.
    Q_INVOKABLE void shareFiles(const QVariantList &files, const QJSValue &onError = {},
                                const QJSValue &onSuccess = {}, const QString &subject = {},
                                const QString &text = {});
    Q_INVOKABLE void shareText(const QString &subject, const QString &text, const QJSValue &callbacks = {});
    // Where "保存到…" starts: the user's pictures folder, else the home folder.
    Q_INVOKABLE static QUrl saveFolder();
};
