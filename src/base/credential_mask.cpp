#include "credential_mask.h"

#include <QRegularExpression>

namespace CredentialMask {

const QStringList &requestKeys()
{
    static const QStringList keys{QStringLiteral("password"), QStringLiteral("code"), QStringLiteral("identityToken"),
                                  QStringLiteral("authorizationCode"), QStringLiteral("sessionToken")};
    return keys;
}

const QStringList &responseKeys()
{
    static const QStringList keys{QStringLiteral("sessionToken"), QStringLiteral("password"),
                                  QStringLiteral("identityToken"), QStringLiteral("authorizationCode")};
    return keys;
}

Json masked(Json value, const QStringList &keys)
{
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (keys.contains(toQString(it.key())) && !it.value().is_null())
                it.value() = toStdString(mask);
            else
                it.value() = masked(std::move(it.value()), keys);
        }
    } else if (value.is_array()) {
        for (Json &element : value)
            element = masked(std::move(element), keys);
    }
    return value;
}

QString maskText(const QString &text, const QStringList &keys)
{
    const Json parsed = Json::parse(text.toStdString(), nullptr, false);
    if (!parsed.is_discarded() && (parsed.is_object() || parsed.is_array()))
        return jsonText(masked(parsed, keys));
    QString out = text;
    for (const QString &key : keys) {
        const QRegularExpression pattern(u"(\"" + QRegularExpression::escape(key)
                                         + uR"(")\s*:\s*("(?:[^"\\]|\\.)*"?|[^,}\]\s]+))"_qs);
        out.replace(pattern, u"\\1:\""_qs + mask + u'"');
    }
    return out;
}

} // namespace CredentialMask
