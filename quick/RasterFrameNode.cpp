/*
 * Draws a picture on the processor and uploads it as a new texture on every call.
 */
#include "quick/RasterFrameNode.h"

#include "picture/RasterDrawer.h"

#include <QQuickWindow>

RasterFrameNode::RasterFrameNode()
{
    setFiltering(QSGTexture::Linear);
}

RasterFrameNode::~RasterFrameNode() = default;

void RasterFrameNode::draw(QQuickWindow *pWindow, qint64 iMilliseconds, const PicturePart &part,
                           const PictureChoices &choices, const QRectF &itemRect)
{
    std::unique_ptr<QSGTexture> pFrame(pWindow->createTextureFromImage(RasterDrawer::draw(iMilliseconds, part, choices)));
    // The node takes the new texture before the move below frees the old one it pointed to.
    setTexture(pFrame.get());
    m_pTexture = std::move(pFrame);
    setRect(itemRect);
    markDirty(DirtyMaterial);
}
