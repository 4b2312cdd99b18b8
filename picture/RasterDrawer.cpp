#include "picture/RasterDrawer.h"

#include "picture/ParticleModel.h"
#include "picture/ShaderTime.h"
#include "picture/TiledFrame.h"

#include <QThread>

QImage RasterDrawer::draw(qint64 iMilliseconds, const QSize &pixels)
{
    const ParticleModel model(ShaderTime::seconds(iMilliseconds));
    return TiledFrame(model, pixels).frame(QThread::idealThreadCount());
}
