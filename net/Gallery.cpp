// The gallery: registering a Framelo and its pages, the lists, an entry's pages, likes and the
// deletion of an own entry.

#include <algorithm>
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

// A registration request that is lost goes again as it was sent, title and kind included. The
// same registration (account, title, kind and pages) while one is unfinished goes with that
// one's key, so that the server makes one entry; other pages are an entry of their own, which
// never takes pages of the unfinished one's.
void ServerClient::nvQuilloryFrameloGalleryRegister(int uid, const std::string& title, int ad, int sending,
                                                    json sequel) {
    Request request =
        makeRequest(Family::FrameloGalleryRegister, {std::to_string(uid), title, std::to_string(ad)}, sending);
    const json& pages = reply::list(sequel, "pages");
    const Same same = [&](const Request& r) {
        return r.var("ud") == request.var("ud") && r.var("ti") == title && r.var("ad") == request.var("ad") &&
               reply::list(r.sequel, "pages") == pages;
    };
    if (const Request* running = actionInFlight(Family::FrameloGalleryRegister, same))
        request.form = running->form;
    else if (std::optional<Request> kept = actionKept(Family::FrameloGalleryRegister, same))
        request.form = kept->form;
    request.sequel = std::move(sequel);
    // A kept registration finished by this one: whichever of the two ends first takes the fee.
    const std::string& key = request.var(kRequestKeyVar);
    if (!key.empty() && request.sequel.is_object() &&
        actionKept(Family::FrameloGalleryRegister, [&](const Request& r) { return r.var(kRequestKeyVar) == key; }))
        request.sequel["kept"] = true;
    requestSend(
        std::move(request),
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
    registerAction = std::make_shared<const Request>(request);
    pageBatchSend(root, gn);
}

namespace {

// The pages a registration holds, in page order; empty when they cannot be read.
std::vector<PageStrings> registeredPages(const json& sequel) {
    std::vector<PageStrings> pages;
    const json& list = reply::list(sequel, "pages");
    if (list.empty() || list.size() > static_cast<std::size_t>(PageModel::kPages)) return {};
    for (const json& texts : list) {
        if (!texts.is_array() || texts.size() != PageStrings::fields.size()) return {};
        PageStrings& page = pages.emplace_back();
        for (std::size_t k = 0; k < texts.size(); ++k) {
            if (!texts[k].is_string()) return {};
            page.*PageStrings::fields[k] = texts[k].get<std::string>();
        }
    }
    return pages;
}

}  // namespace

// A registration kept past a lost connection, sent again after a start: its answer names the
// entry, which gets the kept pages; once every page is stored the registration leaves the
// record, and the promoted fee is taken unless the writer's own retry finished it first.
void ServerClient::keptRegistrationSend(Request request) {
    requestSend(std::move(request), [this](const Request& r, const json& reply) {
        const std::string key = r.var(kRequestKeyVar);
        const int gn = reply::number(reply, "sn");
        const std::vector<PageStrings> pages = registeredPages(r.sequel);
        if (reply::result(reply) != "ok" || gn <= 0 || pages.empty()) {
            keptActionDone(key);
            return;
        }
        const auto action = std::make_shared<const Request>(r);
        const auto left = std::make_shared<int>(static_cast<int>(pages.size()));
        const bool promoted = r.var("ad") == "2";
        for (std::size_t i = 0; i < pages.size(); ++i) {
            Request page = makePageRequest(Family::FrameloGalleryPageRegister, work::sentNumber(r, "ud"), gn,
                                           static_cast<int>(i + 1), pages[i]);
            page.action = action;
            requestSend(std::move(page), [this, key, left, promoted](const Request&, const json& answer) {
                if (*left <= 0) return;
                if (reply::result(answer) != "ok") {
                    *left = 0;
                    keptActionDone(key);
                    return;
                }
                if (--*left > 0) return;
                if (keptActionDone(key) && promoted) app().payMinusProc(5);
            });
        }
    });
}

// A lost page sends the whole batch again from the registration's source, as long as it is
// the batch running now.
void ServerClient::nvQuilloryFrameloGalleryPageRegister(int uid, int galleryNumber, int page,
                                                        const PageStrings& strings, int sending) {
    Request request = makePageRequest(Family::FrameloGalleryPageRegister, uid, galleryNumber, page, strings);
    request.kind = sending;
    request.action = registerAction;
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

// A list request carries `ad` and `or`, which pick the list kind of its reply, and the gallery's
// list sending, so that only the reply to the tab asked last fills the rows.
void ServerClient::nvQuilloryFrameloGalleryLoad(int uid, int ad, int order) {
    send(makeRequest(Family::FrameloGalleryLoad, {std::to_string(uid), std::to_string(ad), std::to_string(order)},
                     app().menuMC7->frameloGalleryListSendNum),
         &ServerClient::nvQuilloryFrameloGalleryLoadCompleteHandler);
}

void ServerClient::nvQuilloryFrameloGalleryMyDataLoad(int uid) {
    send(makeRequest(Family::FrameloGalleryMyDataLoad, {std::to_string(uid)}, app().menuMC7->frameloGalleryListSendNum),
         &ServerClient::nvQuilloryFrameloGalleryMyDataLoadCompleteHandler);
}

void ServerClient::nvQuilloryFrameloGalleryDataInfoLoad(int galleryNumber) {
    send(makeRequest(Family::FrameloGalleryDataInfoLoad, {std::to_string(galleryNumber)}),
         &ServerClient::nvQuilloryFrameloGalleryDataInfoLoadCompleteHandler);
}

namespace {

// The rows of a list reply that the screen can show: objects only, at most its 45 rows.
std::vector<const json*> listRows(const json& reply) {
    std::vector<const json*> rows;
    for (const json& row : reply::list(reply, "data")) {
        if (rows.size() >= static_cast<std::size_t>(menuclip7::kRows)) break;
        if (row.is_object()) rows.push_back(&row);
    }
    return rows;
}

}  // namespace

void ServerClient::nvQuilloryFrameloGalleryLoadCompleteHandler(const Request& request, const json& reply) {
    AppRoot& root = app();
    menuclip7& gallery = *root.menuMC7;
    if (request.kind != gallery.frameloGalleryListSendNum || reply::result(reply) != "ok") return;
    root.frameloGalleryLoadSn.clear();
    root.frameloGalleryLoadTitle.clear();
    root.frameloGalleryLoadName.clear();
    root.frameloGalleryLoadLike.clear();
    root.frameloGalleryLoadIsLike.clear();
    const std::vector<const json*> rows = listRows(reply);
    for (const json* row : rows) {
        root.frameloGalleryLoadSn.push_back(reply::number(*row, "sn"));
        root.frameloGalleryLoadTitle.push_back(reply::text(*row, "title"));
        root.frameloGalleryLoadName.push_back(reply::text(*row, "wname"));
        root.frameloGalleryLoadLike.push_back(reply::number(*row, "like_Cnt"));
        root.frameloGalleryLoadIsLike.push_back(reply::number(*row, "Mylike") == 1 ? 1 : 0);
    }
    const int kind = work::sentNumber(request, "ad") == 2 ? 2 : work::sentNumber(request, "or") == 2 ? 3 : 4;
    gallery.menuDpClipset(kind, static_cast<int>(rows.size()));
    gallery.isMove = 0;
}

void ServerClient::nvQuilloryFrameloGalleryMyDataLoadCompleteHandler(const Request& request, const json& reply) {
    AppRoot& root = app();
    menuclip7& gallery = *root.menuMC7;
    if (request.kind != gallery.frameloGalleryListSendNum || reply::result(reply) != "ok") return;
    root.frameloGalleryMyDataLoadSn.clear();
    root.frameloGalleryMyDataLoadTitle.clear();
    root.frameloGalleryMyDataLoadAd.clear();
    root.frameloGalleryMyDataLoadLike.clear();
    const std::vector<const json*> rows = listRows(reply);
    for (const json* row : rows) {
        root.frameloGalleryMyDataLoadSn.push_back(reply::number(*row, "sn"));
        root.frameloGalleryMyDataLoadTitle.push_back(reply::text(*row, "title"));
        root.frameloGalleryMyDataLoadAd.push_back(reply::number(*row, "isAd"));
        root.frameloGalleryMyDataLoadLike.push_back(reply::number(*row, "like"));
    }
    gallery.menuDpClipset(1, static_cast<int>(rows.size()));
    gallery.isMove = 0;
}

// Only the entry tapped last is shown. Pages 1 to its count (at most the ten the copy holds)
// replace the gallery copy, each read as far as its strings go; an entry without pages cannot
// be shown.
void ServerClient::nvQuilloryFrameloGalleryDataInfoLoadCompleteHandler(const Request& request, const json& reply) {
    AppRoot& root = app();
    menuclip7& gallery = *root.menuMC7;
    if (work::sentNumber(request, "sn") != gallery.frameloGallerySelectNum) return;
    const std::string result = reply::result(reply);
    if (result == "error") return gallery.frameloGalleryViewDataFail();
    if (result != "ok") return;
    const json& pages = reply::list(reply, "data");
    const int count = static_cast<int>(std::min<std::size_t>(pages.size(), menuclip7::kPages));
    if (count == 0) return gallery.frameloGalleryViewDataFail();
    for (int p = 1; p <= count; ++p) {
        const json& page = pages[static_cast<std::size_t>(p - 1)];
        PageData& record = root.frameloGalleryFramelo[p];
        if (!page.is_object()) {
            record = PageData();
            continue;
        }
        PageStrings texts;
        for (std::size_t k = 0; k < PageStrings::fields.size(); ++k)
            texts.*PageStrings::fields[k] = reply::text(page, kPageStringKeys[k]);
        readPageStrings(texts.view(), record);
    }
    root.frameloGalleryPageNum = count;
    gallery.frameloGalleryViewDataShow();
}

// Each deletion is a work of its own, which only its own reply ends.
void ServerClient::nvQuilloryFrameloGalleryDelete(int uid, int galleryNumber) {
    const int sending = app().galleryDeleteSending.start(1);
    requestSend(
        makeRequest(Family::FrameloGalleryDelete, {std::to_string(uid), std::to_string(galleryNumber)}, sending),
        [this](const Request& r, const json& reply) { nvQuilloryFrameloGalleryDeleteCompleteHandler(r, reply); }, {},
        work::unanswered(app(), &AppRoot::galleryDeleteSending, &AppRoot::frameloGalleryDeleteFailProc));
}

// The entry the request named leaves the own lists, the later ones moving up; the viewer
// empties. It is found by its number, since the own list may have been read again meanwhile.
void ServerClient::nvQuilloryFrameloGalleryDeleteCompleteHandler(const Request& request, const json& reply) {
    AppRoot& root = app();
    if (!root.galleryDeleteSending.current(request.kind)) return;
    if (reply::result(reply) != "ok") return root.frameloGalleryDeleteFailProc();
    root.galleryDeleteSending.end();
    root.dataFrameloGalleryMyFrameloSelectNum = 0;
    const int sn = work::sentNumber(request, "sn");
    const auto& sns = root.frameloGalleryMyDataLoadSn;
    if (const auto it = std::find(sns.begin(), sns.end(), sn); it != sns.end()) {
        const auto i = static_cast<std::size_t>(it - sns.begin());
        eraseAt(root.frameloGalleryMyDataLoadSn, i);
        eraseAt(root.frameloGalleryMyDataLoadTitle, i);
        eraseAt(root.frameloGalleryMyDataLoadAd, i);
        eraseAt(root.frameloGalleryMyDataLoadLike, i);
    }
    root.dataFrameloGalleryMyFrameloNo = 0;
    menuclip7& gallery = *root.menuMC7;
    if (root.frameloGalleryTypNum == 1)
        gallery.menuDpClipset(1, static_cast<int>(root.frameloGalleryMyDataLoadSn.size()));
    gallery.frameloGalleryViewEmptySet();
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

// The like counts for the entry it was sent for, whatever the screen shows by now.
void ServerClient::nvQuilloryFrameloGalleryLikeCompleteHandler(const Request& request, const json& reply) {
    AppRoot& root = app();
    if (reply::result(reply) != "ok") return;
    root.menuMC7->likeNumPlus(work::sentNumber(request, "sn"));
    root.menuMC7->isMove = 0;
}

}  // namespace framelo
