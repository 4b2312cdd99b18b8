#pragma once

#include "opengl/RendererChoice.h"
#include "picture/AnimationClock.h"
#include "picture/FrameScale.h"
#include "quick/FrameSource.h"

#include <QQuickFramebufferObject>
#include <QSize>
#include <QtQml/qqmlregistration.h>

class FramePacer;
class QuickFrameMeter;

// The animation as a Qt Quick item, for desktop shells and lock screens
// (a wallpaper). On Qt Quick's OpenGL backend the renderer the process chose
// draws into the item's framebuffer object; on any other backend (software,
// Vulkan, ...) the processor draws into a texture. The animation's time is
// the wall clock's since the first frame; frames come at the frame rate
// (halved on battery unless the battery saver is off) only while the item
// can be seen, at a resolution scale chosen by hand or following the frame
// time. It writes no file and starts no process.
class LumoraItem : public QQuickFramebufferObject, public FrameSource
{
    Q_OBJECT
    QML_NAMED_ELEMENT(LumoraAnimation)
    // Frames a second at most (1 to 240).
    Q_PROPERTY(int frameRate READ frameRate WRITE setFrameRate NOTIFY frameRateChanged)
    // The fraction of the item's device pixels drawn; 0 chooses it from the
    // frame time (a software renderer draws fewer pixels to keep up).
    Q_PROPERTY(qreal resolutionScale READ resolutionScale WRITE setResolutionScale NOTIFY resolutionScaleChanged)
    Q_PROPERTY(bool batterySaver READ batterySaver WRITE setBatterySaver NOTIFY batterySaverChanged)
    // What happens now: the renderer that draws, the scale and size in
    // pixels of the frames, how many were drawn, and whether frames come.
    Q_PROPERTY(QString renderer READ renderer NOTIFY rendererChanged)
    Q_PROPERTY(qreal frameScale READ frameScale NOTIFY frameScaleChanged)
    Q_PROPERTY(QSize frameSize READ frameSize NOTIFY frameDrawn)
    Q_PROPERTY(int framesDrawn READ framesDrawn NOTIFY frameDrawn)
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)

public:
    explicit LumoraItem(QQuickItem *pParent = nullptr);
    ~LumoraItem() override;

    int frameRate() const;
    void setFrameRate(int iFramesPerSecond);
    qreal resolutionScale() const;
    void setResolutionScale(qreal scale);
    bool batterySaver() const;
    void setBatterySaver(bool bOn);

    QString renderer() const;
    qreal frameScale() const;
    QSize frameSize() const;
    int framesDrawn() const;
    bool isRunning() const;

    qint64 animationMilliseconds() const override;
    QSize framePixels() const override;
    void frameSynchronized(const QSize &pixels) override;
    void openGLFailed() override;

    Renderer *createRenderer() const override;
    bool isTextureProvider() const override;

signals:
    void frameRateChanged();
    void resolutionScaleChanged();
    void batterySaverChanged();
    void rendererChanged();
    void frameScaleChanged();
    void frameDrawn();
    void runningChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *pOldNode, UpdatePaintNodeData *pData) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    static int frameIntervalFor(int iFramesPerSecond);
    void chooseRenderer(QQuickWindow *pWindow);
    bool drawsWithOpenGL() const;
    bool isSoftware() const;
    void followFrameTime(double millisecondsPerFrame);
    void setFrameScale(qreal scale);

    AnimationClock m_clock;
    FramePacer *m_pPacer;
    QuickFrameMeter *m_pMeter;
    ::Renderer m_renderer;
    bool m_bRendererChosen;
    int m_iFrameRate;
    qreal m_fResolutionScale;
    qreal m_fFrameScale;
    FrameScale m_scale;
    bool m_bOpenGLFailed;
    bool m_bBatterySaver;
    // Written on the scene graph's thread while this one waits.
    QSize m_frameSize;
    int m_iFramesDrawn;
};
