// The start-up road up to the account: the stored key, the sign-up popup, the key check.

#include "app/AppRoot.hpp"
#include "net/Reply.hpp"
#include "net/ServerClient.hpp"
#include "net/introclip.hpp"

namespace framelo {

void ServerClient::loadDataCheck() {
    AppRoot& root = app();
    if (!root.qlyGameIdInfoString.empty())
        nvQuilloryMyKeyCheck(root.qlyGameIdInfoString);
    else
        root.introMCOpen();
}

void ServerClient::nvQuilloryMyKeyCheck(const std::string& key) {
    send(makeRequest(Family::MyKeyCheck, {key}), &ServerClient::nvQuilloryMyKeyCheckCompleteHandler,
         [this](const Request&) { nvQuilloryMyKeyCheckFailed(); });
}

// The popup's state is read when the answer arrives, not when the check was sent.
void ServerClient::nvQuilloryMyKeyCheckCompleteHandler(const Request& request, const nlohmann::json& reply) {
    AppRoot& root = app();
    const std::string result = reply::result(reply);
    if (result == "Exist") {
        root.myUid = reply::number(reply, "uid");
        nvQuilloryDataLoad(root.myUid);
        if (root.isIntroMcNum == 1) {
            // An account reached from the sign-up popup: this phone starts afresh with its key,
            // the one that this check sent. The retry notice only goes away.
            if (!root.introMC->onRetryNotice()) {
                root.nvQuilloryInitSaveData();
                root.saveisQlyGameIdInfo(request.var("mk"));
            }
            root.introMCClose();
        }
        return;
    }
    if (result == "error" && reply::message(reply) == "MemberNotFound") {
        if (root.isIntroMcNum == 1 && root.introMC->onForm())
            root.introMC->memberNotFoundShow();
        else
            root.introMCOpen();
    } else {
        nvQuilloryMyKeyCheckFailed();
    }
}

void ServerClient::nvQuilloryMyKeyCheckFailed() {
    AppRoot& root = app();
    if (root.isIntroMcNum == 1 && root.introMC->onForm())
        root.introMC->requestFailedShow(introclip::Line::Code);
    else
        root.introMC->retryNoticeOpen();
}

}  // namespace framelo
