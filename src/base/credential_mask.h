#pragma once

#include "base/model/json_fields.h"

#include <QString>
#include <QStringList>

// Credentials and personal fields (e-mail addresses, names, phone numbers)
// never reach a log line: the values of these keys, at any depth of a logged
// request or answer, and any e-mail address inside a text are replaced by a
// fixed mask.
namespace CredentialMask {
inline const QString mask = QStringLiteral("******");

// Request parameters: passwords, verification codes, identity tokens and the session token.
const QStringList &requestKeys();
// Answers: everything above but "code", which is the envelope's result code there.
const QStringList &responseKeys();

Json masked(Json value, const QStringList &keys);
QString maskEmails(QString text);
// JSON text is masked structurally; any other text by pattern, so a
// truncated or non-JSON body is masked too.
QString maskText(const QString &text, const QStringList &keys);
} // namespace CredentialMask
