#pragma once

#include "domain/morphology/smart_analysis_result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <qqmlintegration.h>

#include <optional>

// One form in a paradigm table. A missing form reads "-" and an empty one
// nothing; only a real form is a word the user can tap.
struct MorphologyFormCell
{
    Q_GADGET
    QML_VALUE_TYPE(morphologyFormCell)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool tappable MEMBER tappable CONSTANT)

public:
    QString text;
    bool tappable = false;

    static MorphologyFormCell of(const std::optional<QString> &form);
    bool operator==(const MorphologyFormCell &) const = default;
};

// A row of a paradigm table: its label (a case, a person, a gender) and its forms.
struct MorphologyTableRow
{
    Q_GADGET
    QML_VALUE_TYPE(morphologyTableRow)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QList<MorphologyFormCell> cells MEMBER cells CONSTANT)

public:
    QString label;
    QList<MorphologyFormCell> cells;
};

// The forms of a verb of one category (imperative, a participle …), repeats kept.
struct MorphologyVerbCategory
{
    Q_GADGET
    QML_VALUE_TYPE(morphologyVerbCategory)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QStringList forms MEMBER forms CONSTANT)

public:
    QString name;
    QStringList forms;
};

// A verb's forms sorted into the present and past tables and the categories.
struct MorphologyVerbTables
{
    bool hasPresent = false;
    bool hasPast = false;
    QList<MorphologyTableRow> present; // always 第一/第二/第三人称: 单数, 复数
    QList<MorphologyTableRow> past;    // always 阳性, 阴性, 中性, 复数
    QList<MorphologyVerbCategory> categories;
};

// The paradigm tables of the morphology panel and the result cards, made
// from the records; the views only draw them.
namespace MorphologyTables {

// "代词变格" when the part of speech names a pronoun ("pron", "代词",
// "местоимение", any case), else "名词变格".
QString declensionTitle(const QString &pos);

// Rows by case (nomn first … loct, others after, first seen first): the
// singular and the plural form.
QList<MorphologyTableRow> nounRows(const QList<DeclensionCell> &cells);
// Rows by case: masculine, feminine and neuter singular, and the plural
// without a gender.
QList<MorphologyTableRow> adjectiveRows(const QList<DeclensionCell> &cells);
// The forms of the first lexeme only; infinitives and forms of no category are left out.
MorphologyVerbTables verbTables(const QList<Lexeme> &lexemes);

// The result card's table: groups by case ("未知" without one), columns
// read "singular", "单数", "sing" (and the plural likewise), else "-".
QList<MorphologyTableRow> cardRows(const QList<DeclensionCell> &cells);

} // namespace MorphologyTables
