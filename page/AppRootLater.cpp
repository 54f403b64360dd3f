// The registration's content check that the popup calls; it does nothing until the gallery
// registration lands.

#include "app/AppRoot.hpp"

namespace framelo {

void AppRoot::frameloGalleryRegisterDataCheck(int, int, int) {}

}  // namespace framelo
