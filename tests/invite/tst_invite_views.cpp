/*
 * Checks the drawing rules of the invite views as plain calls, with no window and no server. Most
 * are pure functions fed from data tables, where a row's title names the rule it pins down.
 * InviteCountUp is the one object with state: it takes stats and a progress and derives its three
 * counters from them, so its test depends on the order of calls. Random particles come from a
 * seeded generator, which makes their checks repeatable.
 */
#include "modules/invite/invite_views.h"
#include "test_support.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

// The rules the invite views draw by: initials, the count-up, the sheen, the
// stars, the particles and the choice of arrangement.
class TestInviteViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows cover two paths. A name with a Han character gives its first character unchanged,
    // even if that one is Latin, as in the mixed row; other names give up to two characters,
    // upper-cased. An empty name gives a question mark.
    void initials_data()
    {
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        QTest::addRow("Chinese: its first character") << u"王小明"_qs << u""_qs << u"王小明"_qs << u"王"_qs;
        QTest::addRow("Latin: two, upper-cased") << u"anna lee"_qs << u""_qs << u"anna lee"_qs << u"AN"_qs;
        QTest::addRow("no nickname: the address")
            << u""_qs << u"bob@queyan.example"_qs << u"bob@queyan.example"_qs << u"BO"_qs;
        QTest::addRow("one letter") << u"Z"_qs << u""_qs << u"Z"_qs << u"Z"_qs;
        QTest::addRow("nothing") << u""_qs << u""_qs << u""_qs << u"?"_qs;
        QTest::addRow("mixed: the first, as it is") << u"anna王"_qs << u""_qs << u"anna王"_qs << u"a"_qs;
        QTest::addRow("Cyrillic") << u"иван"_qs << u""_qs << u"иван"_qs << u"ИВ"_qs;
        // A family emoji is one user-perceived character of several code points.
        QTest::addRow("graphemes, not code units")
            << u"👩‍👩‍👧é"_qs << u""_qs << u"👩‍👩‍👧é"_qs << u"👩‍👩‍👧É"_qs;
        // The letter e and its accent are two code points but one character, so the result is two
        // characters long, E with its accent and M, and not the accented E alone.
        QTest::addRow("combining accent") << u"e\u0301mile"_qs << u""_qs << u"e\u0301mile"_qs << u"E\u0301M"_qs;
        // These two characters are not treated as Han, so the name takes the two-character path;
        // upper-casing leaves them as they are.
        QTest::addRow("outside the Han range: as Latin")
            << u"\u9FA6\u9FA7x"_qs << u""_qs << u"\u9FA6\u9FA7x"_qs << u"\u9FA6\u9FA7"_qs;
    }
    void initials()
    {
        QFETCH(QString, nickname);
        QFETCH(QString, email);
        QFETCH(QString, name);
        QFETCH(QString, initials);
        InviteRecord record;
        record.inviteeNickname = nickname;
        record.inviteeEmail = email;
        // The nickname comes first and the address stands in when it is empty.
        QCOMPARE(InviteViewRules::displayName(record), name);
        QCOMPARE(InviteViewRules::initials(name), initials);
    }

    void rewardTag()
    {
        InviteRecord record;
        // The tag is the type, a space, a plus and the value; with no type the leading space
        // remains.
        QCOMPARE(InviteViewRules::rewardTag(record), u" +0"_qs);
        record.rewardType = u"会员天数"_qs;
        record.rewardValue = 7;
        QCOMPARE(InviteViewRules::rewardTag(record), u"会员天数 +7"_qs);
        // A status of 2 is not rewarded, which agrees with the pending text the record card shows
        // for it.
        record.rewardStatus = 2;
        QVERIFY(!record.rewarded());
    }

    // The count is value times progress, rounded with halves away from zero: 37 × 0.5 = 18.5 shows
    // 19, and -3 × 0.5 = -1.5 shows -2. Rounding halves to even would give 18 for the first,
    // cutting off would give -1 for the last.
    void countUp_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<double>("progress");
        QTest::addColumn<qint64>("shown");
        QTest::addRow("37 at half") << qint64(37) << 0.5 << qint64(19);
        QTest::addRow("2 at half") << qint64(2) << 0.5 << qint64(1);
        QTest::addRow("11 at half") << qint64(11) << 0.5 << qint64(6);
        QTest::addRow("37 at the start") << qint64(37) << 0.0 << qint64(0);
        QTest::addRow("37 at the end") << qint64(37) << 1.0 << qint64(37);
        QTest::addRow("a negative half away from zero") << qint64(-3) << 0.5 << qint64(-2);
    }
    void countUp()
    {
        QFETCH(qint64, value);
        QFETCH(double, progress);
        QFETCH(qint64, shown);
        QCOMPARE(InviteViewRules::countUp(value, progress), shown);
    }

    // A new object restarts the count, even with equal numbers; the same one does not.
    void countRestartsForANewObject()
    {
        InviteCountUp counter;
        QSignalSpy restarted(&counter, &InviteCountUp::restarted);
        QCOMPARE(counter.total(), 0);
        InviteStats stats;
        stats.totalInvites = 37;
        stats.todayInvites = 2;
        stats.monthInvites = 11;
        // The counters do not show this field; it is here to tell one stats object from the next.
        stats.received = 1;
        counter.setStats(QVariant::fromValue(stats));
        QCOMPARE(restarted.size(), 1);
        // Sets by hand the progress that the counters are computed from: 18.5, 1 and 5.5 become
        // 19, 1 and 6.
        counter.setProgress(0.5);
        QCOMPARE((QList<qint64> {counter.total(), counter.today(), counter.month()}), (QList<qint64> {19, 1, 6}));

        // Equal stats must leave a running count alone: no signal, and the progress stays at 0.5.
        counter.setStats(QVariant::fromValue(stats));
        QCOMPARE(restarted.size(), 1);
        QCOMPARE(counter.progress(), 0.5);

        // The three shown numbers stay the same and only this field differs, yet the count has to
        // start again from 0.
        stats.received = 2;
        counter.setStats(QVariant::fromValue(stats));
        QCOMPARE(restarted.size(), 2);
        QCOMPARE(counter.progress(), 0.0);
        QCOMPARE(counter.total(), 0);
        counter.setProgress(1);
        QCOMPARE(counter.total(), 37);

        counter.setStats(QVariant()); // none: every counter 0
        QCOMPARE(counter.total(), 0);
        // Clearing the stats zeroes the counters without announcing a restart.
        QCOMPARE(restarted.size(), 2);
    }

    // The rows fit 0.6 × sin(π × phase), where the phase is the shimmer plus a quarter for each
    // star after the first, less any whole turn. The fourth star at 0.5 has 0.5 + 0.75 = 1.25, so
    // its phase is 0.25.
    void twinkle_data()
    {
        QTest::addColumn<double>("shimmer");
        QTest::addColumn<int>("star");
        QTest::addColumn<double>("opacity");
        QTest::addRow("first star at its peak") << 0.5 << 0 << 0.6;
        QTest::addRow("first star dark") << 0.0 << 0 << 0.0;
        QTest::addRow("second star a quarter ahead") << 0.25 << 1 << 0.6;
        QTest::addRow("fourth star wraps") << 0.5 << 3 << 0.6 * std::sin(M_PI * 0.25);
    }
    void twinkle()
    {
        QFETCH(double, shimmer);
        QFETCH(int, star);
        QFETCH(double, opacity);
        QVERIFY(qAbs(InviteViewRules::twinkleOpacity(shimmer, star) - opacity) < 1e-9);
    }

    // The height is y minus progress × speed, wrapped into 0 to 1, and a smaller y is higher up.
    // At progress 1, 0.1 - 0.5 = -0.4 wraps to 0.6; at 0.4, 0.1 - 0.2 = -0.1 wraps to 0.9.
    void particleRisesAndComesBack()
    {
        InviteParticle particle;
        particle.x = 0.5;
        particle.y = 0.1;
        particle.speed = 0.5;
        QVERIFY(qAbs(InviteViewRules::particleAt(particle, 1).y() - 0.6) < 1e-9);
        QVERIFY(qAbs(InviteViewRules::particleAt(particle, 0).y() - 0.1) < 1e-9);
        // Here 0.1 - 0.2 × 0.5 lands on the top edge, which has to stay 0 and not become 1.
        QVERIFY(qAbs(InviteViewRules::particleAt(particle, 0.2).y() - 0.0) < 1e-9);
        QVERIFY(qAbs(InviteViewRules::particleAt(particle, 0.4).y() - 0.9) < 1e-9);
    }

    // Seeded, so a failure repeats: every value within its range, every dot
    // inside the page vertically at any progress, swaying by at most 2 %.
    void particlesStayInside()
    {
        QRandomGenerator random(71);
        const QList<InviteParticle> particles = InviteViewRules::makeParticles(20, random);
        QCOMPARE(particles.size(), 20);
        for (const InviteParticle &p : particles) {
            QVERIFY(p.x >= 0 && p.x < 1);
            QVERIFY(p.y >= 0 && p.y < 1);
            QVERIFY(p.size >= 2 && p.size <= 6);
            QVERIFY(p.speed >= 0.2 && p.speed <= 0.7);
            QVERIFY(p.opacity >= 0.1 && p.opacity <= 0.4);
            // Includes both ends, 0 and 1, where a wrapping mistake would show.
            for (int step = 0; step <= 100; ++step) {
                const QPointF at = InviteViewRules::particleAt(p, step / 100.0);
                QVERIFY2(at.y() >= 0 && at.y() < 1, qPrintable(QString::number(at.y())));
                // The sway is measured from the dot's own x, so a dot near a side may pass it
                // slightly; the tiny extra allows for rounding.
                QVERIFY(qAbs(at.x() - p.x) <= 0.02 + 1e-12);
            }
        }
        // The first generator has moved on, so a fresh one with the same seed is needed to get the
        // same particles.
        QRandomGenerator again(71);
        QCOMPARE(InviteViewRules::makeParticles(20, again).constFirst().x, particles.constFirst().x);
        QCOMPARE(InviteViews::particles().size(), 20);
    }

    // Landscape needs both a width above 700 and a width greater than the height. The rows at 700
    // and 701 fix the first limit, and the square shows that equal sides are not enough.
    void arrangement_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("landscape");
        QTest::addRow("800 by 600") << 800.0 << 600.0 << true;
        QTest::addRow("800 by 900") << 800.0 << 900.0 << false;
        QTest::addRow("700 by 300") << 700.0 << 300.0 << false;
        QTest::addRow("701 by 300") << 701.0 << 300.0 << true;
        QTest::addRow("square") << 900.0 << 900.0 << false;
    }
    void arrangement()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(bool, landscape);
        QCOMPARE(InviteViewRules::landscape(width, height), landscape);
    }
};

QY_REGISTER_TEST(TestInviteViews);

#include "tst_invite_views.moc"
