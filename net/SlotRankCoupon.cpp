// Slot deletion, the rankings and coupons.

#include "net/ServerClient.hpp"

namespace framelo {

using nlohmann::json;

void ServerClient::nvQuilloryMyFrameloSlotDelete(int uid, int slot) {
    send(makeRequest(Family::MyFrameloSlotDelete, {std::to_string(uid), std::to_string(slot)}),
         &ServerClient::nvQuilloryMyFrameloSlotDeleteCompleteHandler);
}

// The type travels with the request and names the lists its own answer fills.
void ServerClient::nvQuilloryRankDataLoad(int type) {
    send(makeRequest(Family::RankDataLoad, {std::to_string(type)}), &ServerClient::nvQuilloryRankDataLoadCompleteHandler);
}

void ServerClient::nvQuilloryCouponCheck(int uid, const std::string& code, const std::string& use) {
    send(makeRequest(Family::CouponCheck, {std::to_string(uid), code, use}),
         &ServerClient::nvQuilloryCouponCheckCompleteHandler);
}

// Their answers take no effect here yet.
void ServerClient::nvQuilloryMyFrameloSlotDeleteCompleteHandler(const Request&, const json&) {}
void ServerClient::nvQuilloryRankDataLoadCompleteHandler(const Request&, const json&) {}
void ServerClient::nvQuilloryCouponCheckCompleteHandler(const Request&, const json&) {}

}  // namespace framelo
