// Pay and fame operations that the popups call; they do nothing until the server
// client's work lands.

#include "app/AppRoot.hpp"

namespace framelo {

void AppRoot::gameExpProc(int) {}
void AppRoot::payPlusProc(int) {}
// Asks the server to take n, as the pay operations will (the registration's fee needs it now).
void AppRoot::payMinusProc(int n) { nvQuilloryPayMinus(myUid, n); }

}  // namespace framelo
