// TEMPORARY: stands in for the owned-set save until it lands.
#include "app/AppRoot.hpp"

namespace framelo {
void AppRoot::charSetItemPlusProc(int n) {
    if (n >= 1 && n <= static_cast<int>(charSetItemInfoArray.size())) charSetItemInfoArray[static_cast<std::size_t>(n - 1)] = "1";
}
}  // namespace framelo
