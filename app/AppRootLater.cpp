// Operations of the start-up chain and the adverts that the popups and the main menu call;
// they do nothing until that work lands.

#include "app/AppRoot.hpp"

namespace framelo {

void AppRoot::initPlusExpProc(int) {}
void AppRoot::bannerShow() {}
void AppRoot::rewardedVideo_show() {}
void AppRoot::loadInterstitial() {}

}  // namespace framelo
