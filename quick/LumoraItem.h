#pragma once

#include "core/SettingValues.h"
#include "quick/FrameSource.h"

#include <QQuickFramebufferObject>
#include <QSize>
#include <QtQml/qqmlregistration.h>

class AnimationSession;
class QuickFrameTimer;

// The animation as a Qt Quick item, for desktop shells and lock screens
// (a wallpaper). On Qt Quick's OpenGL backend the renderer the process chose
// draws into the item's framebuffer object; on any other backend (software,
// Vulkan, ...) the processor draws into a texture. Its session keeps the
// clock, paces the frames (only while the item can be seen, halved on
// battery unless the battery saver is off) and chooses their scale, by hand
// or following the frame time. It writes no file and starts no process.
class LumoraItem : public QQuickFramebufferObject, public FrameSource
{
    Q_OBJECT
    QML_NAMED_ELEMENT(LumoraAnimation)
    // Frames a second at most.
    Q_PROPERTY(int frameRate READ frameRate WRITE setFrameRate NOTIFY frameRateChanged)
    // The fraction of the item's device pixels drawn; 0 chooses it from the
    // frame time (a software renderer draws fewer pixels to keep up).
    Q_PROPERTY(qreal resolutionScale READ resolutionScale WRITE setResolutionScale NOTIFY resolutionScaleChanged)
    Q_PROPERTY(bool batterySaver READ batterySaver WRITE setBatterySaver NOTIFY batterySaverChanged)
    // The picture's choices, as the settings table bounds them (a value
    // beyond its range is clamped into it); the next frame shows them.
    Q_PROPERTY(qreal speed READ speed WRITE setSpeed NOTIFY choicesChanged)
    Q_PROPERTY(int stars READ stars WRITE setStars NOTIFY choicesChanged)
    Q_PROPERTY(int hue READ hue WRITE setHue NOTIFY choicesChanged)
    Q_PROPERTY(qreal drift READ drift WRITE setDrift NOTIFY choicesChanged)
    Q_PROPERTY(qreal trail READ trail WRITE setTrail NOTIFY choicesChanged)
    // "each": a picture of its own on each screen; "span": this screen's
    // part of one picture over all of them.
    Q_PROPERTY(QString monitors READ monitors WRITE setMonitors NOTIFY choicesChanged)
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
    qreal speed() const;
    void setSpeed(qreal speed);
    int stars() const;
    void setStars(int iStars);
    int hue() const;
    void setHue(int iDegrees);
    qreal drift() const;
    void setDrift(qreal drift);
    qreal trail() const;
    void setTrail(qreal trail);
    QString monitors() const;
    void setMonitors(const QString &sMonitors);

    QString renderer() const;
    qreal frameScale() const;
    QSize frameSize() const;
    int framesDrawn() const;
    bool isRunning() const;

    qint64 animationMilliseconds() const override;
    QSize framePixels() const override;
    PictureChoices pictureChoices() const override;
    PicturePart pictureAt(const QSize &pixels) const override;
    void frameSynchronized(const QSize &pixels) override;
    void openGLFailed() override;

    Renderer *createRenderer() const override;
    bool isTextureProvider() const override;

signals:
    void frameRateChanged();
    void resolutionScaleChanged();
    void batterySaverChanged();
    void choicesChanged();
    void rendererChanged();
    void frameScaleChanged();
    void frameDrawn();
    void runningChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *pOldNode, UpdatePaintNodeData *pData) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    static int frameIntervalFor(int iFramesPerSecond);
    void chooseRenderer(QQuickWindow *pWindow);
    void applyResolutionScale();
    void setChoice(SettingKey key, const QVariant &value);
    QSize devicePixels() const;

    AnimationSession *m_pSession;
    QuickFrameTimer *m_pFrameTimer;
    bool m_bRendererChosen;
    // Whether frames go through the framebuffer object (OpenGL backend),
    // even when the processor draws them there.
    bool m_bUsesFramebuffer;
    int m_iFrameRate;
    qreal m_fResolutionScale;
    bool m_bBatterySaver;
    SettingValues m_choices;
    // Written on the scene graph's thread while this one waits.
    QSize m_frameSize;
    int m_iFramesDrawn;
};
