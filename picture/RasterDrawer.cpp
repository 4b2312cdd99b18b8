#include "picture/RasterDrawer.h"

#include "picture/ParticleModel.h"
#include "picture/ShaderTime.h"

#include <QThread>

QImage RasterDrawer::draw(qint64 iMilliseconds, const QSize &pixels)
{
    return ParticleModel(ShaderTime::seconds(iMilliseconds)).frame(pixels, QThread::idealThreadCount());
}
