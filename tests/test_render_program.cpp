// The shader program: what a build that fails leaves in the log file next
// to the executable (or in the user's state folder when that cannot be
// written), and what a build that succeeds leaves alone.

#include "core/QtApplication.h"
#include "opengl/QtOpenGLShaderProgram.h"

#include <QDir>
#include <QFile>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

const QByteArray validVertex = "void main()\r\n{\r\n    gl_Position = ftransform();\r\n}\r\n";
const QByteArray validFragment = "void main()\r\n{\r\n    gl_FragColor = vec4(1.0);\r\n}\r\n";
const QByteArray brokenVertex = "void main()\r\n{\r\n    gl_Position = undeclared;\r\n}\r\n";
const QByteArray brokenFragment = "void main()\r\n{\r\n    gl_FragColor = vec4(1.0)\r\n}\r\n";
// Compiles, but a fragment shader without main cannot be linked.
const QByteArray fragmentWithoutMain = "void helper()\r\n{\r\n    gl_FragColor = vec4(1.0);\r\n}\r\n";
// The preprocessor repeats the message of #error in the compile log.
const QByteArray fragmentWithNonAsciiError = "#error caf\xc3\xa9 \xe2\x82\xac\r\nvoid main() {}\r\n";

const QByteArray earlierLog = "an earlier run's log\n";

// Which shader the log in the file belongs to.
enum class LogOf { Nothing, VertexShader, FragmentShader, Program };

} // namespace

Q_DECLARE_METATYPE(LogOf)

class TestRenderProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void failedBuildWritesItsLog_data();
    void failedBuildWritesItsLog();
    void nonAsciiLogIsWrittenAsUtf8();
    void successfulBuildBindsAndLeavesLogAlone();
    void unwritableLogFileGoesToTheStateFolder();
    void noWritablePlaceStillReportsFailure();
    void stateFoldersAreMadePrivate_data();
    void stateFoldersAreMadePrivate();

private:
    QString shaderFile(const QString &name, const QByteArray &source);
    QByteArray logFileContent() const;
    QString expectedLog(LogOf logOf, const QString &vertexPath, const QString &fragmentPath);

    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    QScopedPointer<QTemporaryDir> m_pShaderDir;
    QString m_sLogPath;
    QString m_sStateLogPath;
};

