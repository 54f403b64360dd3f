// Saving: one request per page, and the slot list with the owned-set flags.

#include "net/ServerClient.hpp"

namespace framelo {

using nlohmann::json;

void ServerClient::nvQuillorySlotAndItemSave(int uid, const std::string& ms, const std::string& fa,
                                             const std::string& ca) {
    send(makeRequest(Family::SlotAndItemSave, {std::to_string(uid), ms, fa, ca}),
         &ServerClient::nvQuillorySlotAndItemSaveCompleteHandler);
}

void ServerClient::nvQuilloryDataSave(int uid, int slot, int page, const PageStrings& strings) {
    send(makePageRequest(Family::DataSave, uid, slot, page, strings), &ServerClient::nvQuilloryDataSaveCompleteHandler);
}

// Their answers take no effect here yet.
void ServerClient::nvQuillorySlotAndItemSaveCompleteHandler(const Request&, const json&) {}
void ServerClient::nvQuilloryDataSaveCompleteHandler(const Request&, const json&) {}

}  // namespace framelo
