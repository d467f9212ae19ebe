/*
 * Drives a feedback form and the user's feedback list through asynchronous requests. A submission
 * checks the content, gathers device and user data, sends them and, on success, empties the form
 * and reloads the list. Loading and submitting each have a flag that turns away a second call
 * while one runs. The counts per status are computed from the list model on demand and announced
 * when the model changes. After each wait the coroutines check that the controller still exists
 * before they touch it.
 */
#include "feedback_controller.h"

#include "base/model/iso_date_time.h"
#include "base/session/device_info_service.h"
#include "base/session/user_manager.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

#include <QDateTime>

namespace {
const QString feedbackControllerTag = QStringLiteral("FeedbackController");

void logFeedback(const QString &line)
{
    LogUtils::printLog(feedbackControllerTag, line);
}
} // namespace

FeedbackController::FeedbackController(HttpUtils *http, QObject *parent)
    : Controller(parent), m_http(http), m_feedbacks(new FeedbackListModel(this))
{
    // A reload can bring other statuses with the same number of entries, so the reset is listened
    // to as well as the count.
    connect(m_feedbacks, &ListModelBase::countChanged, this, &FeedbackController::countsChanged);
    connect(m_feedbacks, &QAbstractItemModel::modelReset, this, &FeedbackController::countsChanged);
}

void FeedbackController::onInit()
{
    logFeedback(QStringLiteral("初始化反馈控制器"));
    loadMyFeedbacks();
}

QStringList FeedbackController::categoryLabels() const
{
    QStringList labels;
    for (const FeedbackCategory &category : FeedbackCategory::all())
        labels.append(category.label);
    return labels;
}

int FeedbackController::countOf(const QString &status) const
{
    int count = 0;
    // Only the entry's status is lowered, so `status` must be passed in lower case.
    for (const FeedbackResponseDto &entry : m_feedbacks->items())
        count += entry.status.toLower() == status ? 1 : 0;
    return count;
}

void FeedbackController::setSelectedCategory(int index)
{
    const auto &categories = FeedbackCategory::all();
    const bool chosen = index >= 0 && index < int(categories.size());
    setSelectedCategoryIndex(chosen ? index : -1);
    // The label is looked up only for a valid index; -1 cast to std::size_t would be far out of
    // range.
    logFeedback(u"选择分类: " + (chosen ? categories[std::size_t(index)].label : QStringLiteral("未选择")));
}

void FeedbackController::clearForm()
{
    setContent({});
    setContactInfo({});
    setSelectedCategoryIndex(-1);
    logFeedback(QStringLiteral("表单已清空"));
}

void FeedbackController::refresh()
{
    loadMyFeedbacks();
}

void FeedbackController::submit()
{
    submitFeedback();
}

QCoro::Task<> FeedbackController::loadMyFeedbacks()
{
    // The start hook, refresh() and a finished submission can all ask for a load; the flag lets
    // one through at a time.
    if (isLoadingFeedbacks())
        co_return;
    // The controller can be destroyed while the request is out. The guarded pointer then turns
    // null, and no member may be touched after the wait, not even the flag.
    QPointer<FeedbackController> self = this;
    // Set before the first wait, so a call that arrives during the request already sees it.
    setIsLoadingFeedbacks(true);
    logFeedback(QStringLiteral("开始加载我的反馈列表"));
    const FeedbackApi api(m_http);
    const ApiResult<QList<FeedbackResponseDto>> result = co_await api.getMyFeedbacks();
    if (!self)
        co_return;
    if (result.isSuccess()) {
        QList<FeedbackResponseDto> entries = result.dataOr({});
        // The size is read here because the next step moves the list into the model.
        logFeedback(u"反馈列表加载成功，共 " + QString::number(entries.size()) + u" 条");
        m_feedbacks->setItems(std::move(entries));
    } else {
        // The list on screen stays.
        ToastUtils::showError(FeedbackToast::failure(result, QStringLiteral("获取反馈列表失败")));
    }
    // Reached after success and failure alike, so a failed load does not block the next one.
    setIsLoadingFeedbacks(false);
}

QCoro::Task<> FeedbackController::submitFeedback()
{
    // Checked before the flag is set, so this early return has nothing to undo.
    if (!isFormValid()) {
        ToastUtils::showWarning(QStringLiteral("请填写反馈内容"));
        co_return;
    }
    if (isSubmitting())
        co_return;
    QPointer<FeedbackController> self = this;
    setIsSubmitting(true);
    logFeedback(QStringLiteral("开始提交反馈"));

    DeviceInfo device{QStringLiteral("Unknown Device"), QStringLiteral("1.0.0"), QStringLiteral("unknown")};
    if (DeviceInfoService *service = DeviceInfoService::to())
        device = service->getDeviceInfo();
    else
        logFeedback(QStringLiteral("获取设备信息失败，使用默认值: 设备信息服务未注册"));

    FeedbackCreateRequest request;
    // Trimmed as in isFormValid(), so content that passed the check cannot go out empty.
    request.content = content().trimmed();
    // Without a choice the index is -1 and the category is left unset here.
    if (const int index = selectedCategory(); index >= 0)
        request.category = FeedbackCategory::all()[std::size_t(index)].code;
    if (const QString contact = contactInfo().trimmed(); !contact.isEmpty())
        request.contactInfo = contact;
    request.username = UserManager::instance()->userInfo().nickname;
    request.device = device.deviceModel;
    request.version = device.appVersion;

    // The API object and the request live in the coroutine's frame, so both outlast the wait.
    const FeedbackApi api(m_http);
    const ApiResult<UserFeedback> result = co_await api.createFeedback(request);
    if (!self)
        co_return;
    if (result.isSuccess()) {
        logFeedback(QStringLiteral("反馈提交成功"));
        clearForm();
        // The success toast and the release of isSubmitting wait for this reload. If a load is
        // already running, the call returns at once.
        co_await loadMyFeedbacks();
        if (!self)
            co_return;
        ToastUtils::showSuccess(QStringLiteral("反馈提交成功，我们会尽快处理"));
    } else {
        // The form keeps what was typed, for another try.
        ToastUtils::showError(FeedbackToast::failure(result, QStringLiteral("提交反馈失败")));
    }
    setIsSubmitting(false);
}

QString FeedbackController::formatDateTime(const QString &dateTime)
{
    // The parsed value is in microseconds and Qt takes milliseconds, hence the division below:
    // 1500000 becomes 1500.
    const std::optional<qint64> micros = IsoDateTime::toEpochMicros(dateTime, IsoDateTime::Form::Lenient);
    if (!micros)
        return dateTime;
    // In local time: a time the server marks as UTC is hours off for a learner in China otherwise.
    return QDateTime::fromMSecsSinceEpoch(*micros / 1000).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QColor FeedbackController::getStatusColor(const QString &status)
{
    const QString code = status.toLower();
    if (code == u"pending")
        return QColor(0xFF, 0x98, 0x00);
    if (code == u"processing")
        return QColor(0x21, 0x96, 0xF3);
    if (code == u"rejected")
        return QColor(0xF4, 0x43, 0x36);
    if (code == u"completed")
        return QColor(0x4C, 0xAF, 0x50);
    return QColor(0x9E, 0x9E, 0x9E);
}
