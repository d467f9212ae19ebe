#pragma once

#include "base/model/json_fields.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <QString>

#include <memory>

// The language check over the texts the program ships: every Ruzezon word
// spelled as the Russian dictionary spells it, stress marks where they can
// stand, and (in the texts written at length) Chinese set with full-width
// punctuation, balanced quotes and brackets and no blanks inside sentences.
namespace ContentCheck {

// One text to check, with where it stands. `id` names the record (or, for a
// source file, the file) that the allow-list refers to.
struct Text
{
    QString file;
    QString id;
    QString where;
    QString text;
    // Also checked for its Chinese typesetting.
    bool typeset = false;
    // In a record marked "verbatim": true, whose typesetting is forgiven only
    // when the record is on the list of allowed verbatim records.
    bool verbatim = false;
};

struct Fault
{
    QString file;
    QString id;
    QString where;
    qsizetype position = 0; // of the character or word in the text, from 1
    QString rule;
    QString detail;
    QString toString() const;
};

// A word the dictionary does not know that a text needs all the same (a
// wrong option on purpose, a name), allowed in that text only.
struct AllowedWord
{
    QString word;
    QString id; // "<file>#<record id>", or "<file>" for a source file
    QString reason;
    static Result<AllowedWord> fromJson(const Json &object);
};

// Verbatim records that keep ASCII punctuation beside Chinese, each
// "<file>#<record id>", with the reason that holds for all of them.
struct AllowedVerbatim
{
    QStringList ids;
    QString reason;
    static Result<AllowedVerbatim> fromJson(const Json &object);
};

// The Russian Hunspell dictionary, loaded once per run.
class Speller
{
public:
    static const Speller &ruRu();
    bool isLoaded() const { return m_handle != nullptr; }
    bool knows(const QString &word) const;
    ~Speller();

private:
    Speller();
    struct Handle;
    Handle *m_handle = nullptr;
};

// The texts of a JSON document: every string value below it but the ids
// (keys that start with "_" are notes and left out too). A text's id is the "id" of the nearest
// object that has one, else its top-level key, else its record's number; a
// text inside an object marked "verbatim": true is marked verbatim.
QList<Text> jsonTexts(const QString &file, const Json &document, bool typeset);
// The string literals of a QML or C++ file, by line.
QList<Text> sourceTexts(const QString &file, const QString &source);

class Checker
{
public:
    explicit Checker(QList<AllowedWord> allowed, QList<AllowedVerbatim> verbatim = {});

    void check(const Text &text);
    // Every fault, the allow-lists' unused entries included.
    QList<Fault> finish() const;

private:
    void checkWords(const Text &text);
    void checkTypesetting(const Text &text);
    void checkWord(const Text &text, qsizetype start, const QString &written, bool inTranscription, bool part);
    // The word is on the allow-list for this text (and so counts as used).
    bool allows(const Text &text, const QString &word);
    void add(const Text &text, qsizetype position, const char *rule, const QString &detail);

    const Speller &m_speller;
    QList<AllowedWord> m_allowed;
    QSet<qsizetype> m_used;
    QSet<QString> m_verbatimAllowed;
    QSet<QString> m_verbatimUsed;
    QList<Fault> m_faults;
};

} // namespace ContentCheck
