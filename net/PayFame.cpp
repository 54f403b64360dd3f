// Pay and fame requests. Pay changes only by the server's answer; fame and level are the app's
// and are reported.

#include "app/AppRoot.hpp"
#include "net/ServerClient.hpp"

namespace framelo {

using nlohmann::json;

void ServerClient::nvQuilloryPayPlus(int uid, int n) {
    send(makeRequest(Family::PayPlus, {std::to_string(uid), std::to_string(n)}),
         &ServerClient::nvQuilloryPayPlusCompleteHandler);
}

void ServerClient::nvQuilloryPayMinus(int uid, int n) {
    send(makeRequest(Family::PayMinus, {std::to_string(uid), std::to_string(-n)}),
         &ServerClient::nvQuilloryPayMinusCompleteHandler);
}

// The kind (1 a level rose, 2 fame only) goes with the report, so that its own answer, not
// the last report's, decides whether the level-up shows.
void ServerClient::nvQuilloryLevelExpPlus(int uid, int fame, int level) {
    send(makeRequest(Family::LevelExpPlus, {std::to_string(uid), std::to_string(fame), std::to_string(level)},
                     app().dataExpLevelTypNum),
         &ServerClient::nvQuilloryLevelExpPlusCompleteHandler);
}

// Their answers take no effect here yet.
void ServerClient::nvQuilloryPayPlusCompleteHandler(const Request&, const json&) {}
void ServerClient::nvQuilloryPayMinusCompleteHandler(const Request&, const json&) {}
void ServerClient::nvQuilloryLevelExpPlusCompleteHandler(const Request&, const json&) {}

}  // namespace framelo
