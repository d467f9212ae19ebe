#pragma once

#include "framework/binding.h"
#include "modules/vocabulary/custom_wordbook_manage_words_controller.h"

// "/customWordbookManageWords" with the word book to edit as argument "book".
class CustomWordbookManageWordsBinding : public Binding
{
public:
    void dependencies(const RouteInstance &route) override
    {
        const QVariant book = route.argument(QStringLiteral("book"));
        lazy<CustomWordbookManageWordsController>([book] { return new CustomWordbookManageWordsController(book); });
    }
};
