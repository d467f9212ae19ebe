#include "design/color_schemes.h"
#include "fake_clock.h"
#include "framework/notice_center.h"
#include "modules/settings/appearance_choices.h"
#include "modules/settings/color_picker_state.h"
#include "widget_test.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
QQuickItem *appearanceChild(QQuickItem *root, const QString &name)
{
    const QList<QQuickItem *> found = QmlWindow::itemsNamed(root, name);
    return found.isEmpty() ? nullptr : found.first();
}

QStringList hexTexts(const QList<QColor> &colors)
{
    QStringList texts;
    for (const QColor &color : colors)
        texts.append(SimpleColorPickerState::hexTextOf(color));
    return texts;
}
} // namespace

// The colour logic of the custom scheme sheet and the simple picker.
class TestColourPickers : public WidgetTest
{
    Q_OBJECT

private Q_SLOTS:
    void init() { WidgetTest::init(); }
    void cleanup() { WidgetTest::cleanup(); }

    // A new primary brings its derived pair, replacing colours chosen by
    // hand; a secondary chosen afterwards stays.
    void newPrimaryDerivesThePair()
    {
        CustomSchemeDraft draft;
        draft.chooseSecondary(QColor(0xFF112233));
        draft.chooseTertiary(QColor(0xFF445566));
        draft.choosePrimary(QColor(0xFF6849DD));
        QCOMPARE(hexTexts({draft.primary(), draft.secondary(), draft.tertiary()}),
            (QStringList{u"#6849DD"_qs, u"#8875CE"_qs, u"#A195CB"_qs}));
        QCOMPARE(draft.secondary(), ColorSchemes::generateSecondaryColor(QColor(0xFF6849DD)));
        draft.chooseSecondary(QColor(0xFF00BCD4));
        QCOMPARE(hexTexts({draft.primary(), draft.secondary(), draft.tertiary()}),
            (QStringList{u"#6849DD"_qs, u"#00BCD4"_qs, u"#A195CB"_qs}));
        // The alpha is no part of the text.
        QCOMPARE(SimpleColorPickerState::hexTextOf(QColor::fromRgba(0x800A0B0C)), u"#0A0B0C"_qs);
    }

    // The sliders' values come afresh from the colour: a grey reads hue 0, so
    // more saturation makes it red; the hue of black changes nothing; a
    // colour reached by the sliders that is a preset marks it, one value off does not.
    void slidersAndMarks()
    {
        SimpleColorPickerState picker;
        picker.setSelectedColor(QColor(0xFF808080));
        QCOMPARE(picker.hue(), 0.0);
        QCOMPARE(picker.saturation(), 0.0);
        picker.setSaturation(0.5);
        QCOMPARE(picker.hexText(), u"#C04141"_qs);
        QCOMPARE(picker.hue(), 0.0);

        picker.setSelectedColor(QColor(Qt::black));
        picker.setHue(200);
        QCOMPARE(picker.selectedColor(), QColor(Qt::black));
        QCOMPARE(picker.hue(), 0.0);
        picker.setLightness(0.62);
        QCOMPARE(picker.hexText(), u"#9E9E9E"_qs);

        QStringList marked;
        for (const QColor &preset : SimpleColorPickerState::presets()) {
            if (SimpleColorPickerState::sameColor(preset, picker.selectedColor()))
                marked.append(SimpleColorPickerState::hexTextOf(preset));
        }
        QCOMPARE(marked, QStringList{u"#9E9E9E"_qs});
        QVERIFY(!SimpleColorPickerState::sameColor(QColor(0xFF9E9E9F), QColor(0xFF9E9E9E)));
        QVERIFY(!SimpleColorPickerState::sameColor(QColor::fromRgba(0xFE9E9E9E), QColor(0xFF9E9E9E)));
        // A script's NaN leaves the colour as it is.
        picker.setHue(qQNaN());
        QCOMPARE(picker.hexText(), u"#9E9E9E"_qs);

        const QList<QColor> presets = SimpleColorPickerState::presets();
        QCOMPARE(presets.size(), 23);
        QCOMPARE(presets.first(), QColor(0xFFF44336));
        QCOMPARE(hexTexts(presets.mid(17)),
            (QStringList{u"#607D8B"_qs, u"#6849DD"_qs, u"#3262C7"_qs, u"#9BE34F"_qs, u"#EF2F5A"_qs, u"#E79641"_qs}));
    }

