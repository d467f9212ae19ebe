/*
 * Shows a category dialog, one at a time, and turns its answer into an id. The C++ show does the
 * checks and awaits the dialog; the QML show only casts its argument, calls the other and maps "no
 * id" to an invalid QVariant. Both depend on selectorOpen, a plain flag that relies on calls
 * coming from one thread.
 */
#include "favorite_category_selector.h"

#include "framework/navigation.h"
#include "widgets/toast_utils.h"

#include <QPointer>

namespace {
const QUrl dialogContent(QStringLiteral("qrc:/qt/qml/Queyan/Domain/Favorites/FavoriteCategorySelectorDialog.qml"));
bool selectorOpen = false;
} // namespace

bool FavoriteCategorySelector::isOpen()
{
    return selectorOpen;
}

QCoro::Task<std::optional<qint64>> FavoriteCategorySelector::show(GadgetListModel<FavoriteCategoryResponse> *categories)
{
    if (selectorOpen)
        co_return std::nullopt;
    if (!categories || categories->items().isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("暂无可用的收藏分类，请先创建分类"));
        co_return std::nullopt;
    }
    selectorOpen = true;
    // The model is passed as a pointer, not as a copy, so it has to outlive the dialog's use of
    // it.
    const QVariantMap properties{{QStringLiteral("categories"), QVariant::fromValue<QObject *>(categories)},
                                 {QStringLiteral("selectedId"), categories->items().first().id}};
    DialogOptions options;
    options.barrierDismissible = false;
    options.ownBackground = true;
    const QVariant answer = co_await Navigation::instance().showDialog(dialogContent, properties, options);
    // Cleared before the answer is examined, so each return below leaves the selector ready to
    // open again.
    selectorOpen = false;
    bool isNumber = false;
    // The conversion takes texts too: "12" gives 12, while "abc" sets isNumber to false and yields
    // nothing.
    const qint64 id = answer.toLongLong(&isNumber);
    if (!answer.isValid() || answer.isNull() || !isNumber)
        co_return std::nullopt;
    co_return id;
}

QCoro::QmlTask FavoriteCategorySelector::show(QObject *categories)
{
    // An object of another type casts to null and is then treated like an empty list.
    auto *list = dynamic_cast<GadgetListModel<FavoriteCategoryResponse> *>(categories);
    // The pointers are parameters, not captures: parameters are copied into the coroutine frame,
    // whereas captures would die with the temporary lambda at the end of this statement.
    return [](QPointer<QObject> guard, GadgetListModel<FavoriteCategoryResponse> *list) -> QCoro::Task<QVariant> {
        const std::optional<qint64> id = co_await FavoriteCategorySelector::show(guard ? list : nullptr);
        co_return id ? QVariant(*id) : QVariant();
    }(categories, list);
}
