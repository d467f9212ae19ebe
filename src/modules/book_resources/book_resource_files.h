#pragma once

#include <QString>

#include <optional>

// Where the downloaded book resources live and what may be opened. Each
// resource's file is named from its address (safeFileName); the folder's
// index says which address a name belongs to, so a second address that
// gives the same name gets a numbered one ("a_2.pdf") instead of the first
// one's file. The index is a file whose name no safe name can take (it has a
// blank).
namespace BookResourceFiles {

// "book_resources" under the documents directory.
QString folder();
// The file name of `address`: the last path segment decoded, unsafe
// characters replaced, a stem past 200 bytes cut with a hash; a segment that
// decodes to "." or "..", holds a control character or has an extension
// other than 1 to 10 letters or digits takes "book_" + a hash of the address.
QString safeFileName(const QString &address);

// The path of `address`'s local copy, when a regular file is there under
// the name the index gives it (or its safe name, when no other address holds that).
std::optional<QString> localCopy(const QString &address);
// The path a download of `address` ends at: its recorded name, else its safe
// name when no other address holds it, else that name numbered. Recorded at once.
QString targetFor(const QString &address);
// The part file a download writes before it is complete.
QString partFor(const QString &target);

// The desktop's type for opening `path`, when its name's extension is one of
// the book types, its content shows that type (or one it is a kind of) and
// neither could be a program; none otherwise.
std::optional<QString> openableType(const QString &path);

} // namespace BookResourceFiles
