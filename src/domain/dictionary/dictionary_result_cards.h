#pragma once

#include "domain/dictionary/dictionary_data.h"
#include "domain/dictionary/dictionary_result_view.h"
#include "framework/list_model.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <qqmlintegration.h>

// What the result view of one entry shows, worked out once per entry: which
// cards appear, in order, and their texts ready for QML. The view itself only
// draws `view` and scrolls `rows`.
//
//   DictionaryResultCards { id: cards; dictionaryData: root.dictionaryData; primaryColor: …; textColor: … }
class DictionaryResultCards : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant dictionaryData READ dictionaryData WRITE setDictionaryData NOTIFY dictionaryDataChanged)
    Q_PROPERTY(QColor primaryColor READ primaryColor WRITE setPrimaryColor NOTIFY viewChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY viewChanged)
    Q_PROPERTY(DictionaryResultView view READ view NOTIFY viewChanged)
    // The rows of `view` (DictionaryResultRow), as the list the view scrolls.
    Q_PROPERTY(ListModelBase *rows READ rowModel CONSTANT)

public:
    enum class Card { Main, Grammar, CaseRelation, Morphology, Examples, Expressions, Contexts,
                      Sentence, Related, Etymology, Cultural, Explanation };

    explicit DictionaryResultCards(QObject *parent = nullptr) : QObject(parent), m_rows(this) { }

    // The cards of an entry, in the order they are drawn.
    static QList<Card> visibleCards(const DictionaryData &entry);
    static QString cardName(Card card);
    // `russianWord`, else `query`.
    static QString headword(const DictionaryData &entry);
    // The entry has a Ruzezon word of its own: handwriting, stress, case
    // relations and morphology appear only then.
    static bool isRuzezonEntry(const DictionaryData &entry);
    static DictionaryResultView buildView(const DictionaryData &entry, const QColor &primary, const QColor &text);

    QVariant dictionaryData() const { return m_entry ? QVariant::fromValue(*m_entry) : QVariant(); }
    void setDictionaryData(const QVariant &value);
    QColor primaryColor() const { return m_primary; }
    void setPrimaryColor(const QColor &color);
    QColor textColor() const { return m_text; }
    void setTextColor(const QColor &color);
    DictionaryResultView view() const { return m_view; }
    ListModelBase *rowModel() { return &m_rows; }

    // The report button: the feedback sheet for the entry.
    Q_INVOKABLE void report() const;

Q_SIGNALS:
    void dictionaryDataChanged();
    void viewChanged();

private:
    void rebuild();

    std::optional<DictionaryData> m_entry;
    QColor m_primary = QColor(u"#6C5CE7"_qs);
    QColor m_text = QColor(u"#2D3436"_qs);
    DictionaryResultView m_view;
    GadgetListModel<DictionaryResultRow> m_rows;
};

// Helpers of the dictionary's views. The play buttons: a light haptic tap,
// then the text spoken as Ruzezon when it holds a Ruzezon letter, else as
// Chinese; the click-to-speech times go to the log under the view's tag.
class DictionaryViewUtils : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE void play(const QString &text, const QString &logTag = QStringLiteral("DictionaryResultWidget"));
    // Rich text whose Ruzezon and Chinese runs are links "word:<run>".
    Q_INVOKABLE QString clickableText(const QString &text, const QColor &ruzezonColor, const QColor &plainColor) const;
    Q_INVOKABLE QString posTagColor(const QString &partOfSpeech) const;
    Q_INVOKABLE void showSuccess(const QString &message) const;
    static QCoro::Task<> playPronunciation(QString text, QString logTag);
};
