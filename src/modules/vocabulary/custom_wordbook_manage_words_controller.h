#pragma once

#include "base/base_controller.h"

#include <QVariant>

// Adding and removing the words of one custom word book.
class CustomWordbookManageWordsController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    explicit CustomWordbookManageWordsController(QVariant book) : m_book(std::move(book)) {}

    // The word book to edit, as the route's argument "book" gave it.
    QVariant book() const { return m_book; }

private:
    QVariant m_book;
};
