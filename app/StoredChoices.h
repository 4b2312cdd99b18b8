#pragma once

#include "picture/PictureChoices.h"

namespace StoredChoices {

// The choices of the picture the settings dialog stored, which every mode of
// the program shows.
PictureChoices read();

} // namespace StoredChoices
