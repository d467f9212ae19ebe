#include "base/sp_service.h"
#include "design/color_schemes.h"
#include "design/theme_service.h"
#include "domain/settings/study_settings_controller.h"
#include "framework/registry.h"
#include "modules/settings/color_picker_state.h"
#include "modules/settings/study_settings_links.h"
#include "platform/screen_utils.h"
#include "root_fixture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {
// Where the account section stands in the lists.
const QString accountEntry = QStringLiteral("accountSettingsWidget");

QStringList settingsToggles(std::initializer_list<const char *> kinds)
{
    QStringList names;
    for (const char *kind : kinds)
        names.append(u"studySettingToggle-"_qs + QLatin1StringView(kind));
    return names;
}
} // namespace

// The study settings page on the real window: its two layouts, the entries
// of each list in order, and the custom colour sheet with its picker.
class TestStudySettingsPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<RootFixture> m_root;

    QQuickItem *item(const QString &name) const { return m_root->root->item(name); }
    void click(QQuickItem *target) const
    {
        // Layouts and positioners place their children on polish, which the
        // window may not have run since they changed: click where the next
        // frame shows the target. Outer ones first, as they size the inner.
        QList<QQuickItem *> holders;
        for (QQuickItem *holder = target ? target->parentItem() : nullptr; holder; holder = holder->parentItem())
            holders.prepend(holder);
        for (QQuickItem *holder : holders)
            holder->ensurePolished();
        m_root->root->click(target);
    }
    StudySettingsController *settings() const { return Registry::instance().find<StudySettingsController>(); }
    void open(int width)
    {
        m_root->root->window()->resize(width, 900);
        QTRY_COMPARE(ScreenUtils::instance()->width(), qreal(width));
        QVERIFY(m_root->root->startAt(u"/study-settings"_qs));
        QTRY_VERIFY(item(u"studySettingsPage"_qs));
    }
    // The names of the shown list's entries, top to bottom.
    QStringList entries() const
    {
        QStringList names;
        QQuickItem *loader = item(u"studySettingsEntries"_qs);
        QQuickItem *column = loader ? loader->property("item").value<QQuickItem *>() : nullptr;
        if (!column)
            return names;
        for (QQuickItem *entry : column->childItems()) {
            QString name = entry->objectName();
            if (name.isEmpty() && !entry->childItems().isEmpty())
                name = entry->childItems().constFirst()->objectName();
            names.append(name);
        }
        return names;
    }
    // Scrolls the page's list until `target` is in view.
    void reveal(QQuickItem *target) const
    {
        QQuickItem *scroll = item(u"studySettingsScroll"_qs);
        auto *content = scroll->property("contentItem").value<QQuickItem *>();
        scroll->setProperty("contentY", target->mapToItem(content, QPointF(0, 0)).y() - 8);
        QTest::qWait(0);
    }
    QQuickItem *switchOf(const char *kind) const
    {
        QQuickItem *row = item(u"studySettingToggle-"_qs + QLatin1StringView(kind));
        return row ? row->findChild<QQuickItem *>(u"settingsSwitch"_qs) : nullptr;
    }
    // The advanced tab, scrolled to the custom scheme swatch, which opens the sheet.
    void openCustomSheet()
    {
        open(599);
        click(item(u"studySettingsTab-1"_qs));
        QQuickItem *custom = item(u"colorSchemeSwatch-custom"_qs);
        QVERIFY(custom);
        reveal(custom);
        click(custom);
        QVERIFY(RootFixture::popupOpen());
        QTRY_VERIFY(item(u"customColorPickerSheet"_qs));
    }
    QString hexOfRow(int row) const
    {
        return item(u"customColorHex-"_qs + QString::number(row))->property("text").toString();
    }
    // Opens the picker on a row of the sheet.
    void openPicker(int row)
    {
        click(item(u"customColorRow-"_qs + QString::number(row)));
        QTRY_COMPARE(Navigation::instance().popupCount(), 2);
        QVERIFY(RootFixture::popupOpen());
        QTRY_VERIFY(item(u"simpleColorPicker"_qs));
    }

