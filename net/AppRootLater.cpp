// Pay and fame operations that the popups call; they do nothing until the server
// client's work lands.

#include "app/AppRoot.hpp"

namespace framelo {

void AppRoot::gameExpProc(int) {}
void AppRoot::payPlusProc(int) {}
void AppRoot::payMinusProc(int n) { nvQuilloryPayMinus(myUid, n); }

}  // namespace framelo