void TestRenderProgram::initTestCase()
{
    m_sLogPath = QtApplication::instance()->logPath();
    QCOMPARE(m_sLogPath, QCoreApplication::applicationDirPath() + QStringLiteral("/test_render_program.log"));
    m_sStateLogPath = QtApplication::instance()->stateLogPath();
    QCOMPARE(m_sStateLogPath, qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/test_render_program/test_render_program.log"));
    m_surface.create();
    QVERIFY(m_context.create());
    QVERIFY(m_context.makeCurrent(&m_surface));
}

void TestRenderProgram::init()
{
    m_pShaderDir.reset(new QTemporaryDir);
    QVERIFY(m_pShaderDir->isValid());
    QFile::remove(m_sLogPath);
}

void TestRenderProgram::cleanup()
{
    for (const QString &path : {m_sLogPath, m_sStateLogPath}) {
        QFile::remove(path);
        QDir().rmdir(path);
    }
    const QString stateFolder = QFileInfo(m_sStateLogPath).absolutePath();
    QDir().rmdir(stateFolder);
    QDir().rmdir(QFileInfo(stateFolder).absolutePath());
}

QString TestRenderProgram::shaderFile(const QString &name, const QByteArray &source)
{
    const QString path = m_pShaderDir->filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(source);
    return path;
}

QByteArray TestRenderProgram::logFileContent() const
{
    QFile file(m_sLogPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no log file)");
}

// The log the driver gives for the failing piece, built again on its own.
QString TestRenderProgram::expectedLog(LogOf logOf, const QString &vertexPath, const QString &fragmentPath)
{
    switch (logOf) {
    case LogOf::Nothing:
        return QString();
    case LogOf::VertexShader:
    case LogOf::FragmentShader: {
        QOpenGLShader shader(logOf == LogOf::VertexShader ? QOpenGLShader::Vertex : QOpenGLShader::Fragment);
        shader.compileSourceFile(logOf == LogOf::VertexShader ? vertexPath : fragmentPath);
        return shader.log();
    }
    case LogOf::Program: {
        QOpenGLShaderProgram program;
        program.addShaderFromSourceFile(QOpenGLShader::Vertex, vertexPath);
        program.addShaderFromSourceFile(QOpenGLShader::Fragment, fragmentPath);
        program.link();
        return program.log();
    }
    }
    return QString();
}

void TestRenderProgram::failedBuildWritesItsLog_data()
{
    QTest::addColumn<QByteArray>("vertex");
    QTest::addColumn<QByteArray>("fragment");
    QTest::addColumn<LogOf>("logOf");
    QTest::addColumn<int>("shadersLeft");

    // An empty QByteArray stands for a file that does not exist.
    QTest::newRow("vertex file missing") << QByteArray() << validFragment << LogOf::Nothing << 0;
    QTest::newRow("vertex does not compile") << brokenVertex << validFragment << LogOf::VertexShader << 0;
    QTest::newRow("both broken: only the vertex log") << brokenVertex << brokenFragment << LogOf::VertexShader << 0;
    QTest::newRow("fragment file missing") << validVertex << QByteArray() << LogOf::Nothing << 1;
    QTest::newRow("fragment does not compile") << validVertex << brokenFragment << LogOf::FragmentShader << 1;
    QTest::newRow("link fails") << validVertex << fragmentWithoutMain << LogOf::Program << 2;
}

void TestRenderProgram::failedBuildWritesItsLog()
{
    QFETCH(QByteArray, vertex);
    QFETCH(QByteArray, fragment);
    QFETCH(LogOf, logOf);
    QFETCH(int, shadersLeft);

    const QString vertexPath = vertex.isEmpty() ? m_pShaderDir->filePath("missing.vert") : shaderFile("shader.vert", vertex);
    const QString fragmentPath = fragment.isEmpty() ? m_pShaderDir->filePath("missing.frag") : shaderFile("shader.frag", fragment);
    {
        QFile old(m_sLogPath);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(earlierLog);
    }

    QtOpenGLShaderProgram program(nullptr);
    QVERIFY(!program.load(vertexPath, fragmentPath));

    // A step after the failing one never runs: a failed vertex shader keeps
    // the fragment shader from being even compiled.
    QCOMPARE(program.shaders().size(), shadersLeft);
    const QString log = expectedLog(logOf, vertexPath, fragmentPath);
    QCOMPARE(log.isEmpty(), logOf == LogOf::Nothing);
    QCOMPARE(program.log(), log);
    // The file is truncated and holds exactly the log: no header, no added
    // line end.
    QCOMPARE(logFileContent(), log.toUtf8());
    QVERIFY(program.findChildren<QFile *>().isEmpty());
}

void TestRenderProgram::nonAsciiLogIsWrittenAsUtf8()
{
    QtOpenGLShaderProgram program(nullptr);
    QVERIFY(!program.load(shaderFile("shader.vert", validVertex), shaderFile("shader.frag", fragmentWithNonAsciiError)));

    const QString log = program.log();
    QVERIFY2(std::any_of(log.cbegin(), log.cend(), [](QChar c) { return c.unicode() > 0x7f; }), qPrintable(log));
    QVERIFY(log.toUtf8() != log.toLatin1());
    QCOMPARE(logFileContent(), log.toUtf8());
}

void TestRenderProgram::successfulBuildBindsAndLeavesLogAlone()
{
    {
        QFile old(m_sLogPath);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(earlierLog);
    }
    QtOpenGLShaderProgram program(nullptr);
    QVERIFY(program.load(shaderFile("shader.vert", validVertex), shaderFile("shader.frag", validFragment)));

    GLint current = 0;
    m_context.functions()->glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    QCOMPARE(GLuint(current), program.programId());
    QVERIFY(program.isLinked());
    QCOMPARE(logFileContent(), earlierLog);
    m_context.functions()->glUseProgram(0);
}

// A directory in the log file's place cannot be opened for writing, even by
// root: the log goes to the state folder, which is made for it.
void TestRenderProgram::unwritableLogFileGoesToTheStateFolder()
{
    QVERIFY(QDir().mkdir(m_sLogPath));
    QVERIFY(!QFileInfo::exists(QFileInfo(m_sStateLogPath).absolutePath()));
    QtOpenGLShaderProgram program(nullptr);
    const QString vertexPath = shaderFile("shader.vert", brokenVertex);
    QVERIFY(!program.load(vertexPath, shaderFile("shader.frag", validFragment)));
    QVERIFY(QDir(m_sLogPath).isEmpty());
    QFile stateLog(m_sStateLogPath);
    QVERIFY(stateLog.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(stateLog.readAll()), expectedLog(LogOf::VertexShader, vertexPath, QString()));
}

void TestRenderProgram::noWritablePlaceStillReportsFailure()
{
    QVERIFY(QDir().mkdir(m_sLogPath));
    QVERIFY(QDir().mkpath(m_sStateLogPath));
    QtOpenGLShaderProgram program(nullptr);
    QVERIFY(!program.load(shaderFile("shader.vert", brokenVertex), shaderFile("shader.frag", validFragment)));
    QVERIFY(QDir(m_sLogPath).isEmpty());
    QVERIFY(QDir(m_sStateLogPath).isEmpty());
}

void TestRenderProgram::stateFoldersAreMadePrivate_data()
{
    QTest::addColumn<int>("umaskBits");
    // The mode of the state folder and of the base folder above it when they
    // are there before the log is written; 0 when they are not.
    QTest::addColumn<int>("existingMode");

    QTest::newRow("made, umask 022") << 022 << 0;
    QTest::newRow("made, umask 002") << 002 << 0;
    QTest::newRow("made, umask 000") << 000 << 0;
    QTest::newRow("made, umask 277 (no owner rights)") << 0277 << 0;
    QTest::newRow("there, 0755") << 022 << 0755;
    QTest::newRow("there, 0775") << 002 << 0775;
}

// The folders made for the log are the user's alone, whatever the umask;
// folders the user already has keep their permissions.
void TestRenderProgram::stateFoldersAreMadePrivate()
{
    QFETCH(int, umaskBits);
    QFETCH(int, existingMode);

    const QString stateFolder = QFileInfo(m_sStateLogPath).absolutePath();
    const QString baseFolder = QFileInfo(stateFolder).absolutePath();
    if (existingMode != 0) {
        QVERIFY(QDir().mkpath(stateFolder));
        for (const QString &folder : {baseFolder, stateFolder})
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(existingMode)), 0);
    }
    QVERIFY(QDir().mkdir(m_sLogPath));
    const mode_t previousUmask = ::umask(mode_t(umaskBits));
    const auto restoreUmask = qScopeGuard([previousUmask] { ::umask(previousUmask); });
    QtOpenGLShaderProgram program(nullptr);
    QVERIFY(!program.load(shaderFile("shader.vert", brokenVertex), shaderFile("shader.frag", validFragment)));

    QVERIFY(QFileInfo(m_sStateLogPath).isFile());
    const int expectedMode = existingMode != 0 ? existingMode : 0700;
    for (const QString &folder : {baseFolder, stateFolder}) {
        struct stat status = {};
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &status), 0);
        QVERIFY2(int(status.st_mode & 07777) == expectedMode,
                 qPrintable(QStringLiteral("%1 has mode %2").arg(folder).arg(status.st_mode & 07777, 0, 8)));
    }
}

int main(int argc, char *argv[])
{
    // The state folder is the application object's from its start: one of
    // the test's own, in a base folder that is not there yet.
    QTemporaryDir stateHome;
    qputenv("XDG_STATE_HOME", stateHome.filePath("state").toLocal8Bit());
    QtApplication application(argc, argv);
    TestRenderProgram test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_render_program.moc"