    // The sheet opens on the stored custom colours, also while a built-in
    // scheme is active; without them on the active scheme's three.
    void initialColours_data()
    {
        QTest::addColumn<bool>("storedCustom");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QStringList>("shown");
        QTest::addRow("nothing stored, purple") << false << u"purple"_qs
                                                << QStringList{u"#6849DD"_qs, u"#8A74C4"_qs, u"#7B68EE"_qs};
        QTest::addRow("nothing stored, teal") << false << u"teal"_qs
                                              << QStringList{u"#009688"_qs, u"#4DB6AC"_qs, u"#80CBC4"_qs};
        QTest::addRow("stored, blue active") << true << u"blue"_qs
                                             << QStringList{u"#102030"_qs, u"#405060"_qs, u"#708090"_qs};
    }
    void initialColours()
    {
        QFETCH(bool, storedCustom);
        QFETCH(QString, scheme);
        QFETCH(QStringList, shown);
        ThemeService *theme = m_fixture->theme();
        if (storedCustom)
            theme->setCustomColors({QColor(0xFF102030), QColor(0xFF405060), QColor(0xFF708090)});
        theme->setThemeColorScheme(scheme);
        CustomSchemeDraft draft;
        QCOMPARE(hexTexts({draft.primary(), draft.secondary(), draft.tertiary()}), shown);
    }
};
QY_REGISTER_TEST(TestColourPickers);

// The display section in its scene over the real theme service: the dark
// and follow switches, the scheme swatches, the background choices and the
// user's own picture.
class TestDisplaySettings : public WidgetTest
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<QSignalSpy> m_toasts;

    QStringList toasts() const
    {
        QStringList shown;
        for (const QList<QVariant> &signal : *m_toasts) {
            const QVariantMap toast = signal.at(0).toMap();
            shown.append(toast.value(u"kind"_qs).toString() + u':' + toast.value(u"message"_qs).toString());
        }
        return shown;
    }
    // Past the toasts' repeat window.
    void later() { m_clock->advance(6000); }
    static bool marked(QQuickItem *swatch)
    {
        QQuickItem *mark = appearanceChild(swatch, u"colorSchemeMark"_qs);
        return mark && mark->isVisible() && mark->property("name").toString() == u"check";
    }
    static bool shown(QQuickItem *root, const QString &name)
    {
        QQuickItem *item = appearanceChild(root, name);
        return item && item->isVisible();
    }
    static QString writePng(const QString &path, Qt::GlobalColor color)
    {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(color);
        return image.save(path, "PNG") ? path : QString();
    }

