#pragma once

#include "domain/dictionary/dictionary_data.h"

#include <QList>
#include <QObject>

#include <optional>

// The back/forward stack of looked-up entries, oldest first, at most twenty;
// a look-up after going back drops the forward part. Memory only.
class DictionaryQueryStackManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxEntries = 20;

    using QObject::QObject;

    void addToStack(const DictionaryData &entry);
    bool canGoBack() const { return m_index > 0; }
    bool canGoForward() const { return m_index < m_stack.size() - 1; }
    std::optional<DictionaryData> goBack();
    std::optional<DictionaryData> goForward();

    const QList<DictionaryData> &stack() const { return m_stack; }
    int currentIndex() const { return m_index; }

Q_SIGNALS:
    void changed();

private:
    QList<DictionaryData> m_stack;
    int m_index = -1;
};
