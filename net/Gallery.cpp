// The gallery: registering a Framelo and its pages, the lists, an entry's pages, likes and the
// deletion of an own entry.

#include "net/ServerClient.hpp"

namespace framelo {

using nlohmann::json;

void ServerClient::nvQuilloryFrameloGalleryRegister(int uid, const std::string& title, int kind) {
    send(makeRequest(Family::FrameloGalleryRegister, {std::to_string(uid), title, std::to_string(kind)}),
         &ServerClient::nvQuilloryFrameloGalleryRegisterCompleteHandler);
}

void ServerClient::nvQuilloryFrameloGalleryPageRegister(int uid, int galleryNumber, int page,
                                                        const PageStrings& strings) {
    send(makePageRequest(Family::FrameloGalleryPageRegister, uid, galleryNumber, page, strings),
         &ServerClient::nvQuilloryFrameloGalleryPageRegisterCompleteHandler);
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

void ServerClient::nvQuilloryFrameloGalleryDelete(int uid, int galleryNumber) {
    send(makeRequest(Family::FrameloGalleryDelete, {std::to_string(uid), std::to_string(galleryNumber)}),
         &ServerClient::nvQuilloryFrameloGalleryDeleteCompleteHandler);
}

void ServerClient::nvQuilloryFrameloGalleryLike(int uid, int galleryNumber) {
    send(makeRequest(Family::FrameloGalleryLike, {std::to_string(uid), std::to_string(galleryNumber)}),
         &ServerClient::nvQuilloryFrameloGalleryLikeCompleteHandler);
}

// Their answers take no effect here yet.
void ServerClient::nvQuilloryFrameloGalleryRegisterCompleteHandler(const Request&, const json&) {}
void ServerClient::nvQuilloryFrameloGalleryPageRegisterCompleteHandler(const Request&, const json&) {}
void ServerClient::nvQuilloryFrameloGalleryLoadCompleteHandler(const Request&, const json&) {}
void ServerClient::nvQuilloryFrameloGalleryMyDataLoadCompleteHandler(const Request&, const json&) {}
void ServerClient::nvQuilloryFrameloGalleryDataInfoLoadCompleteHandler(const Request&, const json&) {}
void ServerClient::nvQuilloryFrameloGalleryDeleteCompleteHandler(const Request&, const json&) {}
void ServerClient::nvQuilloryFrameloGalleryLikeCompleteHandler(const Request&, const json&) {}

}  // namespace framelo
