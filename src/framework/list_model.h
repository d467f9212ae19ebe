#pragma once

#include "framework/newest_wins.h"
#include "framework/result.h"

#include <QAbstractListModel>
#include <QMetaProperty>
#include <QPointer>
#include <qqmlintegration.h>

#include <QCoroTask>

#include <functional>
#include <optional>

// The state every list that QML shows shares: its row count, whether a load
// runs, the last load's error and whether another page can come. Each load
// carries a generation; reset() starts a new one, so an answer that arrives
// for an older one is dropped.
class ListModelBase : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Lists come from their controllers")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool canFetchMore READ hasMore NOTIFY hasMoreChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    // The most rows a paged list holds: far more than anyone scrolls through.
    static constexpr qsizetype maxRows = 5000;

    int count() const { return rowCount(); }
    bool loading() const { return m_loading; }
    QString error() const { return m_error; }
    bool hasMore() const { return m_hasMore; }

    bool canFetchMore(const QModelIndex &parent) const override
    {
        return !parent.isValid() && m_fetchOnScroll && m_hasMore && !m_loading;
    }
    void fetchMore(const QModelIndex &parent) override;

    // Marks a load as started and returns its generation.
    quint64 beginLoad();
    // True while `generation` is the current one: its answer may be shown.
    bool isCurrent(quint64 generation) const { return m_generation.isCurrent(generation); }
    // The generation of the load running now, for a loader that keeps what
    // it took (a cache) only while its answer is still the one to show.
    quint64 currentGeneration() const { return m_generation.current(); }
    // Ends a load of the current generation (older ones change nothing).
    void endLoad(quint64 generation, bool hasMore);
    void failLoad(quint64 generation, const QString &error);

    // Off: the view's scrolling asks for no page, more comes only when asked
    // (a "load more" button).
    void setFetchOnScroll(bool on) { m_fetchOnScroll = on; }
    // The length of the whole list as the last page taken reported it; 0
    // before any. A reload keeps it until its own answer comes.
    qint64 total() const { return m_total; }

Q_SIGNALS:
    void countChanged();
    void loadingChanged();
    void errorChanged();
    void hasMoreChanged();
    void totalChanged();
    // The pages taken changed (a page came, a reload started).
    void pageChanged();

protected:
    // Drops every answer in flight; the rows are the subclass's to clear.
    void newGeneration();
    // The next page, when QML scrolls to the end (fetchMore).
    virtual void requestMore() {}
    void setTotal(qint64 total);
    // Rows given whole, not loaded: nothing runs, `hasMore` as given.
    void settle(bool hasMore);

private:
    void setLoading(bool loading);
    void setError(const QString &error);
    void setHasMore(bool hasMore);

    NewestWins m_generation;
    bool m_loading = false;
    bool m_hasMore = false;
    bool m_fetchOnScroll = true;
    qint64 m_total = 0;
    QString m_error;
};

// One page of a paged list: the server says either whether another page
// follows (hasMore, as its "hasNext") or how long the whole list is (total):
// then more follows while the rows held fall short of it. `taken` keeps what
// the page brings beside its rows (a count to show, the record the rows
// belong to): it runs only when the answer counts, before the rows join.
template<typename T>
struct ListPage
{
    QList<T> items;
    bool hasMore = false;
    std::optional<qint64> total{};
    std::function<void()> taken{};
};

// A list of Q_GADGET records. Each property of T is a role of its own name;
// the role "modelData" is the record itself. A loader makes it a paged list:
//
//   m_announcements.setLoader([this](int page) { return loadAnnouncementPage(page); });
//   co_await m_announcements.reload();   // page 1; fetchMore() from QML asks for the next
//
// The loader's answer counts only while no reload() came after it. A failure
// takes no page: the next loadNextPage() asks for the same one again; a
// failure without a text changes nothing that shows.
template<typename T>
class GadgetListModel : public ListModelBase
{
public:
    using Loader = std::function<QCoro::Task<Result<ListPage<T>>>(int page)>;

    using ListModelBase::ListModelBase;

