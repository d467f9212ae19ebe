#pragma once

#include "framework/translation_service.h"

// The translation tables: "zh_CN" (204 keys) and "en" (16 keys), in this order.
class AppTranslations
{
public:
    static QList<QPair<QString, TranslationService::Table>> keys();
    static TranslationService::Table chinese();
    static TranslationService::Table english();
};
