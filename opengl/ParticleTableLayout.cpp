/*
 * Sizes the table for the largest number of stars the settings allow and passes the same numbers
 * to the shaders, so that both sides agree on the layout.
 */
#include "opengl/ParticleTableLayout.h"

#include "core/SettingsTable.h"
#include "picture/ParticleModel.h"

int ParticleTableLayout::particleRows()
{
    return int(SettingsTable::setting(SettingKey::Stars).maximum);
}

QSize ParticleTableLayout::size()
{
    // With a maximum of 100 stars, rows 0 to 99 hold particles and row 100 the main one, so the
    // height is 101.
    return QSize(texelsPerParticle, particleRows() + 1);
}

QByteArray ParticleTableLayout::shaderDefines()
{
    const QSize table = size();
    return QByteArrayLiteral("#define TABLE_TEXELS ") + QByteArray::number(texelsPerParticle) + ".0\n"
        + QByteArrayLiteral("#define TABLE_ROWS ") + QByteArray::number(table.height()) + ".0\n"
        + QByteArrayLiteral("#define TABLE_FIRST_PARTICLE ") + QByteArray::number(ModelConstants().firstParticle) + '\n'
        + QByteArrayLiteral("#define TABLE_MAIN_ROW ") + QByteArray::number(particleRows()) + '\n';
}
