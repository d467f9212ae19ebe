#pragma once

#include "base/apis/mine_api.h"
#include "base/base_controller.h"
#include "base/stored_entry.h"
#include "base/upload/upload_records.h"
#include "domain/statistics/statistics_session.h"
#include "framework/newest_wins.h"
#include "modules/account/gender_option.h"
#include "domain/account/user_profile.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <optional>

class GenderService;
class LearningStatisticsService;
class UserProfileService;

// The profile editor: the form (name, phone, gender; the e-mail is shown and
// changed elsewhere) filled from the session's user record, whether it
// differs from the profile as loaded, the save, the avatar change at most
// once in seven days (pick, compress, upload, update), the gender catalogue
// with its search, and the streak the page shows.
//
// Every step that resumes after a wait does nothing once the controller has
// closed: no state, no toast. Only an update the server took with code 2000
// or 0 reaches the session's record.
class ProfileEditController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    QY_PROPERTY(QString, username, setUsername)
    QY_PROPERTY(QString, email, setEmail)
    QY_PROPERTY(QString, phone, setPhone)
    // The profile as loaded, or null while there is none.
    Q_PROPERTY(QVariant originalProfile READ originalProfileValue NOTIFY originalProfileChanged)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY hasChangesChanged)
    QY_READONLY_PROPERTY(bool, isSaving, setIsSaving, false)
    QY_READONLY_PROPERTY(bool, isUploadingAvatar, setIsUploadingAvatar, false)
    QY_READONLY_PROPERTY(int, continuousLearningDays, setContinuousLearningDays, 0)
    Q_PROPERTY(UserGenders::UserGender selectedGender READ selectedGender NOTIFY selectedGenderChanged)
    Q_PROPERTY(int selectedGenderCode READ selectedGenderCode NOTIFY selectedGenderChanged)
    // The gender field's name and Material icon.
    Q_PROPERTY(QString genderFieldName READ genderFieldName NOTIFY genderFieldChanged)
    Q_PROPERTY(QString genderFieldIcon READ genderFieldIcon NOTIFY genderFieldChanged)
    // genderCategory values, in the order the sheet shows them.
    Q_PROPERTY(QList<GenderCategory> genderOptionsByCategory READ genderOptionsByCategory NOTIFY genderOptionsByCategoryChanged)
    QY_READONLY_PROPERTY(bool, isLoadingGenderOptions, setIsLoadingGenderOptions, false)

public:
    // What the editor works with; an unset member is the program's own.
    struct Services
    {
        UserProfileService *profiles = nullptr;
        GenderService *genders = nullptr;
        LearningStatisticsService *statistics = nullptr;
        HttpUtils *http = nullptr; // the update and the upload
        StatisticsSession session {};
        // Compresses a picture from the first path to the second; true only
        // when a smaller file lies there afterwards.
        std::function<QCoro::Task<bool>(QString, QString)> compress {};
    };

    explicit ProfileEditController(QObject *parent = nullptr);
    explicit ProfileEditController(Services services, QObject *parent = nullptr);

    const std::optional<UserProfile> &originalProfile() const { return m_originalProfile; }
    QVariant originalProfileValue() const;
    bool hasChanges() const;
    UserGender selectedGender() const { return m_selectedGender; }
    int selectedGenderCode() const { return UserGenders::code(m_selectedGender); }
    const QList<GenderOptionDto> &genderOptions() const { return m_genderOptions; }
    const QList<GenderCategory> &genderOptionsByCategory() const { return m_genderOptionsByCategory; }
    QString genderFieldName() const;
    QString genderFieldIcon() const;

    Q_INVOKABLE void resetForm();
    // Reads the profile from the session again and refills the whole form.
    Q_INVOKABLE void reload() { reloadUserProfile(); }
    QCoro::Task<> reloadUserProfile();
    // The seven-day gate, then asks the page for its picture dialog; the page
    // answers with avatarPicked.
    Q_INVOKABLE void changeAvatar();
    Q_INVOKABLE void avatarPicked(const QUrl &file);
    // Compresses when that helps, uploads and updates the avatar.
    QCoro::Task<> uploadAvatar(QString path, QString pickedName, QString pickedMime);
    Q_INVOKABLE void save() { saveProfile(); }
    QCoro::Task<> saveProfile();
    Q_INVOKABLE void selectGenderByCode(int code);
    Q_INVOKABLE void searchGenders(const QString &query) { searchGenderOptions(query); }
    QCoro::Task<> searchGenderOptions(QString query);
    // The first catalogue option's icon name and name for `code`; "person"
    // and "未知" when the catalogue has none.
    Q_INVOKABLE QString getGenderIcon(int code) const;
    Q_INVOKABLE QString getGenderDisplayName(int code) const;
    // The copy dialog's "复制".
    Q_INVOKABLE void copyText(const QString &text);

    // Whole days from the last accepted avatar change to now, or nothing
    // when none is recorded or its text does not read.
    std::optional<qint64> daysSinceAvatarChange() const;
    // Under the user id: when the avatar last changed (local ISO 8601).
    static inline const StoredValue<QString> storedAvatarChangeTime{StoredKey::around("avatar_change_time_")};
    // "UTC+5:30 (…)": the offset of `local` from UTC and the name of its zone.
    static QString timezoneText(const QDateTime &local);
    // The same for now in the system's zone.
    Q_INVOKABLE static QString timezoneDisplayText();

    static constexpr int avatarChangeDays = 7;
    static constexpr qint64 statisticsTimeoutMs = 15000;
    static constexpr double compressedLimitMb = 3.0;
    static constexpr double pickedLimitMb = 5.0;

Q_SIGNALS:
    void originalProfileChanged();
    void hasChangesChanged();
    void selectedGenderChanged();
    void genderFieldChanged();
    void genderOptionsByCategoryChanged();
    void avatarPickRequested();
    // A save the server took: the page closes with the saved profile.
    void saved(const UserProfile &profile);

protected:
    void onInit() override;

private:
    bool gone() const { return isClosed(); }
    bool genderFieldIsFixed() const;
    QCoro::Task<> loadUserProfileFast();
    void initializeFormData(const std::optional<UserProfile> &profile);
    QCoro::Task<> loadLearningStatistics();
    QCoro::Task<> loadGenderOptions();
    QCoro::Task<> afterUpload(QString url);
    void setOriginalProfile(std::optional<UserProfile> profile);
    void setSelectedGender(UserGender gender);
    void setGenderOptionsByCategory(QList<GenderCategory> categories);
    UserProfileService &profiles() const;
    GenderService &genders() const;
    LearningStatisticsService &statistics() const;

    Services m_services;
    MineApi m_api;
    std::optional<UserProfile> m_originalProfile;
    UserGender m_selectedGender = UserGender::unknown;
    QList<GenderOptionDto> m_genderOptions;
    QList<GenderCategory> m_genderOptionsByCategory;
    // Grows with each grouping asked for: only the newest answer shows.
    NewestWins m_groupingGeneration;
    bool m_streakSettled = false;
};
