#pragma once
// The request families of the maker's server and one request of a family.
//
// Every exchange with the server is one request of one of 19 families: a form POST to the
// family's path with the family's variables, answered by one JSON object. A request carries
// its own variables as sent (and the kind that routes its reply, where one does), so that a
// resend, or the reply of one request, never meets the values of another request of its family.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "page/PageStrings.hpp"
#include "platform/http/Form.hpp"

namespace framelo {

enum class Family : int {
    MyKeyCheck,
    IDCheck,
    IDMake,
    DataLoad,
    PayPlus,
    PayMinus,
    LevelExpPlus,
    SlotAndItemSave,
    DataSave,
    FrameloGalleryRegister,
    FrameloGalleryPageRegister,
    FrameloGalleryLoad,
    FrameloGalleryMyDataLoad,
    FrameloGalleryDataInfoLoad,
    FrameloGalleryDelete,
    FrameloGalleryLike,
    MyFrameloSlotDelete,
    RankDataLoad,
    CouponCheck,
};
inline constexpr std::size_t kFamilyCount = 19;

// One row of the family table.
struct FamilyRow {
    Family family;
    std::string_view path;       // below the server's base address
    std::array<std::string_view, 11> vars;  // the form variables in the order they are sent
    std::size_t varCount;
    // Account creation: only a reply whose `result` is "ok" resets the shared retry count.
    bool resetsCountOnlyOnOk = false;
    // Pay changes, coupon checks, gallery registrations and the account creation act once
    // however often they are resent: each carries a request key, made when it is first sent and
    // kept for its resends.
    bool keyed = false;
    // An action that outlives a lost connection: given up, it is kept in the local record with
    // its key and sent again after the next start's account load (net/KeptActions.cpp).
    bool kept = false;
};

// The variable that carries the request key; a server that does not know it ignores it.
inline constexpr std::string_view kRequestKeyVar = "rk";
// A new request key: 128 random bits as 32 hexadecimal digits.
std::string newRequestKey();

const FamilyRow& familyRow(Family family);
// The family served at a path; nothing for a path that is none.
std::optional<Family> familyAt(std::string_view path);
// Whether a text is a request key as newRequestKey makes them.
bool isRequestKey(std::string_view key);

struct Request {
    Family family = Family::MyKeyCheck;
    fl::http::Form form;  // the family's variables as they were sent; a resend sends them again
    int kind = 0;         // what routes the reply beyond its variables (the fame report's kind)
    // Pay requests are numbered as they are first sent, so that an older reply never shows its
    // balance over a newer one's where the server names no pay counter; 0 until sent.
    std::uint64_t payOrder = 0;
    // What the reply of a kept action must still do beyond what its family does (the grant of a
    // purchase, the pages of a registration); null for nothing more.
    nlohmann::json sequel;
    // The kept action that this request belongs to and that is kept in its stead when it is
    // given up (the registration, for its pages); null: the request itself, when its family is.
    std::shared_ptr<const Request> action;

    const FamilyRow& row() const { return familyRow(family); }
    // The value sent under a variable; "" when it was not sent.
    const std::string& var(std::string_view name) const;
};

// A request of the family with one value per variable, in the table's order. Values beyond
// the family's variables are dropped and missing ones go as the empty text.
Request makeRequest(Family family, std::initializer_list<std::string> values, int kind = 0);
// A page save or page registration: the user id, two numbers (slot or gallery number, then
// the page) and the page's eight strings.
Request makePageRequest(Family family, int uid, int first, int page, const PageStrings& strings);

}  // namespace framelo
