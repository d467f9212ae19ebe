#pragma once

#include "base/base_controller.h"
#include "base/stored_entry.h"
#include "framework/list_model.h"
#include "framework/property.h"
#include "modules/feeds/learning_card_data.h"

#include <QCoroTask>

// The home feature grid: the cards in display order, the order kept in the
// store under "learning_card_order" (device-wide), and the card being
// dragged. Stored titles that no card has are skipped and cards missing from
// the stored list follow in default order; such a merged order is written
// only with the next move.
class LearningGridController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(ListModelBase *cards READ cardModel CONSTANT)
    // -1 while no card is dragged.
    QY_READONLY_PROPERTY(int, draggedIndex, setDraggedIndex, -1)

public:
    explicit LearningGridController(QObject *parent = nullptr);

    ListModelBase *cardModel() { return &m_cards; }
    const QList<LearningCardData> &cards() const { return m_cards.items(); }
    QStringList titles() const;

    Q_INVOKABLE void onDragStart(int index);
    Q_INVOKABLE void onDragEnd();
    // Moves the card at `from` to `to` (an index into the list without it)
    // and stores the order. Indexes out of range or equal change nothing.
    Q_INVOKABLE void reorderCards(int from, int to);
    Q_INVOKABLE void updateCardColors();
    // Runs the card's action: a route, a home tab (`tabRequested`), a
    // learning mode (the word-book tab, then `learningModeRequested` 100 ms
    // later) or the store (signed out: the sign-in prompt).
    Q_INVOKABLE void activate(int index);

    static inline const StoredValue<QStringList> storedOrder{"learning_card_order"}; // card titles
    static constexpr int wordBookTab = 2;
    static constexpr qint64 modeDelayMs = 100;

Q_SIGNALS:
    void tabRequested(int index);
    void learningModeRequested(const QString &mode);

protected:
    void onInit() override;

private:
    void loadOrder();
    void storeOrder() const;
    QCoro::Task<> openStore(QString route);

    GadgetListModel<LearningCardData> m_cards;
    bool m_dark = false;
};
