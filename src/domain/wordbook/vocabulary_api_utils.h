#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

class HttpUtils;

// Adding a store word book to the learner's books, with the caller's loading
// and result callbacks. The callbacks run after the request's answer: a
// caller that may be gone by then guards them itself (a QPointer).
class VocabularyApiUtils
{
public:
    struct Callbacks
    {
        std::function<void()> hideLoading;
        std::function<void(const QString &message)> onError;
        std::function<void()> onSuccess;
        std::function<void(const QString &text)> showLoading;
    };

    // Every outcome ends in one hideLoading, one toast and the result: true
    // when the book was added. nullptr: the shared client.
    static QCoro::Task<bool> addWordbook(QString wordbookId, Callbacks callbacks, HttpUtils *http = nullptr);
};
