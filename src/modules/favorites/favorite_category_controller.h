#pragma once

#include "base/base_controller.h"
#include "domain/favorites/favorite_category_response.h"
#include "framework/list_model.h"

#include <qcoroqmltask.h>

#include <QCoroTask>

// The category management page: the user's categories, created and deleted
// here. Loaded once when the favourites route registers it.
class FavoriteCategoryController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(ListModelBase *categories READ categoryModel CONSTANT)

public:
    using BaseController::BaseController;

    const QList<FavoriteCategoryResponse> &categories() const { return m_categories.items(); }
    ListModelBase *categoryModel() { return &m_categories; }

    QCoro::Task<> loadCategories();
    // An empty description is sent as none.
    QCoro::Task<bool> createCategory(QString name, QString description);
    QCoro::Task<bool> deleteCategory(qint64 categoryId);

    // The dialogs' buttons: each says whether the dialog may close, and
    // shows the toast of the outcome. Names and descriptions are trimmed.
    QCoro::Task<bool> createFromDialog(QString name, QString description);
    QCoro::Task<bool> deleteFromDialog(qint64 categoryId);
    Q_INVOKABLE QCoro::QmlTask submitCreate(const QString &name, const QString &description)
    {
        return createFromDialog(name, description);
    }
    Q_INVOKABLE bool submitEdit(const QString &name);
    Q_INVOKABLE QCoro::QmlTask confirmDelete(qint64 categoryId) { return deleteFromDialog(categoryId); }

protected:
    void onInit() override;

private:
    GadgetListModel<FavoriteCategoryResponse> m_categories;
};
