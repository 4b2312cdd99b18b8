// Preview mode of lumora.scr under Wine: a small Win32 host program plays
// the Screen Saver Settings applet, opens a window and starts the saver with
// its handle, and reports what it sees of the saver's window.

#include "tests/wine/WinePrefix.h"

#include <QtTest>

namespace {

const QSize hostClientSize(320, 200);
const int previewShownMs = 90000;
// The saver notices at its next check of the host, after its current frame.
const int endMs = 15000;
const int settleMs = 1000;

} // namespace

class TestWinePreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void previewIsTheHostsChildAndEndsWithIt();
    void noHostEndsAtOnce_data();
    void noHostEndsAtOnce();

private:
    WinePrefix m_prefix;
    QScopedPointer<XSession> m_pSession;
    QScopedPointer<WineProcess> m_pHost;
};

void TestWinePreview::initTestCase()
{
    QVERIFY(m_prefix.create());
}

void TestWinePreview::cleanup()
{
    m_pHost.reset();
    m_prefix.stopPrograms();
    m_pSession.reset();
}

void TestWinePreview::previewIsTheHostsChildAndEndsWithIt()
{
    m_pSession.reset(new XSession);
    QVERIFY(m_pSession->start({QSize(640, 400)}, true));
    m_pHost.reset(new WineProcess);
    m_pHost->start(m_prefix, m_pSession.data(), QStringLiteral(LUMORA_PREVIEW_HOST),
                   {WinePrefix::windowsPath(QStringLiteral(LUMORA_SCR)), QString::number(hostClientSize.width()),
                    QString::number(hostClientSize.height())});
    QVERIFY(m_pHost->nextLine(previewShownMs).startsWith("host "));

    // At (0,0) of the host's client area, of its size, with the child style.
    const QString child = QStringLiteral("child 0 0 %1 %2 1").arg(hostClientSize.width()).arg(hostClientSize.height());
    QCOMPARE(m_pHost->nextLine(previewShownMs), child);
    QTest::qWait(settleMs);

    m_pHost->write("close\n");
    const QString end = m_pHost->nextLine(endMs + settleMs);
    QVERIFY2(end.startsWith("saver-exit 0 "), qPrintable(end));
    qInfo("the saver ended %s ms after its host's window was destroyed", qPrintable(end.section(' ', 2)));
    QVERIFY(m_pHost->endsWithZeroWithin(endMs));
}

void TestWinePreview::noHostEndsAtOnce_data()
{
    QTest::addColumn<QString>("host");
    QTest::newRow("/p 0") << QStringLiteral("0");
    QTest::newRow("/p xyz") << QStringLiteral("xyz");
}

void TestWinePreview::noHostEndsAtOnce()
{
    QFETCH(QString, host);

    m_pSession.reset(new XSession);
    QVERIFY(m_pSession->start({QSize(640, 400)}, true));
    WineProcess lumora;
    lumora.start(m_prefix, m_pSession.data(), QStringLiteral(LUMORA_SCR), {"/p", host});
    QVERIFY(lumora.endsWithZeroWithin(previewShownMs));
}

QTEST_GUILESS_MAIN(TestWinePreview)

#include "test_wine_preview.moc"
