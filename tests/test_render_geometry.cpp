// The square geometry: what it uploads, what a draw covers and which state
// it leaves behind, and its clean-up with and without a context.

#include "core/QtApplication.h"
#include "opengl/QtGeometrySquare.h"

#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QtTest>

#include <vector>

namespace {

// Opens the geometry's buffers to the test.
class ProbeGeometry : public QtGeometrySquare
{
public:
    using QtGeometrySquare::QtGeometrySquare;

    int count() const { return m_iCount; }
    QOpenGLBuffer *indexBuffer() const { return m_pIndexBuffer; }
    QOpenGLBuffer *texCoordBuffer() const { return m_pTexCoordBuffer; }
    QOpenGLBuffer *vertexBuffer() const { return m_pVertexBuffer; }
};

// Says which faces a row asks GL to discard. Off leaves GL_CULL_FACE disabled, so the winding of
// the triangles does not matter.
enum class Culling { Off, BackFaces, FrontFaces };

} // namespace

// Needed so that a Culling value can travel through a QVariant in addColumn and QFETCH. It stands
// outside the unnamed namespace because the macro specialises a template of the global namespace.
Q_DECLARE_METATYPE(Culling)

class TestRenderGeometry : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function and around each data row, so no GL
    // state carries over from one row to the next.
    void init();
    void cleanup();

    void constructionLeavesBuffersUncreated();
    void initializeUploadsTheSquare();
    void drawLeavesNoArrayEnabledAndNoBufferBound();
    void drawBeforeInitializeDrawsNothing();
    void squareCoversTheViewport_data();
    void squareCoversTheViewport();
    void destructionFreesBuffersInTheWidgetsContext();
    void destructionWithoutContextTouchesNoGl();

private:
    // Clears a framebuffer of the given size to black, draws the geometry
    // into it with identity matrices and no program, and returns the picture.
    QImage drawnPicture(ProbeGeometry &geometry, const QSize &size);
    // Needs a current context: currentContext() is null without one, so a test that has called
    // doneCurrent must call makeCurrent before it uses this again.
    QOpenGLFunctions *gl() const;

    // Owns the window whose context the tests draw in, and is the parent of most geometries. Those
    // on a test's stack are destroyed before cleanup deletes the widget, so the widget does not
    // delete them a second time.
    QScopedPointer<QOpenGLWidget> m_pWidget;
};

void TestRenderGeometry::init()
{
    m_pWidget.reset(new QOpenGLWidget);
    m_pWidget->resize(64, 64);
    m_pWidget->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pWidget.data()));
    // The widget creates its context only once it is shown, so this waits until it is valid;
    // makeCurrent would have nothing to make current before that.
    QTRY_VERIFY(m_pWidget->isValid());
    m_pWidget->makeCurrent();
}

void TestRenderGeometry::cleanup()
{
    m_pWidget.reset();
}

QOpenGLFunctions *TestRenderGeometry::gl() const
{
    return QOpenGLContext::currentContext()->functions();
}

QImage TestRenderGeometry::drawnPicture(ProbeGeometry &geometry, const QSize &size)
{
    // An own framebuffer frees the picture from the widget's 64 x 64 size, so rows such as 37 x 11
    // can be drawn and read back whole.
    QOpenGLFramebufferObject target(size);
    target.bind();
    gl()->glViewport(0, 0, size.width(), size.height());
    // Without a program the fixed pipeline draws, and the matrices and the colour set below take
    // effect.
    gl()->glUseProgram(0);
    gl()->glClearColor(0.f, 0.f, 0.f, 1.f);
    gl()->glClear(GL_COLOR_BUFFER_BIT);
    // With both matrices at identity the square's positions are clip coordinates, so -1 to 1 in x
    // and y spans exactly the viewport.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // White on the black clear colour makes each pixel either covered or not, with no value in
    // between to judge. Culling is not touched here, so a caller's setting applies to the draw.
    glColor4f(1.f, 1.f, 1.f, 1.f);
    geometry.draw();
    const QImage picture = target.toImage();
    target.release();
    return picture;
}

