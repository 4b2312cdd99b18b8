// The animation rests while nobody can see it: while its window is covered,
// unmapped or inside a host window that is unmapped, its frame timer stops,
// so nothing is drawn and nothing ticks whatever the frame interval; when it
// is seen again it shows the time the animation has reached meanwhile.

#include "core/QtApplication.h"
#include "platform/FramePacer.h"
#include "platform/HostWindow.h"
#include "animation/QtLumora.h"

#include "RenderProbe.h"
#include "TickCounter.h"

#include <QElapsedTimer>
#include <QtTest>

#include <X11/Xlib.h>

#include <functional>
#include <memory>

namespace {

struct DisplayCloser
{
    void operator()(Display *pDisplay) const { XCloseDisplay(pDisplay); }
};
using DisplayPointer = std::unique_ptr<Display, DisplayCloser>;

// Another client of the display, doing to windows what other programs do.
DisplayPointer otherClient()
{
    return DisplayPointer(XOpenDisplay(nullptr));
}

using Hiding = std::function<void(Display *, QWidget *, Window host, std::unique_ptr<QWidget> &cover)>;

} // namespace

Q_DECLARE_METATYPE(Hiding)

class TestRenderRest : public QObject
{
    Q_OBJECT

private slots:
    void restsWhileUnseen_data();
    void restsWhileUnseen();
};

void TestRenderRest::restsWhileUnseen_data()
{
    QTest::addColumn<Hiding>("hide");
    QTest::addColumn<Hiding>("reveal");

    QTest::newRow("covered by another window")
        << Hiding([](Display *, QWidget *, Window, std::unique_ptr<QWidget> &cover) {
               cover.reset(new QWidget(nullptr, Qt::FramelessWindowHint));
               cover->setGeometry(20, 20, 240, 170);
               cover->show();
           })
        << Hiding([](Display *, QWidget *, Window, std::unique_ptr<QWidget> &cover) { cover.reset(); });
    QTest::newRow("unmapped by another program")
        << Hiding([](Display *pDisplay, QWidget *pWidget, Window, std::unique_ptr<QWidget> &) {
               XUnmapWindow(pDisplay, Window(pWidget->winId()));
               XFlush(pDisplay);
           })
        << Hiding([](Display *pDisplay, QWidget *pWidget, Window, std::unique_ptr<QWidget> &) {
               XMapWindow(pDisplay, Window(pWidget->winId()));
               XFlush(pDisplay);
           });
    QTest::newRow("inside a host window that is unmapped")
        << Hiding([](Display *pDisplay, QWidget *, Window host, std::unique_ptr<QWidget> &) {
               XUnmapWindow(pDisplay, host);
               XFlush(pDisplay);
           })
        << Hiding([](Display *pDisplay, QWidget *, Window host, std::unique_ptr<QWidget> &) {
               XMapWindow(pDisplay, host);
               XFlush(pDisplay);
           });
}

// At a frame interval of 0 a seen widget ticks at every turn of the event
// loop; an unseen one not at all.
void TestRenderRest::restsWhileUnseen()
{
    QFETCH(Hiding, hide);
    QFETCH(Hiding, reveal);
    DisplayPointer pDisplay = otherClient();
    QVERIFY(pDisplay);
    // The host of a preview: a window of another program that the widget
    // is placed in, as the preview mode does.
    const Window host = XCreateSimpleWindow(pDisplay.get(), DefaultRootWindow(pDisplay.get()), 40, 40, 160, 90, 0, 0, 0);
    XMapWindow(pDisplay.get(), host);
    XSync(pDisplay.get(), False);

    RenderProbe<QtLumora> widget(nullptr, Qt::FramelessWindowHint);
    widget.setFrameInterval(0);
    widget.resize(160, 90);
    HostWindow::setParent(widget.winId(), WId(host));
    TickCounter counter(widget.findChild<FramePacer *>());
    widget.show();
    QTRY_VERIFY_WITH_TIMEOUT(widget.m_iPaints >= 2, 30000);
    const int seenTicks = counter.ticksOver(10, 50);
    QVERIFY2(seenTicks >= 10, qPrintable(QString::number(seenTicks)));

    std::unique_ptr<QWidget> cover;
    hide(pDisplay.get(), &widget, host, cover);
    // The frame timer stops as soon as the display tells; then nothing ticks.
    QVERIFY(QTest::qWaitFor([&] { return counter.ticksOver(10, 50) == 0; }, 30000));
    const int paintsAtRest = widget.m_iPaints;
    const float timeAtRest = widget.m_fTime;
    QElapsedTimer rest;
    rest.start();
    QCOMPARE(counter.ticksOver(10, 50), 0);
    QCOMPARE(widget.m_iPaints, paintsAtRest);

    reveal(pDisplay.get(), &widget, host, cover);
    const qint64 restMilliseconds = rest.elapsed();
    QTRY_VERIFY_WITH_TIMEOUT(widget.m_iPaints > paintsAtRest + 2, 30000);
    // The animation went on while it rested: the first frame after it is at
    // least the rest later than the last one before.
    QVERIFY2(widget.m_fTime >= timeAtRest + restMilliseconds / 1000.f,
             qPrintable(QStringLiteral("%1 s after %2 s and a rest of %3 ms").arg(widget.m_fTime).arg(timeAtRest).arg(restMilliseconds)));
    widget.hide();
    XDestroyWindow(pDisplay.get(), host);
}

QTEST_MAIN(TestRenderRest)
#include "test_render_rest.moc"
