#pragma once

#include "picture/PictureChoices.h"
#include "picture/PicturePart.h"

#include <QSGSimpleTextureNode>

#include <memory>

class QQuickWindow;

// A frame drawn by the processor, shown as a texture stretched over its
// item: what a Qt Quick backend other than OpenGL shows.
class RasterFrameNode : public QSGSimpleTextureNode
{
public:
    RasterFrameNode();
    ~RasterFrameNode() override;

    void draw(QQuickWindow *pWindow, qint64 iMilliseconds, const PicturePart &part, const PictureChoices &choices,
              const QRectF &itemRect);

private:
    std::unique_ptr<QSGTexture> m_pTexture;
};