void TestRenderGeometry::constructionLeavesBuffersUncreated()
{
    ProbeGeometry geometry(m_pWidget.data());
    QCOMPARE(geometry.objectName(), QStringLiteral("QtGeometrySquare"));
    QCOMPARE(geometry.parent(), m_pWidget.data());
    QCOMPARE(geometry.count(), 0);
    // The buffer wrappers exist from construction on, but their GL buffers do not: isCreated()
    // turns true only after create().
    for (QOpenGLBuffer *buffer : {geometry.indexBuffer(), geometry.texCoordBuffer(), geometry.vertexBuffer()}) {
        QVERIFY(!buffer->isCreated());
        QCOMPARE(buffer->usagePattern(), QOpenGLBuffer::StaticDraw);
    }
    QCOMPARE(geometry.indexBuffer()->type(), QOpenGLBuffer::IndexBuffer);
    QCOMPARE(geometry.texCoordBuffer()->type(), QOpenGLBuffer::VertexBuffer);
    QCOMPARE(geometry.vertexBuffer()->type(), QOpenGLBuffer::VertexBuffer);
}

void TestRenderGeometry::initializeUploadsTheSquare()
{
    ProbeGeometry geometry(m_pWidget.data());
    geometry.initialize();
    QCOMPARE(geometry.count(), 4);

    // Each buffer's size and usage as the GL reports them, then its bytes.
    auto contents = [this](QOpenGLBuffer *buffer, GLenum target, int expectedSize) {
        // The size and usage queries below ask about whatever is bound to the target, so the
        // buffer has to be bound first.
        buffer->bind();
        GLint size = 0;
        GLint usage = 0;
        gl()->glGetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
        gl()->glGetBufferParameteriv(target, GL_BUFFER_USAGE, &usage);
        QByteArray bytes(size, '\0');
        buffer->read(0, bytes.data(), size);
        buffer->release();
        // A wrong size or usage gives an empty array, which the size comparisons below then report
        // as a failure.
        return size == expectedSize && usage == GL_STATIC_DRAW ? bytes : QByteArray();
    };
    // Four vertices each: 4 indices of 2 bytes are 8, 4 pairs of 4-byte floats are 32, and 4
    // triples of them are 48.
    const QByteArray indices = contents(geometry.indexBuffer(), GL_ELEMENT_ARRAY_BUFFER, 8);
    const QByteArray texCoords = contents(geometry.texCoordBuffer(), GL_ARRAY_BUFFER, 32);
    const QByteArray positions = contents(geometry.vertexBuffer(), GL_ARRAY_BUFFER, 48);
    QCOMPARE(indices.size(), 8);
    QCOMPARE(texCoords.size(), 32);
    QCOMPARE(positions.size(), 48);

    const GLushort expectedIndices[] = {0, 1, 2, 3};
    // The second coordinate runs downwards: the bottom-left vertex (-1, -1) has (0, 1) and the
    // top-left one (-1, 1) has (0, 0).
    const GLfloat expectedTexCoords[] = {0, 1, 0, 0, 1, 1, 1, 0};
    const GLfloat expectedPositions[] = {-1, -1, 0, -1, 1, 0, 1, -1, 0, 1, 1, 0};
    QCOMPARE(indices, QByteArray(reinterpret_cast<const char *>(expectedIndices), 8));
    QCOMPARE(texCoords, QByteArray(reinterpret_cast<const char *>(expectedTexCoords), 32));
    QCOMPARE(positions, QByteArray(reinterpret_cast<const char *>(expectedPositions), 48));
}

void TestRenderGeometry::drawLeavesNoArrayEnabledAndNoBufferBound()
{
    ProbeGeometry geometry(m_pWidget.data());
    geometry.initialize();
    const QImage picture = drawnPicture(geometry, QSize(8, 8));
    // Proves that something was drawn; otherwise the state checks below would also pass for a draw
    // that did nothing.
    QCOMPARE(picture.pixel(4, 4), qRgb(255, 255, 255));

    QVERIFY(!glIsEnabled(GL_VERTEX_ARRAY));
    QVERIFY(!glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    // Starting from -1 rather than 0 makes a query that writes nothing fail the comparison.
    GLint arrayBuffer = -1;
    GLint indexBuffer = -1;
    gl()->glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    gl()->glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &indexBuffer);
    QCOMPARE(arrayBuffer, 0);
    QCOMPARE(indexBuffer, 0);
    QCOMPARE(gl()->glGetError(), GLenum(GL_NO_ERROR));
}

