// The gallery: registering a Framelo and its pages, the lists, an entry's pages, likes and the
// deletion of an own entry.

#include <vector>

#include "app/AppRoot.hpp"
#include "app/messageclip.hpp"
#include "net/Reply.hpp"
#include "net/ServerClient.hpp"
#include "net/WorkRequests.hpp"
#include "screens/menuclip7.hpp"

namespace framelo {

using nlohmann::json;

namespace {

template <class T>
void eraseAt(std::vector<T>& list, std::size_t i) {
    if (i < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

// The page batch of the registration running, from its own source.
void pageBatchSend(AppRoot& r, int gn) {
    if (r.registerSourceNum == 1)
        r.frameloMakeFrameloGalleryDataPageRegister(gn, r.dataRegisterMaxPageNum);
    else
        r.frameloGalleryDataPageRegister(gn, r.dataRegisterSlotNum, r.dataRegisterMaxPageNum);
}

}  // namespace

// A registration request that is lost goes again as it was sent, title and kind included.
void ServerClient::nvQuilloryFrameloGalleryRegister(int uid, const std::string& title, int ad, int sending) {
    requestSend(
        makeRequest(Family::FrameloGalleryRegister, {std::to_string(uid), title, std::to_string(ad)}, sending),
        [this](const Request& r, const json& reply) { nvQuilloryFrameloGalleryRegisterCompleteHandler(r, reply); },
        {},
        work::unanswered(app(), work::kRegister));
}

// The entry's number starts the page batch from the registration's own source.
void ServerClient::nvQuilloryFrameloGalleryRegisterCompleteHandler(const Request& request, const json& reply) {
    AppRoot& root = app();
    if (!root.registerSending.current(request.kind)) return;
    const int gn = reply::number(reply, "sn");
    if (reply::result(reply) != "ok" || gn <= 0) return root.frameloGalleryRegisterFailProc();
    root.frameloGalleryRegisterTitle.clear();
    root.dataRegisterGNum = gn;
    pageBatchSend(root, gn);
}

// A lost page sends the whole batch again from the registration's source, as long as it is
// the batch running now.
void ServerClient::nvQuilloryFrameloGalleryPageRegister(int uid, int galleryNumber, int page,
                                                        const PageStrings& strings, int sending) {
    Request request = makePageRequest(Family::FrameloGalleryPageRegister, uid, galleryNumber, page, strings);
    request.kind = sending;
    requestSend(
        std::move(request),
        [this](const Request& r, const json& reply) { nvQuilloryFrameloGalleryPageRegisterCompleteHandler(r, reply); },
        [this](const Request& r) {
            if (app().registerSending.current(r.kind)) pageBatchSend(app(), app().dataRegisterGNum);
        },
        work::unanswered(app(), work::kRegister));
}

void ServerClient::nvQuilloryFrameloGalleryPageRegisterCompleteHandler(const Request& request, const json& reply) {
    work::answered(app(), work::kRegister, request.kind, reply::result(reply) == "ok",
                   work::sentNumber(request, "pg") - 1);
}

// The list's `ad` and `or` travel with it and pick the list kind of its own answer.
void ServerClient::nvQuilloryFrameloGalleryLoad(int uid, int ad, int order) {
    send(makeRequest(Family::FrameloGalleryLoad, {std::to_string(uid), std::to_string(ad), std::to_string(order)}),
         &ServerClient::nvQuilloryFrameloGalleryLoadCompleteHandler);
}

void ServerClient::nvQuilloryFrameloGalleryMyDataLoad(int uid) {
    send(makeRequest(Family::FrameloGalleryMyDataLoad, {std::to_string(uid)}),
         &ServerClient::nvQuilloryFrameloGalleryMyDataLoadCompleteHandler);
}

void ServerClient::nvQuilloryFrameloGalleryDataInfoLoad(int galleryNumber) {
    send(makeRequest(Family::FrameloGalleryDataInfoLoad, {std::to_string(galleryNumber)}),
         &ServerClient::nvQuilloryFrameloGalleryDataInfoLoadCompleteHandler);
}

// Each deletion is a work of its own, which only its own reply ends.
void ServerClient::nvQuilloryFrameloGalleryDelete(int uid, int galleryNumber) {
    const int sending = app().galleryDeleteSending.start(1);
    requestSend(
        makeRequest(Family::FrameloGalleryDelete, {std::to_string(uid), std::to_string(galleryNumber)}, sending),
        [this](const Request& r, const json& reply) { nvQuilloryFrameloGalleryDeleteCompleteHandler(r, reply); }, {},
        work::unanswered(app(), &AppRoot::galleryDeleteSending, &AppRoot::frameloGalleryDeleteFailProc));
}

// The entry leaves the own lists, the later ones moving up; the viewer empties.
void ServerClient::nvQuilloryFrameloGalleryDeleteCompleteHandler(const Request& request, const json& reply) {
    AppRoot& root = app();
    if (!root.galleryDeleteSending.current(request.kind)) return;
    if (reply::result(reply) != "ok") return root.frameloGalleryDeleteFailProc();
    root.galleryDeleteSending.end();
    root.dataFrameloGalleryMyFrameloSelectNum = 0;
    const int row = root.dataFrameloGalleryMyFrameloNo;
    if (row >= 1) {
        const auto i = static_cast<std::size_t>(row - 1);
        eraseAt(root.frameloGalleryMyDataLoadSn, i);
        eraseAt(root.frameloGalleryMyDataLoadTitle, i);
        eraseAt(root.frameloGalleryMyDataLoadAd, i);
        eraseAt(root.frameloGalleryMyDataLoadLike, i);
    }
    root.dataFrameloGalleryMyFrameloNo = 0;
    menuclip7& gallery = *root.menuMC7;
    gallery.menuDpClipset(1, static_cast<int>(root.frameloGalleryMyDataLoadSn.size()));
    gallery.frameloGalleryStageClear();
    gallery.isMove = 0;
    root.messageMC->gotoAndStop("framelogallerymyframelodeletedone");
}

void AppRoot::frameloGalleryDeleteFailProc() {
    messageFailProc([this] {
        galleryDeleteSending.end();
        dataFrameloGalleryMyFrameloSelectNum = 0;
        menuMC7->isMove = 0;
    });
}

void ServerClient::nvQuilloryFrameloGalleryLike(int uid, int galleryNumber) {
    send(makeRequest(Family::FrameloGalleryLike, {std::to_string(uid), std::to_string(galleryNumber)}),
         &ServerClient::nvQuilloryFrameloGalleryLikeCompleteHandler);
}

// Their answers take no effect here yet.
void ServerClient::nvQuilloryFrameloGalleryLoadCompleteHandler(const Request&, const json&) {}
void ServerClient::nvQuilloryFrameloGalleryMyDataLoadCompleteHandler(const Request&, const json&) {}
void ServerClient::nvQuilloryFrameloGalleryDataInfoLoadCompleteHandler(const Request&, const json&) {}
void ServerClient::nvQuilloryFrameloGalleryLikeCompleteHandler(const Request&, const json&) {}

}  // namespace framelo