private Q_SLOTS:
    void init()
    {
        WidgetTest::init();
        m_clock = std::make_unique<FakeClock>();
        m_toasts = std::make_unique<QSignalSpy>(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        QDir(AppearanceChoices::backgroundsDirectory()).removeRecursively();
    }
    void cleanup()
    {
        m_toasts.reset();
        WidgetTest::cleanup();
        m_clock.reset();
    }

    void schemeNames_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        const char *rows[][2] = {{"purple", "紫色"}, {"blue", "蓝色"}, {"green", "绿色"}, {"orange", "橙色"},
            {"teal", "青绿色"}, {"pink", "粉色"}, {"indigo", "靛蓝色"}, {"cyan", "青色"}, {"amber", "琥珀色"},
            {"deepPurple", "深紫色"}, {"lightBlue", "浅蓝色"}, {"lime", "酸橙绿"}, {"brown", "棕色"},
            {"rose", "玫瑰色"}, {"emerald", "翡翠绿"}, {"navy", "海军蓝"}, {"black", "黑色"}, {"custom", "自定义"},
            {"sepia", "sepia"}};
        for (const auto &row : rows)
            QTest::addRow("%s", row[0]) << QString::fromLatin1(row[0]) << QString::fromUtf8(row[1]);
    }
    void schemeNames()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QCOMPARE(AppearanceChoices::schemeDisplayName(key), name);
    }

    // One swatch per scheme in the service's order, then the custom one; the
    // current one marked; a tap selects, stores and toasts, also when the
    // swatch was marked already.
    void schemeSwatches()
    {
        QmlWindow w = QmlWindow::scene("SceneDisplaySettings");
        QVERIFY(w.ok());
        QQuickItem *swatches = w.find("colorSchemeSwatches");
        QStringList order;
        for (QQuickItem *child : swatches->childItems()) {
            if (child->objectName().startsWith(u"colorSchemeSwatch-"))
                order.append(child->objectName().mid(18));
        }
        QCOMPARE(order, ThemeService::colorSchemeNames() + QStringList{u"custom"_qs});
        const auto swatch = [&](const char *key) {
            return appearanceChild(swatches, u"colorSchemeSwatch-"_qs + QLatin1StringView(key));
        };
        QVERIFY(marked(swatch("purple")));
        QVERIFY(!marked(swatch("blue")));
        QCOMPARE(w.find("colorSchemeCurrent")->property("text").toString(), u"当前：紫色"_qs);

        w.click(swatch("blue"));
        QCOMPARE(m_fixture->theme()->themeColorScheme(), u"blue"_qs);
        QCOMPARE(m_fixture->store()->getString(u"themeColorScheme"_qs), u"blue"_qs);
        QVERIFY(marked(swatch("blue")));
        QVERIFY(!marked(swatch("purple")));
        QCOMPARE(w.find("colorSchemeCurrent")->property("text").toString(), u"当前：蓝色"_qs);
        later();
        w.click(swatch("blue"));
        QCOMPARE(toasts(), QStringList(2, u"success:已切换为蓝色主题"_qs));

        // The custom swatch shows the stored custom primary while blue stays active, unmarked.
        m_fixture->theme()->setCustomColors({QColor(0xFFEF2F5A)});
        m_fixture->theme()->setThemeColorScheme(u"blue"_qs);
        QQuickItem *custom = swatch("custom");
        QCOMPARE(appearanceChild(custom, u"colorSchemeMark"_qs)->property("name").toString(), u"palette"_qs);
        QVERIFY(!marked(custom));
        QCOMPARE(w.find("colorSchemeTile")->property("customFill").value<QColor>(), QColor(0xFFEF2F5A));
        m_fixture->theme()->setThemeColorScheme(u"custom"_qs);
        QVERIFY(marked(custom));
        QCOMPARE(w.find("colorSchemeCurrent")->property("text").toString(), u"当前：自定义"_qs);
    }

    // The dark switch flips dark mode and ends following the desktop, which
    // the follow switch shows at once; the follow switch toasts its change.
    void darkAndFollow()
    {
        QmlWindow w = QmlWindow::scene("SceneDisplaySettings");
        QVERIFY(w.ok());
        ThemeService *theme = m_fixture->theme();
        QVERIFY(theme->followSystem());
        QQuickItem *follow = appearanceChild(w.find("followSystemTile"), u"settingsSwitch"_qs);
        QVERIFY(follow->property("checked").toBool());

        w.click(appearanceChild(w.find("darkModeTile"), u"settingsSwitch"_qs));
        QVERIFY(theme->isDarkMode());
        QVERIFY(!theme->followSystem());
        QVERIFY(!follow->property("checked").toBool());
        QCOMPARE(appearanceChild(w.find("followSystemTile"), u"settingsRowSubtitle"_qs)->property("text").toString(),
            u"关闭后将使用手动设置的主题"_qs);
        QVERIFY(toasts().isEmpty());

        // Following again takes the desktop's light at once.
        w.click(follow);
        QVERIFY(theme->followSystem());
        QVERIFY(!theme->isDarkMode());
        w.click(follow);
        QVERIFY(!theme->followSystem());
        QCOMPARE(toasts(), (QStringList{u"success:已开启跟随系统主题"_qs, u"success:已关闭跟随系统主题"_qs}));
    }

    // Which option is marked, and when the preview and "清除" show, for each
    // kind of background; a vanished file shows the placeholder.
    void backgroundMarks_data()
    {
        QTest::addColumn<QString>("kind"); // none, asset, file, gone
        QTest::addColumn<bool>("defaultMarked");
        QTest::addColumn<bool>("assetMarked");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<bool>("broken");
        QTest::addColumn<bool>("clear");
        QTest::addRow("none") << u"none"_qs << true << false << false << false << false;
        QTest::addRow("asset") << u"asset"_qs << false << true << false << false << true;
        QTest::addRow("file") << u"file"_qs << false << false << true << false << true;
        QTest::addRow("vanished file") << u"gone"_qs << false << false << true << true << true;
    }
    void backgroundMarks()
    {
        QFETCH(QString, kind);
        QFETCH(bool, defaultMarked);
        QFETCH(bool, assetMarked);
        QFETCH(bool, preview);
        QFETCH(bool, broken);
        QFETCH(bool, clear);
        ThemeService *theme = m_fixture->theme();
        const BackgroundImageInfo city = ThemeService::availableBackgroundImages().at(1);
        QTemporaryDir dir;
        if (kind == u"asset") {
            theme->setAssetBackgroundImage(city.assetPath);
        } else if (kind == u"file") {
            theme->setCustomBackgroundImage(writePng(dir.filePath(u"own.png"_qs), Qt::red));
        } else if (kind == u"gone") {
            theme->setCustomBackgroundImage(dir.filePath(u"gone.jpg"_qs));
        }
        QmlWindow w = QmlWindow::scene("SceneDisplaySettings");
        QVERIFY(w.ok());
        QQuickItem *tile = w.find("backgroundImageTile");
        const auto optionMarked = [tile](const QString &id) {
            return shown(appearanceChild(tile, u"backgroundOption-"_qs + id), u"backgroundOptionBorder"_qs);
        };
        QCOMPARE(optionMarked(u"default"_qs), defaultMarked);
        QCOMPARE(optionMarked(city.id), assetMarked);
        QVERIFY(!optionMarked(ThemeService::availableBackgroundImages().at(0).id));
        QCOMPARE(shown(tile, u"backgroundPreview"_qs), preview);
        if (preview)
            QTRY_COMPARE(shown(tile, u"backgroundPreviewBroken"_qs), broken);
        QCOMPARE(shown(tile, u"backgroundClearButton"_qs), clear);
        QStringList labels;
        for (QQuickItem *label : QmlWindow::itemsNamed(tile, u"backgroundOptionLabel"_qs))
            labels.append(label->property("text").toString());
        QCOMPARE(labels, (QStringList{u"默认"_qs, u"自然风景"_qs, u"城市风光"_qs, u"建筑景观"_qs, u"艺术风格"_qs}));
    }

    // A built-in picture toasts its label; "清除" and "默认" end in the same
    // state with different toasts.
    void backgroundToasts()
    {
        QmlWindow w = QmlWindow::scene("SceneDisplaySettings");
        QVERIFY(w.ok());
        ThemeService *theme = m_fixture->theme();
        QQuickItem *tile = w.find("backgroundImageTile");
        const BackgroundImageInfo art = ThemeService::availableBackgroundImages().at(3);
        for (const char *reset : {"backgroundClearButton", "backgroundOption-default"}) {
            later();
            w.click(appearanceChild(tile, u"backgroundOption-"_qs + art.id));
            QCOMPARE(theme->customBackgroundImagePath(), art.assetPath);
            QCOMPARE(theme->backgroundImageType(), u"asset"_qs);
            QTRY_VERIFY(shown(tile, u"backgroundClearButton"_qs));
            w.click(appearanceChild(tile, QString::fromLatin1(reset)));
            QCOMPARE(theme->backgroundImageType(), u"none"_qs);
            QVERIFY(!theme->useCustomBackground());
            QVERIFY(theme->customBackgroundImagePath().isEmpty());
            QCOMPARE(m_fixture->store()->getString(u"backgroundImageType"_qs), u"none"_qs);
        }
        QCOMPARE(toasts(), (QStringList{u"success:背景已切换为：艺术风格"_qs, u"success:已清除自定义背景"_qs,
                                u"success:背景已切换为：艺术风格"_qs, u"success:已恢复默认背景"_qs}));
    }

    // The picked file is copied byte for byte under a ".jpg" name, whatever
    // it is; a second pick (even within the same millisecond) makes a second
    // copy, which is used; a cancelled or failed pick changes nothing.
    void ownPicture()
    {
        ThemeService *theme = m_fixture->theme();
        QTemporaryDir dir;
        const QString png = writePng(dir.filePath(u"photo.png"_qs), Qt::blue);
        QVERIFY(!png.isEmpty());

        QVERIFY(AppearanceChoices::adoptPicture(QUrl()).isEmpty());
        QCOMPARE(theme->backgroundImageType(), u"none"_qs);
        QVERIFY(toasts().isEmpty());

        const QString first = AppearanceChoices::adoptPicture(QUrl::fromLocalFile(png));
        QVERIFY(first.startsWith(AppearanceChoices::backgroundsDirectory() + u"/custom_background_"));
        QVERIFY(first.endsWith(u".jpg"));
        QFile original(png), copy(first);
        QVERIFY(original.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), original.readAll());
        QCOMPARE(theme->customBackgroundImagePath(), first);
        QCOMPARE(theme->backgroundImageType(), u"file"_qs);
        QVERIFY(theme->useCustomBackground());

        const QString second = AppearanceChoices::adoptPicture(QUrl::fromLocalFile(png));
        QVERIFY(!second.isEmpty() && second != first);
        QCOMPARE(QDir(AppearanceChoices::backgroundsDirectory()).entryList(QDir::Files).size(), 2);
        QCOMPARE(theme->customBackgroundImagePath(), second);
        QCOMPARE(m_fixture->store()->getString(u"customBackgroundImagePath"_qs), second);
        QCOMPARE(toasts(), QStringList{u"success:背景图片设置成功"_qs});

        // Gone before the copy: the error toast, the second picture stays.
        QVERIFY(AppearanceChoices::adoptPicture(QUrl::fromLocalFile(dir.filePath(u"gone.png"_qs))).isEmpty());
        QVERIFY(AppearanceChoices::adoptPicture(QUrl(u"https://example.com/a.png"_qs)).isEmpty());
        QCOMPARE(theme->customBackgroundImagePath(), second);
        QCOMPARE(toasts().mid(1), (QStringList{u"error:选择图片失败: 文件不存在"_qs,
                                      u"error:选择图片失败: 不是本机上的文件"_qs}));

        // The tile shows the copy as a file background.
        QmlWindow w = QmlWindow::scene("SceneDisplaySettings");
        QVERIFY(w.ok());
        QQuickItem *tile = w.find("backgroundImageTile");
        QVERIFY(shown(tile, u"backgroundPreview"_qs));
        QTRY_COMPARE(appearanceChild(tile, u"backgroundPreviewImage"_qs)->property("status").toInt(), 1);
        QVERIFY(!shown(appearanceChild(tile, u"backgroundOption-default"_qs), u"backgroundOptionBorder"_qs));
    }
};
QY_REGISTER_TEST(TestDisplaySettings);

#include "tst_appearance_settings.moc"
