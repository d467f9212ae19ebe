/*
 * Keeps the category list in step with FavoriteWordService. onInit starts one load; after that a
 * create appends its row and a delete drops its row, in each case only once the service has
 * confirmed it, so neither needs a refetch. The dialog methods wrap these operations, check the
 * input and show the toast, while the inner ones only log and return the outcome.
 */
#include "favorite_category_controller.h"

#include "domain/favorites/favorite_word_service.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

#include <QPointer>

namespace {
const QString favoriteCategoryControllerTag = QStringLiteral("FavoriteCategoryController");
const QString nameMissing = QStringLiteral("请输入分类名称");
} // namespace

void FavoriteCategoryController::onInit()
{
    BaseController::onInit();
    loadCategories();
}

QCoro::Task<> FavoriteCategoryController::loadCategories()
{
    // The controller can be destroyed while the request is pending. The guarded pointer is tested
    // right after the co_await, before members are touched again.
    QPointer self = this;
    setIsLoading(true);
    LogUtils::printLog(favoriteCategoryControllerTag, QStringLiteral("开始加载收藏分类列表"));
    FavoriteWordService *service = FavoriteWordService::to();
    if (!service) {
        LogUtils::printLog(favoriteCategoryControllerTag, QStringLiteral("加载收藏分类异常: 收藏服务未注册"));
        ToastUtils::showError(QStringLiteral("加载分类失败，请稍后重试"));
        setIsLoading(false);
        co_return;
    }
    FavoriteCategoryList *list = co_await service->getFavoriteCategories();
    if (!self)
        co_return;
    // A null list leaves the earlier rows in place; loading still ends below.
    if (list)
        m_categories.setItems(list->items());
    LogUtils::printLog(
        favoriteCategoryControllerTag, u"加载收藏分类成功: " + QString::number(m_categories.count()) + u" 个");
    setIsLoading(false);
}

QCoro::Task<bool> FavoriteCategoryController::createCategory(QString name, QString description)
{
    QPointer self = this;
    LogUtils::printLog(favoriteCategoryControllerTag, u"开始创建收藏分类: " + name);
    FavoriteWordService *service = FavoriteWordService::to();
    // Stays empty both when there is no service and when the service creates nothing, so one
    // failure branch serves both cases.
    std::optional<FavoriteCategoryResponse> created;
    if (service)
        created = co_await service->createFavoriteCategory(name, description);
    // With the controller gone the list can't be updated, but the awaiting caller still learns the
    // service's real answer.
    if (!self)
        co_return created.has_value();
    if (!created) {
        LogUtils::printLog(favoriteCategoryControllerTag, QStringLiteral("创建收藏分类失败"));
        co_return false;
    }
    m_categories.append({*created});
    LogUtils::printLog(favoriteCategoryControllerTag, u"创建收藏分类成功: " + created->categoryName);
    co_return true;
}

QCoro::Task<bool> FavoriteCategoryController::deleteCategory(qint64 categoryId)
{
    QPointer self = this;
    LogUtils::printLog(favoriteCategoryControllerTag, u"开始删除收藏分类: " + QString::number(categoryId));
    FavoriteWordService *service = FavoriteWordService::to();
    bool deleted = false;
    if (service)
        deleted = co_await service->deleteFavoriteCategory(categoryId);
    if (!self)
        co_return deleted;
    if (!deleted) {
        LogUtils::printLog(favoriteCategoryControllerTag, u"删除收藏分类失败: " + QString::number(categoryId));
        co_return false;
    }
    // Filters the rows held now, after the wait, so changes made to the list meanwhile are kept.
    m_categories.setItems(FavoriteCategoryResponse::without(m_categories.items(), categoryId));
    LogUtils::printLog(favoriteCategoryControllerTag, u"删除收藏分类成功: " + QString::number(categoryId));
    co_return true;
}

QCoro::Task<bool> FavoriteCategoryController::createFromDialog(QString name, QString description)
{
    const QString trimmedName = name.trimmed();
    const QString trimmedDescription = description.trimmed();
    // A name of spaces only trims to empty and is refused before any request; false keeps the
    // dialog open.
    if (trimmedName.isEmpty()) {
        ToastUtils::showInfo(nameMissing);
        co_return false;
    }
    // Past this wait only locals and static toasts are used, so no guard on the controller is
    // needed here.
    const bool created = co_await createCategory(trimmedName, trimmedDescription);
    if (created)
        ToastUtils::showSuccess(QStringLiteral("分类创建成功"));
    else
        ToastUtils::showError(QStringLiteral("分类创建失败，请稍后重试"));
    co_return created;
}

bool FavoriteCategoryController::submitEdit(const QString &name)
{
    if (name.trimmed().isEmpty()) {
        ToastUtils::showInfo(nameMissing);
        return false;
    }
    ToastUtils::showInfo(QStringLiteral("编辑功能开发中..."));
    return true;
}

QCoro::Task<bool> FavoriteCategoryController::deleteFromDialog(qint64 categoryId)
{
    const bool deleted = co_await deleteCategory(categoryId);
    if (deleted)
        ToastUtils::showSuccess(QStringLiteral("分类删除成功"));
    else
        ToastUtils::showError(QStringLiteral("分类删除失败，请稍后重试"));
    co_return deleted;
}
