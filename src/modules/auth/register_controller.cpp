/*
 * Runs the sign-up form from the mailed code to a signed-in session. requestCode() checks the
 * address and the countdown, then waits on m_codes, whose changes are passed on as the
 * controller's own signals. registerUser() goes through validateInputs(), uploads a picked avatar,
 * sends the request and hands the new user to AccountForm::completeSignIn(). Both coroutines can
 * outlast the page, so they hold a QPointer to the controller and test it after a wait before they
 * touch a member again.
 */
#include "register_controller.h"

#include "base/file_utils.h"
#include "base/session/user_manager.h"
#include "base/upload/image_utils.h"
#include "domain/account/file_upload_utils.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

#include <QFileInfo>

namespace {
const QString registerControllerTag = QStringLiteral("Register");

// Returns false so that a failing check can show its toast and leave in one statement.
bool warn(const QString &text)
{
    ToastUtils::showWarning(text);
    return false;
}

// Made outside the coroutine: GCC 12 mishandles a braced record with texts in its frame.
CodeRequest::Texts registerCodeTexts()
{
    return {QStringLiteral("验证码已发送，请检查邮箱"), QStringLiteral("验证码发送失败，请检查网络后重试"),
            [](const ApiResult<Ack> &result) {
                return AccountForm::messageOr(result, QStringLiteral("验证码发送失败，请稍后再试"));
            },
            {2007}}; // 2007: a code was sent already
}
} // namespace

// m_codes is built from m_api, which works because the header declares m_api first: members are
// initialised in declaration order, whatever order is written here.
RegisterController::RegisterController(HttpUtils *http, UserManager *users, QObject *parent)
    : Controller(parent), m_api(http), m_users(users), m_codes(new CodeRequest(m_api, countdownSeconds, this))
{
    connect(m_codes, &CodeRequest::changed, this, &RegisterController::countdownChanged);
    connect(m_codes, &CodeRequest::changed, this, &RegisterController::canSendCodeChanged);
    // canSendCode() depends on isSendingCode as well as on the countdown, so both have to raise
    // its signal; otherwise a binding would keep its old value when a request starts or ends.
    connect(this, &RegisterController::isSendingCodeChanged, this, &RegisterController::canSendCodeChanged);
}

void RegisterController::onClose()
{
    m_codes->close();
    Controller::onClose();
}

void RegisterController::avatarPicked(const QUrl &file)
{
    // A local file URL becomes a plain path that QFileInfo can read; other URLs keep their full
    // text. An empty one leaves the earlier avatar in place.
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    if (path.isEmpty())
        return;
    m_avatarFile = PickedFile::fromPath(path);
    setAvatarPath(path);
}

void RegisterController::clearAvatar()
{
    m_avatarFile.reset();
    setAvatarPath({});
}

QCoro::Task<> RegisterController::requestCode()
{
    const QString address = email().trimmed();
    if (!AccountForm::checkEmail(address))
        co_return;
    if (!canSendCode()) {
        warn(QStringLiteral("请等待倒计时结束后再发送验证码"));
        co_return;
    }
    CodeRequest::Texts texts = registerCodeTexts();
    // Set before the wait, so canSendCode() turns false at once and a second tap stops at the
    // check above, even while the countdown is still 0.
    setIsSendingCode(true);
    QPointer self = this;
    co_await m_codes->request(address, std::move(texts));
    if (self)
        setIsSendingCode(false);
}

// Stops at the first failure, so one toast shows at a time. Nickname, address and code are trimmed
// just as in the request: a nickname of one letter between spaces has size 1 and is refused. The
// password is measured, compared and sent as typed, spaces included.
bool RegisterController::validateInputs() const
{
    const QString name = nickname().trimmed();
    const QString address = email().trimmed();
    if (name.isEmpty())
        return warn(QStringLiteral("请输入昵称"));
    if (name.size() < 2)
        return warn(QStringLiteral("昵称至少需要2个字符"));
    if (!AccountForm::checkEmail(address))
        return false;
    if (password().isEmpty())
        return warn(QStringLiteral("请输入密码"));
    if (password().size() < 6)
        return warn(QStringLiteral("密码至少需要6位字符"));
    if (confirmPassword().isEmpty())
        return warn(QStringLiteral("请确认密码"));
    if (confirmPassword() != password())
        return warn(QStringLiteral("两次输入的密码不一致"));
    if (code().trimmed().isEmpty())
        return warn(QStringLiteral("请输入验证码"));
    if (!isAgreed()) {
        ToastUtils::showInfo(QStringLiteral("请先同意用户协议和隐私政策"));
        return false;
    }
    return true;
}

