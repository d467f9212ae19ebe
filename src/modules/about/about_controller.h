#pragma once

#include "framework/controller.h"
#include "framework/property.h"
#include "modules/about/developer_access_gate.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <qqmlintegration.h>

#include <optional>

// The About page's controller: the app's card, the hidden way to the
// developer page (fifteen quick taps on the logo, then the access code), the
// copy and share texts and where the link cards lead. Made for each visit, so
// every visit counts taps from 0.
class AboutController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(QString appName READ appName CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    QY_READONLY_PROPERTY(int, logoTapCount, setLogoTapCount, 0)

public:
    // Tries of the access code go through `gate`; none: the run's.
    explicit AboutController(QObject *parent = nullptr, DeveloperAccessGate *gate = nullptr);

    QString appName() const { return m_appName; }
    QString version() const { return m_version; }
    QString description() const { return m_description; }
    std::optional<QDateTime> lastLogoTapTime() const { return m_lastLogoTapTime; }

    static constexpr int tapsToOpen = 15;
    static constexpr qint64 tapGapMs = 3000;
    static constexpr qint64 developerPageDelayMs = 500;
    static inline const QString developerRoute = QStringLiteral("/dev");

    // Counts a tap; the fifteenth within the gaps asks for the access code
    // (accessCodeRequested) and starts the count again. True when it asked.
    Q_INVOKABLE bool onLogoTap();
    // True for the configured code, taken whole: the success toast, and the
    // developer page half a second later whatever the user does meanwhile.
    // Otherwise the error toast; the dialog stays. While the gate makes the
    // user wait, or after too many wrong codes, the code is not looked at.
    Q_INVOKABLE bool verifyPassword(const QString &code);
    Q_INVOKABLE void copyAppInfo() const;
    Q_INVOKABLE void shareApp() const;

    Q_INVOKABLE void openHelpCenter() const;
    Q_INVOKABLE void openFeedbackPage() const;
    Q_INVOKABLE void openOfficialWebsite() const;
    Q_INVOKABLE void openXiaohongshu() const;
    Q_INVOKABLE void openDouyin() const;
    Q_INVOKABLE void openQQGroup() const;
    Q_INVOKABLE void openBilibili() const;
    Q_INVOKABLE void openCustomerService() const;
    Q_INVOKABLE void openBusinessCooperation() const;
    Q_INVOKABLE void openUserAgreement() const;
    Q_INVOKABLE void openPrivacyPolicy() const;
    Q_INVOKABLE void openBeianInfo() const;

    // The texts the link cards show from the settings.
    Q_INVOKABLE static QString douyinAccountTitle();
    Q_INVOKABLE static QString bilibiliSpaceTitle();
    Q_INVOKABLE static QString qqGroupDescription();
    Q_INVOKABLE static QString filingNumber();
    Q_INVOKABLE static QString filingAuthorityText();

    QString appInfoText() const;
    static QStringList shareLines();
    static inline const QString shareSubject = QStringLiteral("雀言坊 - 俄语学习从此不枯燥");

Q_SIGNALS:
    void accessCodeRequested();

private:
    QString m_appName;
    QString m_version;
    QString m_description;
    std::optional<QDateTime> m_lastLogoTapTime;
    DeveloperAccessGate *m_gate;
};
