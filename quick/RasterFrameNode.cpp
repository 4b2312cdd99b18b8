#include "quick/RasterFrameNode.h"

#include "picture/RasterDrawer.h"

#include <QQuickWindow>

RasterFrameNode::RasterFrameNode()
{
    setFiltering(QSGTexture::Linear);
}

RasterFrameNode::~RasterFrameNode() = default;

void RasterFrameNode::draw(QQuickWindow *pWindow, qint64 iMilliseconds, const QSize &pixels, const QRectF &itemRect)
{
    std::unique_ptr<QSGTexture> pFrame(pWindow->createTextureFromImage(RasterDrawer::draw(iMilliseconds, pixels)));
    setTexture(pFrame.get());
    m_pTexture = std::move(pFrame);
    setRect(itemRect);
    markDirty(DirtyMaterial);
}
