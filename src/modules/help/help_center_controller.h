#pragma once

#include "base/model/json_fields.h"
#include "framework/controller.h"
#include "framework/list_model.h"

#include <QUrl>
#include <qqmlintegration.h>

#include <functional>

// One question of the help centre, with its answer.
struct HelpFaqItem
{
    Q_GADGET
    QML_VALUE_TYPE(helpFaqItem)
    Q_PROPERTY(QString question MEMBER question CONSTANT)
    Q_PROPERTY(QString answer MEMBER answer CONSTANT)

public:
    QString question;
    QString answer;

    bool operator==(const HelpFaqItem &) const = default;

    // A record of the help centre's content file; both texts are required.
    static Result<HelpFaqItem> fromJson(const Json &object);
};

// The help centre's controller: the built-in questions, filled when it
// starts, and where the page's cards lead (the community pages, the mail
// application, the feedback pages).
class HelpCenterController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(ListModelBase *faqs READ faqModel CONSTANT)

public:
    explicit HelpCenterController(QObject *parent = nullptr);

    const QList<HelpFaqItem> &faqs() const { return m_faqs->items(); }
    ListModelBase *faqModel() const { return m_faqs; }

    // The questions of the data file in their order, the support address put
    // into the answers that name it; none when the file cannot be read.
    static QList<HelpFaqItem> builtInFaqs();

    Q_INVOKABLE void openXiaohongshu() const;
    Q_INVOKABLE void openDouyin() const;
    Q_INVOKABLE void openQQGroup() const;
    Q_INVOKABLE void openBilibili() const;
    Q_INVOKABLE void openCustomerService() const;
    // A "mailto:" to the support address; the info toast "无法打开邮箱应用"
    // when no application takes it.
    Q_INVOKABLE void launchSupportEmail() const;
    // The feedback form and the progress page, over the help centre.
    Q_INVOKABLE void openFeedbackPage() const;
    Q_INVOKABLE void openFeedbackProgressPage() const;

    // What opens a mail address; by default the desktop's handler.
    void setMailOpener(std::function<bool(const QUrl &)> opener) { m_mailOpener = std::move(opener); }

protected:
    void onInit() override;

private:
    GadgetListModel<HelpFaqItem> *m_faqs;
    std::function<bool(const QUrl &)> m_mailOpener;
};