// The texts are taken by value because they must live through the waits even if clearAvatar()
// empties m_avatarFile meanwhile. No member is read after the first wait, so the upload itself
// does not need the controller to be alive.
QCoro::Task<Result<QString>> RegisterController::uploadAvatarForRegister(QString path, QString pickedName,
                                                                         QString pickedMime)
{
    const qint64 pickedBytes = QFileInfo(path).size();
    const UploadContext context{m_api.http(), [users = m_users] {
                                    UserManager *manager = users ? users.data() : UserManager::instance();
                                    return manager->getUserid();
                                }};
    std::optional<QString> copy;
    qint64 compressedBytes = 0;
    const Result<QString> target = FileUtils::getCompressFilePath(path);
    // A failed compression is no error: copy stays empty, compressedBytes stays 0, and
    // pictureToSend() decides with the picked file alone.
    if (target && co_await ImageUtils::compressImg(path, target.value())) {
        copy = target.value();
        compressedBytes = QFileInfo(target.value()).size();
        LogUtils::printLog(registerControllerTag,
            u"avatar compressed: " + mebibytesText(compressedBytes) + u"MB, origin: " + mebibytesText(pickedBytes)
                + u"MB");
    }
    const std::optional<QString> toSend = FileUploadUtils::pictureToSend(path, pickedBytes, copy, compressedBytes);
    if (!toSend)
        co_return Result<QString>::failure(QStringLiteral("文件太大了"));
    const QString uploadPath = *toSend;
    const FileUploadUtils upload(context);
    const ImgUrlBean bean = co_await upload.uploadFile(uploadPath, pickedName, pickedMime);
    if (bean.storage && !bean.storage->backendStorageUrl.isEmpty())
        co_return bean.storage->backendStorageUrl;
    co_return Result<QString>::failure(QStringLiteral("头像上传失败：未获取到有效的 URL"));
}

QCoro::Task<> RegisterController::registerUser()
{
    if (isLoading() || !validateInputs())
        co_return;
    setIsLoading(true);
    QPointer self = this;
    RegisterRequest request{std::nullopt, code().trimmed(), email().trimmed(), inviteCode().trimmed(),
                            nickname().trimmed(), password()};
    // The avatar is optional to the end: a failed upload is logged and the registration goes on
    // without a picture.
    if (m_avatarFile) {
        const Result<QString> avatar = co_await uploadAvatarForRegister(m_avatarFile->path, m_avatarFile->name,
                                                                 m_avatarFile->mimeType);
        if (!self)
            co_return;
        if (avatar)
            request.avatar = avatar.value();
        else
            LogUtils::printErrorStack(
                u"头像上传失败: " + avatar.error(), LogUtils::currentStack(), registerControllerTag);
    }
    const ApiResult<UserInfoBean> result = co_await m_api.registerUser(request);
    if (!self)
        co_return;
    if (const UserInfoBean *user = AccountForm::signedInUser(result)) {
        ToastUtils::showSuccess(QStringLiteral("欢迎加入雀言坊！"));
        co_await AccountForm::completeSignIn(*user, m_users);
    } else {
        if (!result.answered())
            LogUtils::printErrorStack(
                u"注册失败: " + result.statusText, LogUtils::currentStack(), registerControllerTag);
        ToastUtils::showError(AccountForm::messageOr(result, QStringLiteral("注册失败，请重试")));
    }
    if (self)
        setIsLoading(false);
}