void TestRenderGeometry::drawBeforeInitializeDrawsNothing()
{
    ProbeGeometry geometry(m_pWidget.data());
    const QImage picture = drawnPicture(geometry, QSize(8, 8));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            QCOMPARE(picture.pixel(x, y), qRgb(0, 0, 0));
    QVERIFY(!glIsEnabled(GL_VERTEX_ARRAY));
    QVERIFY(!glIsEnabled(GL_TEXTURE_COORD_ARRAY));
}

void TestRenderGeometry::squareCoversTheViewport_data()
{
    QTest::addColumn<Culling>("culling");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("covered");

    // Both triangles of the strip wind clockwise: they are back faces.
    QTest::newRow("no culling, square") << Culling::Off << QSize(16, 16) << true;
    QTest::newRow("no culling, odd wide size") << Culling::Off << QSize(37, 11) << true;
    QTest::newRow("no culling, tall") << Culling::Off << QSize(9, 40) << true;
    QTest::newRow("front faces culled") << Culling::FrontFaces << QSize(16, 16) << true;
    // GL takes counter-clockwise as front unless told otherwise. The strip's first triangle goes
    // (-1, -1), (-1, 1), (1, -1), which is clockwise, so culling back faces leaves the picture
    // black.
    QTest::newRow("back faces culled") << Culling::BackFaces << QSize(16, 16) << false;
}

void TestRenderGeometry::squareCoversTheViewport()
{
    QFETCH(Culling, culling);
    QFETCH(QSize, size);
    QFETCH(bool, covered);

    ProbeGeometry geometry(m_pWidget.data());
    geometry.initialize();
    if (culling != Culling::Off) {
        gl()->glEnable(GL_CULL_FACE);
        gl()->glCullFace(culling == Culling::BackFaces ? GL_BACK : GL_FRONT);
    }
    const QImage picture = drawnPicture(geometry, size);
    gl()->glDisable(GL_CULL_FACE);

    const QRgb expected = covered ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    // Counting first gives one comparison for the whole picture, and a failure tells how many
    // pixels were right, for example out of 407 at 37 x 11.
    int matching = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            matching += picture.pixel(x, y) == expected ? 1 : 0;
    QCOMPARE(matching, size.width() * size.height());
}

void TestRenderGeometry::destructionFreesBuffersInTheWidgetsContext()
{
    auto *geometry = new ProbeGeometry(m_pWidget.data());
    geometry->initialize();
    // The ids are kept apart because the buffer objects can no longer be asked once the geometry
    // is deleted.
    const GLuint ids[] = {geometry->indexBuffer()->bufferId(), geometry->texCoordBuffer()->bufferId(),
                          geometry->vertexBuffer()->bufferId()};
    for (GLuint id : ids)
        QVERIFY(gl()->glIsBuffer(id));

    // Takes away the context that init made current, so the destructor has to find the widget's
    // context by itself.
    m_pWidget->doneCurrent();
    QCOMPARE(QOpenGLContext::currentContext(), nullptr);
    delete geometry;

    // The destructor made the widget's context current for the deletes and
    // released it again.
    QCOMPARE(QOpenGLContext::currentContext(), nullptr);
    // glIsBuffer needs a current context, and the names mean something only in the context that
    // created them or one sharing with it.
    m_pWidget->makeCurrent();
    for (GLuint id : ids)
        QVERIFY(!gl()->glIsBuffer(id));
}

void TestRenderGeometry::destructionWithoutContextTouchesNoGl()
{
    m_pWidget->doneCurrent();
    // Never shown, so it has no context, and the geometry is deleted with neither this widget's
    // context nor another one current.
    QOpenGLWidget unshown;
    auto *geometry = new ProbeGeometry(&unshown);
    delete geometry;
    QCOMPARE(QOpenGLContext::currentContext(), nullptr);
    QVERIFY(!unshown.isValid());
}

int main(int argc, char *argv[])
{
    // Written out instead of QTEST_MAIN so that the tests run under QtApplication. It must exist
    // before init creates the first widget.
    QtApplication application(argc, argv);
    TestRenderGeometry test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_render_geometry.moc"
