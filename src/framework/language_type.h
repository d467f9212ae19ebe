#pragma once

#include <QString>

#include <optional>

// The interface languages, in this order. The name is what the language page
// stores under the key "locale".
enum class LanguageType { cn, en };

inline QString languageTypeName(LanguageType language)
{
    return language == LanguageType::cn ? QStringLiteral("cn") : QStringLiteral("en");
}

inline std::optional<LanguageType> languageTypeFromName(const QString &name)
{
    if (name == u"cn")
        return LanguageType::cn;
    if (name == u"en")
        return LanguageType::en;
    return std::nullopt;
}
