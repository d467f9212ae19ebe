/*
 * Shares files or text through the program's own dialog and reports how the share ended. A call
 * from QML is first turned into plain paths and C++ callbacks, then starts a coroutine that checks
 * the input, waits for the dialog, carries out the chosen action and hands one result to `finish`.
 * Failures travel as error text inside `Result`, while a dismissed dialog or a missing window
 * counts as a completed share. Nothing is kept between shares: what a share needs lives in its own
 * coroutine.
 */
#include "share_utils.h"

#include "framework/navigation.h"
#include "logging/log_utils.h"
#include "platform/share_platform.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <QJSEngine>
#include <QPointer>
#include <QtQml/qqml.h>

#include <exception>

namespace {
const QString shareUtilsTag = QStringLiteral("ShareUtils");
const QUrl shareDialog(QStringLiteral("qrc:/qt/qml/Queyan/Widgets/ShareDialog.qml"));

// An exception derived from `std::exception` ends in the log under `where`, so a failing callback
// does not change the result of the share. An empty callback is skipped.
void guarded(const std::function<void()> &callback, const QString &where)
{
    if (!callback)
        return;
    try {
        callback();
    } catch (const std::exception &e) {
        LogUtils::printErrorStack(QString::fromUtf8(e.what()), LogUtils::currentStack(), where);
    }
}

// What the dialog's answer asks for, carried out on `files`.
Result<ShareResult> perform(const QVariant &answer, const QStringList &files, const QString &text)
{
    // Tested before `toMap`, which would turn an invalid answer into an empty map and make a
    // dismissal look like an unknown action.
    if (!answer.isValid() || answer.isNull())
        return ShareResult::Dismissed;
    const QVariantMap choice = answer.toMap();
    const QString action = choice.value(QLatin1String(ShareUtils::actionKey)).toString();
    // The failure is set first, so it stands when no branch below matches: an unknown action, or a
    // file action without files, such as "open" on a text share.
    Status status = Status::failure(u"未知的分享操作: " + action);
    // Copying is the one action both kinds of share have. A text share arrives here with an empty
    // file list, and that alone decides that the text is copied.
    if (action == u"copy")
        status = files.isEmpty() ? SharePlatform::copyText(text) : SharePlatform::copyFiles(files);
    else if (action == u"open" && !files.isEmpty())
        status = SharePlatform::openFiles(files);
    else if (action == u"showInFolder" && !files.isEmpty())
        status = SharePlatform::showInFolder(files);
    else if (action == u"save" && !files.isEmpty())
        status = SharePlatform::saveTo(files, choice.value(QLatin1String(ShareUtils::folderKey)).toUrl().toLocalFile());
    if (!status)
        return Result<ShareResult>::failure(status.error());
    return ShareResult::Shared;
}

// Shows the dialog and carries out its answer; unavailable without a window.
QCoro::Task<Result<ShareResult>> runDialog(QVariantMap properties, QStringList files, QString text)
{
    Navigation &navigation = Navigation::instance();
    // This is a result and not a failure, so `finish` will run the success callback for it.
    if (!navigation.hasWindow())
        co_return ShareResult::Unavailable;
    // The parameters are taken by value because they are still needed after this suspension, when
    // the caller's own objects may be gone.
    const QVariant answer = co_await navigation.showDialog(shareDialog, properties);
    co_return perform(answer, files, text);
}

// The wording for one kind of share: the log prefixes for a result and for a failure, and the name
// under which a throwing callback is logged.
struct Lines
{
    QString result;
    QString failure;
    QString section;
};

// Logs how a share ended and runs the matching callback.
std::optional<ShareResult> finish(const Result<ShareResult> &result, const Lines &lines,
                                  const ShareUtils::SuccessCallback &onSuccess, const ShareUtils::ErrorCallback &onError)
{
    if (!result) {
        LogUtils::printLog(shareUtilsTag, lines.failure + result.error(), {}, LogLevel::Error);
        // The lambda given to `guarded` is never empty, so an empty `onError` has to be caught
        // here; calling it would throw `std::bad_function_call`.
        if (onError)
            guarded([&] { onError(result.error()); }, lines.section);
        return std::nullopt;
    }
    LogUtils::printLog(shareUtilsTag, lines.result + ShareUtils::resultName(*result));
    guarded(onSuccess, lines.section);
    return *result;
}

QString localPath(const QVariant &file)
{
    const QUrl url = file.toUrl();
    if (url.isLocalFile())
        return url.toLocalFile();
    return file.toString();
}

// A JavaScript callback that is skipped once its engine is gone.
std::function<void(const QJSValueList &)> jsCallback(QObject *context, const QJSValue &function)
{
    // A missing or undefined callback gives an empty function, which the callers must test before
    // calling.
    if (!function.isCallable())
        return {};
    // The pointer turns null when the engine is destroyed, which can happen while the dialog is
    // still open.
    QPointer<QJSEngine> engine = qjsEngine(context);
    return [engine, function](const QJSValueList &arguments) {
        if (!engine)
            return;
        // An exception thrown in JavaScript comes back as an error value, not as a C++ exception,
        // so `guarded` would not notice it.
        const QJSValue result = QJSValue(function).call(arguments);
        if (result.isError())
            LogUtils::printLog(shareUtilsTag, u"分享回调出错: " + result.toString(), {}, LogLevel::Error);
    };
}
} // namespace

