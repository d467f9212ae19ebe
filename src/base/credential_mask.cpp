/*
 * Hides credentials and personal values in text meant for the log. maskText hands a JSON object or
 * array to masked, which walks it recursively, and treats other text with one pattern per key.
 * Both ways also apply maskEmails, which catches addresses under keys that are not listed.
 */
#include "credential_mask.h"

#include <QRegularExpression>

namespace CredentialMask {

namespace {
// What tells who someone is: an answer lists other users too (the board, the
// invitations, the recordings).
const QStringList &maskedPersonalKeys()
{
    // Keys are compared with case, both in masked and in the patterns of maskText, so each
    // spelling needs its own entry.
    static const QStringList keys{QStringLiteral("email"), QStringLiteral("newEmail"), QStringLiteral("nickname"),
                               QStringLiteral("nickName"), QStringLiteral("username"), QStringLiteral("userName"),
                               QStringLiteral("inviteeNickname"), QStringLiteral("inviteeEmail"),
                               QStringLiteral("phone"), QStringLiteral("phoneNumber"), QStringLiteral("mobile")};
    return keys;
}

// An address inside any text (a message that names the account, a link).
const QRegularExpression &maskedEmailAddress()
{
    static const QRegularExpression pattern(uR"([A-Za-z0-9._%+\-]+@[A-Za-z0-9\-]+(?:\.[A-Za-z0-9\-]+)+)"_qs);
    return pattern;
}
} // namespace

const QStringList &requestKeys()
{
    static const QStringList keys = QStringList{QStringLiteral("password"), QStringLiteral("code"),
                                                QStringLiteral("identityToken"), QStringLiteral("authorizationCode"),
                                                QStringLiteral("sessionToken")}
                                    + maskedPersonalKeys();
    return keys;
}

const QStringList &responseKeys()
{
    static const QStringList keys = QStringList{QStringLiteral("sessionToken"), QStringLiteral("password"),
                                                QStringLiteral("identityToken"), QStringLiteral("authorizationCode")}
                                    + maskedPersonalKeys();
    return keys;
}

QString maskEmails(QString text)
{
    // Spares the pattern search for text that cannot hold an address.
    if (!text.contains(u'@'))
        return text;
    return text.replace(maskedEmailAddress(), mask);
}

Json masked(Json value, const QStringList &keys)
{
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            // A listed key hides its whole value, even an object or array, without descending into
            // it. Null stays null, so the log still tells an absent value from a hidden one.
            if (keys.contains(toQString(it.key())) && !it.value().is_null())
                it.value() = toStdString(mask);
            else
                it.value() = masked(std::move(it.value()), keys);
        }
    } else if (value.is_array()) {
        for (Json &element : value)
            element = masked(std::move(element), keys);
    } else if (value.is_string()) {
        const QString text = toQString(value.get<std::string>());
        const QString without = maskEmails(text);
        if (without != text)
            value = toStdString(without);
    }
    return value;
}

QString maskText(const QString &text, const QStringList &keys)
{
    // Text that does not parse comes back discarded; it goes on to the patterns below, and so does
    // a lone JSON string or number.
    const Json parsed = decodeJson(text, JsonBounds::noSizeBound).value;
    if (!parsed.is_discarded() && (parsed.is_object() || parsed.is_array()))
        return jsonText(masked(parsed, keys));
    QString out = text;
    for (const QString &key : keys) {
        // The value is a quoted string or a bare run up to a comma, closing bracket or white
        // space. The closing quote is optional, so a body cut off inside the value is still
        // covered: "password": "ab becomes "password":"******". An escaped quote does not end the
        // value.
        const QRegularExpression pattern(u"(\"" + QRegularExpression::escape(key)
                                         + uR"(")\s*:\s*("(?:[^"\\]|\\.)*"?|[^,}\]\s]+))"_qs);
        out.replace(pattern, u"\\1:\""_qs + mask + u'"');
    }
    // Runs last, for addresses that stand outside the listed keys.
    return maskEmails(out);
}

} // namespace CredentialMask
