#pragma once

#include "../design/design_fixture.h"
#include "../design/qml_window.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

// The base of the test classes over QML widgets: each test function gets a
// fresh store with the theme and text-scale services, and any warning (QML
// ones included) fails it. A class with an init or cleanup of its own calls
// these first (init) and last (cleanup).
class WidgetTest : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<DesignFixture> m_fixture;

protected Q_SLOTS:
    void init()
    {
        QTest::failOnWarning(TestSupport::anyOwnWarning());
        m_fixture = std::make_unique<DesignFixture>(QString::fromLatin1(QTest::currentTestFunction()));
        QVERIFY(m_fixture->start(false));
    }
    void cleanup() { m_fixture.reset(); }
};