QString ShareUtils::resultName(ShareResult result)
{
    switch (result) {
    case ShareResult::Shared:
        return QStringLiteral("shared");
    case ShareResult::Dismissed:
        return QStringLiteral("dismissed");
    case ShareResult::Unavailable:
        return QStringLiteral("unavailable");
    }
    // Reached only by a value outside the three enumerators.
    return {};
}

// The error callback comes before the success callback here, the other way round from `shareText`.
QCoro::Task<std::optional<ShareResult>> ShareUtils::shareFiles(QStringList files, ErrorCallback onError,
                                                               SuccessCallback onSuccess, QString subject,
                                                               QString text)
{
    LogUtils::printLog(shareUtilsTag, u"开始分享文件: " + QString::number(files.size()) + u"个");
    const QString problem = SharePlatform::checkFiles(files);
    // An empty `problem` means the files passed the check, and the dialog's result then replaces
    // this value. Otherwise the text goes to `finish` as the error and no dialog opens.
    Result<ShareResult> result = Result<ShareResult>::failure(problem);
    if (problem.isEmpty()) {
        QStringList names;
        QVariantList urls;
        for (const QString &file : files) {
            names.append(QFileInfo(file).fileName());
            // A relative path is made absolute first, since a file address does not carry the
            // working directory it would depend on.
            urls.append(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
        }
        // The size test in `previewImage` comes first, so `constFirst` is called only on a list of
        // exactly one file.
        const QVariantMap properties{
            {QStringLiteral("mode"), QStringLiteral("files")},
            {QStringLiteral("subject"), subject},
            {QStringLiteral("text"), text},
            {QStringLiteral("fileNames"), names},
            {QStringLiteral("fileUrls"), urls},
            {QStringLiteral("previewImage"), files.size() == 1 && SharePlatform::isImageFile(files.constFirst())},
        };
        result = co_await runDialog(properties, files, text);
    }
    co_return finish(result, {u"文件分享结果: "_qs, u"文件分享失败: "_qs, u"ShareUtils.shareFiles"_qs}, onSuccess,
                     onError);
}

QCoro::Task<std::optional<ShareResult>> ShareUtils::shareText(QString subject, QString text,
                                                              SuccessCallback onSuccess, ErrorCallback onError)
{
    LogUtils::printLog(shareUtilsTag, QStringLiteral("开始分享文本内容"));
    // Only the body is copied; a subject alone stands in for an empty body.
    const QString body = text.isEmpty() ? subject : text;
    // This failure stands only when subject and text are both empty. With subject "A" and no text,
    // the body is "A", and the dialog gets it as subject and text alike.
    Result<ShareResult> result = Result<ShareResult>::failure(QStringLiteral("没有可分享的内容"));
    if (!body.isEmpty()) {
        const QVariantMap properties{
            {QStringLiteral("mode"), QStringLiteral("text")},
            {QStringLiteral("subject"), subject},
            {QStringLiteral("text"), body},
        };
        result = co_await runDialog(properties, {}, body);
    }
    co_return finish(result, {u"文本分享结果: "_qs, u"文本分享失败: "_qs, u"ShareUtils.shareText"_qs}, onSuccess,
                     onError);
}

// Returns as soon as the share has been started; QML learns the outcome through the callbacks
// alone.
void ShareUtilsQml::shareFiles(const QVariantList &files, const QJSValue &onError, const QJSValue &onSuccess,
                               const QString &subject, const QString &text)
{
    QStringList paths;
    for (const QVariant &file : files)
        paths.append(localPath(file));
    auto error = jsCallback(this, onError);
    auto success = jsCallback(this, onSuccess);
    // The continuation ignores its value because the callbacks have already delivered the outcome.
    // The wrapping lambdas are never empty themselves, so each tests the function it holds.
    QCoro::connect(
        ShareUtils::shareFiles(
            paths, [error](const QString &e) { if (error) error({QJSValue(e)}); },
            [success] { if (success) success({}); }, subject, text),
        this, [](const std::optional<ShareResult> &) {});
}

void ShareUtilsQml::shareText(const QString &subject, const QString &text, const QJSValue &callbacks)
{
    // A property that is absent reads as undefined, so either callback may be left out.
    auto success = jsCallback(this, callbacks.property(QStringLiteral("onSuccess")));
    auto error = jsCallback(this, callbacks.property(QStringLiteral("onError")));
    QCoro::connect(
        ShareUtils::shareText(
            subject, text, [success] { if (success) success({}); },
            [error](const QString &e) { if (error) error({QJSValue(e)}); }),
        this, [](const std::optional<ShareResult> &) {});
}

QUrl ShareUtilsQml::saveFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Qt may return an empty path, or a folder that does not exist yet, so both are ruled out
    // before the path is used.
    const bool usable = !pictures.isEmpty() && QFileInfo(pictures).isDir();
    return QUrl::fromLocalFile(usable ? pictures : QDir::homePath());
}
