/*
 * Derives the picture's choices from the settings the application object holds, so a QtApplication
 * must exist first.
 */
#include "app/StoredChoices.h"

#include "core/QtApplication.h"

PictureChoices StoredChoices::read()
{
    return PictureChoices::from(QtApplication::instance()->settings());
}
