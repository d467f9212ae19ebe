#pragma once

#include "framework/list_model.h"
#include "modules/walkman/models/walkman_models.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <qqmlintegration.h>

// The picker's rows: the walkman's words whose word or meaning holds the
// query (lower case, trimmed), in list order, each with its index in the
// full list. The lower-case texts are made once per word as the list grows,
// so a keystroke only runs the substring tests.
class WalkmanWordFilter : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    // The controller's word list (a GadgetListModel of WalkmanWord).
    Q_PROPERTY(ListModelBase *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { WordRole = Qt::UserRole + 1, TranslationRole, WordIdRole, ListIndexRole, FirstOfIdRole };

    explicit WalkmanWordFilter(QObject *parent = nullptr);

    ListModelBase *source() const { return m_source; }
    void setSource(ListModelBase *source);
    void setWords(GadgetListModel<WalkmanWord> *words);
    // Trimmed as it is set.
    QString query() const { return m_query; }
    void setQuery(const QString &query);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The full list's index of each shown row.
    const QList<int> &shownRows() const { return m_rows; }
    Q_INVOKABLE int listIndexAt(int row) const;

Q_SIGNALS:
    void sourceChanged();
    void queryChanged();
    void countChanged();

private:
    void reindex();
    void indexFrom(int first);
    void refilter();
    bool matches(int listIndex) const;

    QPointer<GadgetListModel<WalkmanWord>> m_words;
    ListModelBase *m_source = nullptr;
    QString m_query;
    QString m_needle;
    QStringList m_lowerWords;
    QStringList m_lowerTranslations;
    // Each word's first index by its id: a row is the current word when the
    // first word of its id is the current one.
    QList<int> m_firstOfId;
    QHash<QString, int> m_firstIndex;
    QList<int> m_rows;
};
