/*
 * Checks how a stored font factor becomes a step, and how a chosen step is applied, stored and
 * found again after a restart. To play an earlier run, cases open the fixture's store, write a
 * factor, reset the registry and then start the fixture, so the service meets the value as it
 * would at launch. The registry is shared by the whole process, hence the reset after a case.
 */
#include "design_fixture.h"

#include <QSignalSpy>
#include <QTest>

class TestFontSizeService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The fixtures are locals of the cases and are already gone when this runs.
    void cleanup() { TestSupport::resetRegistry(); }

    // A small deviation is forgiven, a larger one is not rounded to the nearest step: 1.105 is
    // 0.005 from 1.1 and counts as Large, but 1.3 is 0.05 from 1.25 and reads as Standard.
    void stepsFromStoredFactors_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("step");
        QTest::addRow("0.85") << 0.85 << int(FontSizeScale::ExtraSmall);
        QTest::addRow("0.95") << 0.95 << int(FontSizeScale::Small);
        QTest::addRow("1.0") << 1.0 << int(FontSizeScale::Standard);
        QTest::addRow("1.1") << 1.1 << int(FontSizeScale::Large);
        QTest::addRow("1.105 is near 1.1") << 1.105 << int(FontSizeScale::Large);
        QTest::addRow("1.25") << 1.25 << int(FontSizeScale::ExtraLarge);
        QTest::addRow("1.3 matches none") << 1.3 << int(FontSizeScale::Standard);
    }

    void stepsFromStoredFactors()
    {
        QFETCH(double, factor);
        QFETCH(int, step);
        DesignFixture fixture(u"fonts"_qs);
        QVERIFY(fixture.openStore());
        // Written before start(), because the service has to find the factor when it is created.
        // So 1.3 gives the Standard step while fontScale() stays 1.3.
        fixture.store()->setDouble(u"app_font_size_scale"_qs, factor);
        TestSupport::resetRegistry();
        QVERIFY(fixture.start());
        QCOMPARE(int(fixture.fonts()->currentScale()), step);
        // A factor that matches no step keeps its own value.
        QCOMPARE(fixture.fonts()->fontScale(), factor);
    }

    void firstStartStoresTheStandardFactor()
    {
        DesignFixture fixture(u"fonts-first"_qs);
        QVERIFY(fixture.start());
        QCOMPARE(fixture.fonts()->fontScale(), 1.0);
        QCOMPARE(fixture.fonts()->currentScale(), FontSizeScale::Standard);
        QVERIFY(fixture.store()->contains(u"app_font_size_scale"_qs));
        // The fallback of 0 differs from the expected 1.0, so a missing value cannot pass.
        QCOMPARE(fixture.store()->getDouble(u"app_font_size_scale"_qs, 0), 1.0);
    }

    // The negative row has the size of a real step, so a service that dropped the sign would give
    // 1.25 instead of 1.0.
    void unusableStoredFactorsReadAsStandard_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addRow("zero") << 0.0;
        QTest::addRow("negative") << -1.25;
        QTest::addRow("not a number") << std::nan("");
    }

    void unusableStoredFactorsReadAsStandard()
    {
        QFETCH(double, factor);
        DesignFixture fixture(u"fonts-bad"_qs);
        QVERIFY(fixture.openStore());
        fixture.store()->setDouble(u"app_font_size_scale"_qs, factor);
        TestSupport::resetRegistry();
        QVERIFY(fixture.start());
        QCOMPARE(fixture.fonts()->fontScale(), 1.0);
        QCOMPARE(fixture.fonts()->currentScale(), FontSizeScale::Standard);
    }

    void chosenStepAppliesAtOnceAndSurvivesRestart()
    {
        DesignFixture fixture(u"fonts-set"_qs);
        QVERIFY(fixture.start());
        // Watches the service of the first run, so its count is read before the restart.
        QSignalSpy scale(fixture.fonts(), &FontSizeService::fontScaleChanged);
        QVERIFY(fixture.fonts()->setFontSizeScale(FontSizeScale::ExtraLarge));
        QCOMPARE(scale.size(), 1);
        QCOMPARE(fixture.fonts()->fontScale(), 1.25);
        QCOMPARE(fixture.store()->getDouble(u"app_font_size_scale"_qs, 0), 1.25);
        QVERIFY(fixture.restart());
        QCOMPARE(fixture.fonts()->currentScale(), FontSizeScale::ExtraLarge);
        QCOMPARE(fixture.fonts()->fontScale(), 1.25);
    }

    void withoutAStoreTheStepHoldsUntilExit()
    {
        TestSupport::resetRegistry();
        auto *fonts = Registry::instance().put<FontSizeService>(new FontSizeService);
        QCOMPARE(fonts->fontScale(), 1.0);
        // False says that the step was not stored; it applies all the same, and the scale becomes
        // 0.95.
        QVERIFY(!fonts->setFontSizeScale(FontSizeScale::Small));
        QCOMPARE(fonts->fontScale(), 0.95);
        QCOMPARE(fonts->currentScale(), FontSizeScale::Small);
    }

    void labelsAndFactorTexts_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("factor");
        QTest::addRow("extraSmall") << int(FontSizeScale::ExtraSmall) << "极小" << "0.85";
        QTest::addRow("standard") << int(FontSizeScale::Standard) << "标准" << "1.0";
        QTest::addRow("extraLarge") << int(FontSizeScale::ExtraLarge) << "超大" << "1.25";
        // Steps travel as plain numbers so that a row can hold one outside the enum. It falls back
        // to the label and factor of the standard step.
        QTest::addRow("out of range") << 42 << "标准" << "1.0";
    }

    void labelsAndFactorTexts()
    {
        QFETCH(int, step);
        const auto value = FontSizeScale::Value(step);
        QTEST(FontSizeScale::label(value), "label");
        // The text keeps at least one decimal, as in 1.0, and two where the factor needs them, as
        // in 0.85.
        QTEST(FontSizeService::formatFactor(FontSizeScale::factor(value)), "factor");
    }
};

QY_REGISTER_TEST(TestFontSizeService);
#include "tst_font_size_service.moc"
