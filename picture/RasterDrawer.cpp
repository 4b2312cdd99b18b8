/*
 * Works out the particles once for the frame's time and choices, then has TiledFrame draw the part
 * with the ideal thread count.
 */
#include "picture/RasterDrawer.h"

#include "picture/ParticleModel.h"
#include "picture/ShaderTime.h"
#include "picture/TiledFrame.h"

#include <QThread>

QImage RasterDrawer::draw(qint64 iMilliseconds, const PicturePart &part, const PictureChoices &choices)
{
    const ParticleModel model(ShaderTime::seconds(iMilliseconds), choices.constants());
    return TiledFrame(model, part, TileSettings::forStars(choices.stars)).frame(QThread::idealThreadCount());
}