    const QList<T> &items() const { return m_items; }
    const T &at(int row) const { return m_items.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_items.size()); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_items.size())
            return {};
        const T &item = m_items.at(index.row());
        if (role == modelDataRole)
            return QVariant::fromValue(item);
        const int property = role - Qt::UserRole - 1;
        const QMetaObject &meta = T::staticMetaObject;
        if (property < 0 || property >= meta.propertyCount())
            return {};
        return meta.property(property).readOnGadget(&item);
    }

    QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> roles{{modelDataRole, QByteArrayLiteral("modelData")}};
        const QMetaObject &meta = T::staticMetaObject;
        for (int i = 0; i < meta.propertyCount(); ++i)
            roles.insert(Qt::UserRole + 1 + i, meta.property(i).name());
        return roles;
    }

    void setItems(QList<T> items)
    {
        beginResetModel();
        m_items = std::move(items);
        endResetModel();
        Q_EMIT countChanged();
    }
    void append(const QList<T> &items)
    {
        if (items.isEmpty())
            return;
        beginInsertRows({}, int(m_items.size()), int(m_items.size() + items.size() - 1));
        m_items.append(items);
        endInsertRows();
        Q_EMIT countChanged();
    }
    // Row `row` becomes `item`; out of range changes nothing.
    void replaceAt(int row, T item)
    {
        if (row < 0 || row >= m_items.size())
            return;
        m_items[row] = std::move(item);
        Q_EMIT dataChanged(index(row), index(row));
    }
    void clear()
    {
        newGeneration();
        setItems({});
        if (m_page != 0) {
            m_page = 0;
            Q_EMIT pageChanged();
        }
    }
    // The pages taken since the last reload.
    int pagesTaken() const { return m_page; }

    void setLoader(Loader loader) { m_loader = std::move(loader); }

    // Shows `items` as page 1 taken (a first page kept from before) and
    // drops every answer still on its way.
    void restore(QList<T> items, bool hasMore)
    {
        clear();
        setItems(std::move(items));
        m_page = 1;
        Q_EMIT pageChanged();
        settle(hasMore);
    }

    // Starts again from page 1; answers still on their way are dropped.
    QCoro::Task<> reload()
    {
        clear();
        co_await loadPage(1);
    }
    // Page 1 again, as reload(), but the rows stay until its answer replaces
    // them: a failure leaves them, and whether more follows, as they were.
    QCoro::Task<> refresh()
    {
        const bool hadMore = hasMore();
        newGeneration();
        co_await loadPage(1, hadMore);
    }
    // The page after the last one loaded; nothing while a load runs.
    QCoro::Task<> loadNextPage()
    {
        if (loading() || (m_page > 0 && !hasMore()))
            co_return;
        co_await loadPage(m_page + 1);
    }

protected:
    void requestMore() override { loadNextPage(); }

private:
    static constexpr int modelDataRole = Qt::UserRole;

    // `replacing`: the page takes the place of the rows, which had more to
    // come as it says.
    QCoro::Task<> loadPage(int page, std::optional<bool> replacing = std::nullopt)
    {
        if (!m_loader)
            co_return;
        const quint64 generation = beginLoad();
        QPointer<ListModelBase> self = this;
        const Loader loader = m_loader; // outlives a reset of the loader
        Result<ListPage<T>> answer = co_await loader(page);
        if (!self || !isCurrent(generation))
            co_return;
        if (!answer) {
            if (replacing)
                endLoad(generation, *replacing);
            failLoad(generation, answer.error());
            co_return;
        }
        m_page = page;
        Q_EMIT pageChanged();
        if (answer->taken)
            answer->taken();
        QList<T> rows = std::move(answer->items);
        const qsizetype room = maxRows - (replacing ? 0 : m_items.size());
        if (rows.size() > room)
            rows.resize(std::max<qsizetype>(room, 0));
        if (replacing)
            setItems(std::move(rows));
        else
            append(rows);
        bool more = answer->hasMore;
        if (answer->total) {
            setTotal(*answer->total);
            more = m_items.size() < *answer->total;
        }
        // A server whose total is never reached is not followed past maxRows.
        if (m_items.size() >= maxRows)
            more = false;
        endLoad(generation, more);
    }

    QList<T> m_items;
    Loader m_loader;
    int m_page = 0;
};
