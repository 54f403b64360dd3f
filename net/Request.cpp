/*
 * Builds the requests sent to the server from one compile-time table that gives each family its
 * path, its variable names and its flags. makeRequest pairs a caller's values with the names of
 * the family's row by position, and makePageRequest does so for the two families that carry a
 * page. familyAt goes the other way, from a path to its family, which is how a kept action read
 * back as text finds its row.
 */
#include "net/Request.hpp"

#include <algorithm>
#include <random>

namespace framelo {

namespace {

constexpr bool kResetsOnlyOnOk = true;
constexpr bool kKeyed = true;
constexpr bool kKept = true;

constexpr FamilyRow row(Family f, std::string_view path, std::initializer_list<std::string_view> vars,
                        bool okOnly = false, bool keyed = false, bool kept = false) {
    FamilyRow r{f, path, {}, vars.size(), okOnly, keyed, kept};
    std::size_t i = 0;
    for (std::string_view v : vars) r.vars[i++] = v;
    return r;
}

// Kept entries store the path and variable names as text, so renaming either in a kept row makes
// entries already stored unreadable, and the next resend drops them. A kept row must be keyed too,
// since keptActionKeep ignores an action without a valid key.
constexpr std::array<FamilyRow, kFamilyCount> kTable = {
    row(Family::MyKeyCheck, "/Framelo/Chk_Key", {"mk"}),
    row(Family::IDCheck, "/Framelo/Chk_Uname", {"un"}),
    row(Family::IDMake, "/Framelo/Make_id", {"un", "fc"}, kResetsOnlyOnOk, kKeyed),
    row(Family::DataLoad, "/Framelo/Load_Data", {"ud"}),
    row(Family::PayPlus, "/Framelo/func_No1", {"ud", "ig"}, false, kKeyed, kKept),
    row(Family::PayMinus, "/Framelo/func_No2", {"ud", "ig"}, false, kKeyed, kKept),
    row(Family::LevelExpPlus, "/Framelo/func_No12", {"ud", "ep", "el"}),
    row(Family::SlotAndItemSave, "/Framelo/func_No13", {"ud", "ms", "fa", "ca"}),
    row(Family::DataSave, "/Framelo/func_No4", {"ud", "st", "pg", "di", "cf", "cd", "bn", "pd", "ed", "td", "it"}),
    row(Family::FrameloGalleryRegister, "/Framelo/func_No5", {"ud", "ti", "ad"}, false, kKeyed, kKept),
    row(Family::FrameloGalleryPageRegister, "/Framelo/func_No6",
        {"ud", "gn", "pg", "di", "cf", "cd", "bn", "pd", "ed", "td", "it"}),
    row(Family::FrameloGalleryLoad, "/Framelo/func_No15", {"ud", "ad", "or"}),
    row(Family::FrameloGalleryMyDataLoad, "/Framelo/func_No16", {"ud"}),
    row(Family::FrameloGalleryDataInfoLoad, "/Framelo/func_No17", {"sn"}),
    row(Family::FrameloGalleryDelete, "/Framelo/func_No18", {"ud", "sn"}),
    row(Family::FrameloGalleryLike, "/Framelo/func_No19", {"ud", "sn"}),
    row(Family::MyFrameloSlotDelete, "/Framelo/func_No21", {"ud", "sl"}),
    row(Family::RankDataLoad, "/Framelo/func_No22", {"ty"}),
    row(Family::CouponCheck, "/Framelo/func_No23", {"ud", "cp", "lg"}, false, kKeyed, kKept),
};

constexpr bool tableInOrder() {
    for (std::size_t i = 0; i < kTable.size(); ++i)
        if (static_cast<std::size_t>(kTable[i].family) != i) return false;
    return true;
}
// familyRow indexes without a search, so a row out of place would send a request to another
// family's path; here it stops the build.
static_assert(tableInOrder(), "the family table is indexed by Family");

}  // namespace

std::string newRequestKey() {
    // random_device reads the kernel's source here; the app's injectable randomness gives
    // fractions that tests fix to repeating lists, which would make keys repeat.
    std::random_device source;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string key;
    for (int word = 0; word < 4; ++word) {
        std::uint32_t bits = source();
        // Lowest four bits first: 0x12345678 adds "87654321". Four words of eight digits give the
        // 32 that isRequestKey demands.
        for (int i = 0; i < 8; ++i, bits >>= 4) key.push_back(kDigits[bits & 15]);
    }
    return key;
}

const FamilyRow& familyRow(Family family) { return kTable[static_cast<std::size_t>(family)]; }

std::optional<Family> familyAt(std::string_view path) {
    for (const FamilyRow& r : kTable)
        if (r.path == path) return r.family;
    return std::nullopt;
}

bool isRequestKey(std::string_view key) {
    return key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

const std::string& Request::var(std::string_view name) const {
    // Static because a reference is returned: an absent name must still refer to a living text.
    static const std::string none;
    for (const auto& [k, v] : form)
        if (k == name) return v;
    return none;
}

Request makeRequest(Family family, std::initializer_list<std::string> values, int kind) {
    Request r;
    r.family = family;
    r.kind = kind;
    const FamilyRow& f = familyRow(family);
    auto value = values.begin();
    for (std::size_t i = 0; i < f.varCount; ++i) {
        // Missing values become empty texts and surplus ones are ignored, so a wrong count or
        // order goes unnoticed. PayMinus with {"7", "-100"} gives ud=7, ig=-100.
        r.form.emplace_back(std::string(f.vars[i]), value != values.end() ? *value++ : std::string());
    }
    return r;
}

// The value first goes out as st for DataSave and as gn for FrameloGalleryPageRegister; their
// other ten names match in order, so one list serves both.
Request makePageRequest(Family family, int uid, int first, int page, const PageStrings& s) {
    return makeRequest(family, {std::to_string(uid), std::to_string(first), std::to_string(page), s.DepthInfo,
                                s.CharFrameData, s.CharPosData, s.BgNum, s.PetData, s.EffectData, s.TextData,
                                s.ImageTextData});
}

}  // namespace framelo