private Q_SLOTS:
    void init()
    {
        m_root = std::make_unique<RootFixture>();
        // As start-up registers it: outside the route, so it outlives the page.
        StudySettingsLinks::install();
        Registry::instance().putOrFind<StudySettingsController>([] { return new StudySettingsController; });
    }
    void cleanup() { m_root.reset(); }

    // Below 600 the two tabs, the basic one first; from 600 the categories,
    // the goal first with its tile; an index left from the large layout
    // shows the advanced tab.
    void layouts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("firstEntry");
        QTest::addRow("599") << 599 << 0 << u"studySettingsPhoneLayout"_qs << u"studySettingsTab-0"_qs
                             << u"learningGoalTile"_qs;
        QTest::addRow("600") << 600 << 0 << u"studySettingsTabletLayout"_qs << u"studySettingsCategory-0"_qs
                             << u"learningGoalTile"_qs;
        QTest::addRow("599 after category 3") << 599 << 3 << u"studySettingsPhoneLayout"_qs
                                              << u"studySettingsTab-1"_qs << u"greetingBannerTile"_qs;
    }
    void layouts()
    {
        QFETCH(int, width);
        QFETCH(int, index);
        QFETCH(QString, layout);
        QFETCH(QString, chosen);
        QFETCH(QString, firstEntry);
        if (index != 0) {
            open(width);
            settings()->setSelectedCategoryIndex(index);
            QVERIFY(m_root->root->startAt(u"/about"_qs));
            QVERIFY(m_root->root->startAt(u"/study-settings"_qs));
        } else {
            open(width);
        }
        QVERIFY(item(layout));
        QVERIFY(item(chosen));
        QVERIFY(item(chosen)->property("chosen").toBool());
        QCOMPARE(entries().value(0), firstEntry);
        if (width < 600) {
            QCOMPARE(item(u"studySettingsTab-0"_qs)->findChild<QQuickItem *>(u"studySettingsTabLabel"_qs)
                         ->property("text").toString(),
                u"常用设置"_qs);
        } else {
            QCOMPARE(item(u"studySettingsCategory-0"_qs)->findChild<QQuickItem *>(u"studySettingsCategoryTitle"_qs)
                         ->property("text").toString(),
                u"学习目标"_qs);
        }
        // Resizing the open page keeps its layout.
        m_root->root->window()->resize(width < 600 ? 900 : 400, 900);
        QTRY_COMPARE(ScreenUtils::instance()->isLargeScreen(), width < 600);
        QVERIFY(item(layout));
    }

    // Each list's entries in order: the phone tabs, then the six categories,
    // chosen by tab or category tap.
    void listsInOrder()
    {
        const QStringList basic = QStringList{u"learningGoalTile"_qs, u"hybridTtsSettingsWidget"_qs}
            + settingsToggles({"traditionalAutoplayMode", "flashcardAutoplayMode", "flashcardFrontShowChinese",
                "simultaneousAudio", "spelling", "progressiveSpellingSkipped", "progressiveSpellingKeyboard",
                "listeningSpellingMode"})
            + QStringList{u"wordsPerGroupTile"_qs}
            + settingsToggles({"morphologyAnalysis", "rootAnalysis", "pronunciationSharing", "caseRelation",
                "progressivePreviewTranslationHidden"});
        const QStringList notices{u"greetingBannerTile"_qs, u"marketingPosterTile"_qs, u"badgeNotificationTile"_qs,
            u"studyReminderTile"_qs, u"retentionNotificationTile"_qs, u"themeSettingsWidget"_qs,
            u"fontSizeTile"_qs, u"hapticTile"_qs, u"studySettingToggle-pronunciationSharing"_qs};
        const QStringList advanced = notices
            + QStringList{u"alphabetSettingsTile"_qs, accountEntry, u"clearCacheTile"_qs, u"ebbinghausCard"_qs};

        open(599);
        QCOMPARE(entries(), basic);
        click(item(u"studySettingsTab-1"_qs));
        QCOMPARE(settings()->selectedCategoryIndex(), 1);
        QCOMPARE(entries(), advanced);
        click(item(u"studySettingsTab-0"_qs));
        QCOMPARE(entries(), basic);

        const QList<QStringList> categories{
            {u"learningGoalTile"_qs},
            {u"hybridTtsSettingsWidget"_qs},
            settingsToggles({"traditionalAutoplayMode", "flashcardAutoplayMode", "flashcardFrontShowChinese",
                "simultaneousAudio", "spelling", "progressiveSpellingSkipped", "listeningSpellingMode",
                "morphologyAnalysis", "rootAnalysis"}),
            notices + settingsToggles({"caseRelation", "progressivePreviewTranslationHidden"}),
            {u"alphabetSettingsTile"_qs},
            {accountEntry, u"clearCacheTile"_qs, u"ebbinghausCard"_qs},
        };
        open(1000);
        for (int index = categories.size() - 1; index >= 0; --index) {
            click(item(u"studySettingsCategory-"_qs + QString::number(index)));
            QCOMPARE(settings()->selectedCategoryIndex(), index);
            QVERIFY(item(u"studySettingsCategory-"_qs + QString::number(index))->property("chosen").toBool());
            QCOMPARE(entries(), categories[index]);
        }
    }

    // Simultaneous audio switched on turns the question mute off, and its
    // switch shows it before anything else runs.
    void simultaneousAudioTurnsTheMuteOff()
    {
        open(599);
        if (!settings()->isTraditionalQuestionAutoplayMuted())
            settings()->toggleTraditionalQuestionAutoplayMuted();
        QVERIFY(switchOf("traditionalAutoplayMode")->property("checked").toBool());
        reveal(item(u"studySettingToggle-simultaneousAudio"_qs));
        click(switchOf("simultaneousAudio"));
        QVERIFY(settings()->isSimultaneousAudioEnabled());
        QVERIFY(switchOf("simultaneousAudio")->property("checked").toBool());
        QVERIFY(!switchOf("traditionalAutoplayMode")->property("checked").toBool());
    }

    // The sheet opens on the active scheme; a primary picked from the grid
    // brings its derived pair; "确定" hands a colour back, "取消" none;
    // applying sends exactly the three shown.
    void customSchemeApplies()
    {
        openCustomSheet();
        ThemeService *theme = ThemeService::to();
        QCOMPARE((QStringList{hexOfRow(0), hexOfRow(1), hexOfRow(2)}),
            (QStringList{u"#6849DD"_qs, u"#8A74C4"_qs, u"#7B68EE"_qs}));

        openPicker(0);
        // Only the exact colour is marked: the scheme's primary is a preset.
        QStringList checked;
        for (QQuickItem *mark : m_root->root->items(u"colorPresetCheck"_qs)) {
            if (mark->isVisible())
                checked.append(mark->parentItem()->objectName());
        }
        QCOMPARE(checked, QStringList{u"colorPreset-18"_qs});
        click(item(u"colorPreset-0"_qs));
        QCOMPARE(item(u"colorPreviewHex"_qs)->property("text").toString(), u"#F44336"_qs);
        QVERIFY(item(u"colorPreset-0"_qs)->findChild<QQuickItem *>(u"colorPresetCheck"_qs)->isVisible());
        click(item(u"simpleColorPickerConfirm"_qs));
        QTRY_COMPARE(Navigation::instance().popupCount(), 1);
        QTRY_COMPARE(hexOfRow(0), u"#F44336"_qs);
        const QColor red(0xFFF44336);
        QCOMPARE(hexOfRow(1), SimpleColorPickerState::hexTextOf(ColorSchemes::generateSecondaryColor(red)));
        QCOMPARE(hexOfRow(2), SimpleColorPickerState::hexTextOf(ColorSchemes::generateTertiaryColor(red)));

        // The tertiary picker cancelled: the row keeps its colour.
        const QString tertiary = hexOfRow(2);
        openPicker(2);
        click(item(u"colorPreset-5"_qs));
        click(item(u"simpleColorPickerCancel"_qs));
        QTRY_COMPARE(Navigation::instance().popupCount(), 1);
        QCOMPARE(hexOfRow(2), tertiary);
        openPicker(1);
        click(item(u"colorPreset-8"_qs));
        click(item(u"simpleColorPickerConfirm"_qs));
        QTRY_COMPARE(hexOfRow(1), u"#009688"_qs);
        QCOMPARE(theme->themeColorScheme(), u"purple"_qs);

        click(item(u"customColorApply"_qs));
        QTRY_COMPARE(Navigation::instance().popupCount(), 0);
        QCOMPARE(theme->themeColorScheme(), u"custom"_qs);
        QCOMPARE(hexList(theme->customColors()), (QStringList{u"#F44336"_qs, u"#009688"_qs, tertiary}));
        QCOMPARE(theme->primaryColor(), red);
        QCOMPARE(m_root->root->store()->getInt(u"customSecondaryColor"_qs), qint64(0xFF009688));
        QCOMPARE(m_root->shownToasts(), QStringList{u"success:已应用自定义配色"_qs});
        QVERIFY(item(u"colorSchemeSwatch-custom"_qs)->findChild<QQuickItem *>(u"colorSchemeMark"_qs)
                    ->property("name").toString() == u"check");
    }

    // Closing the sheet any other way leaves the theme service untouched.
    void customSchemeDiscarded_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addRow("取消") << u"customColorCancel"_qs;
        QTest::addRow("close button") << u"customColorClose"_qs;
        QTest::addRow("Esc") << QString();
    }
    void customSchemeDiscarded()
    {
        QFETCH(QString, how);
        openCustomSheet();
        openPicker(0);
        click(item(u"colorPreset-3"_qs));
        click(item(u"simpleColorPickerConfirm"_qs));
        QTRY_COMPARE(hexOfRow(0), u"#673AB7"_qs);
        if (how.isEmpty())
            m_root->root->key(Qt::Key_Escape);
        else
            click(item(how));
        QTRY_COMPARE(Navigation::instance().popupCount(), 0);
        ThemeService *theme = ThemeService::to();
        QCOMPARE(theme->themeColorScheme(), u"purple"_qs);
        QVERIFY(theme->customColors().isEmpty());
        QVERIFY(!m_root->root->store()->contains(u"customPrimaryColor"_qs));
        QVERIFY(m_root->shownToasts().isEmpty());
    }

private:
    static QStringList hexList(const QList<QColor> &colors)
    {
        QStringList texts;
        for (const QColor &color : colors)
            texts.append(SimpleColorPickerState::hexTextOf(color));
        return texts;
    }
};
QY_REGISTER_TEST(TestStudySettingsPage);

#include "tst_study_settings_page.moc"
