#include "net/Request.hpp"

#include <charconv>

namespace framelo {

namespace {

constexpr FamilyRow row(Family f, std::string_view op, std::string_view path,
                        std::initializer_list<std::string_view> vars, bool okOnly = false) {
    FamilyRow r{f, op, path, {}, vars.size(), okOnly};
    std::size_t i = 0;
    for (std::string_view v : vars) r.vars[i++] = v;
    return r;
}

constexpr std::array<FamilyRow, kFamilyCount> kTable = {
    row(Family::MyKeyCheck, "nvQuilloryMyKeyCheck", "/Framelo/Chk_Key", {"mk"}),
    row(Family::IDCheck, "nvQuilloryIDCheck", "/Framelo/Chk_Uname", {"un"}),
    row(Family::IDMake, "nvQuilloryIDMake", "/Framelo/Make_id", {"un", "fc"}, true),
    row(Family::DataLoad, "nvQuilloryDataLoad", "/Framelo/Load_Data", {"ud"}),
    row(Family::PayPlus, "nvQuilloryPayPlus", "/Framelo/func_No1", {"ud", "ig"}),
    row(Family::PayMinus, "nvQuilloryPayMinus", "/Framelo/func_No2", {"ud", "ig"}),
    row(Family::LevelExpPlus, "nvQuilloryLevelExpPlus", "/Framelo/func_No12", {"ud", "ep", "el"}),
    row(Family::SlotAndItemSave, "nvQuillorySlotAndItemSave", "/Framelo/func_No13", {"ud", "ms", "fa", "ca"}),
    row(Family::DataSave, "nvQuilloryDataSave", "/Framelo/func_No4", {"ud", "st", "pg", "di", "cf", "cd", "bn", "pd", "ed", "td", "it"}),
    row(Family::FrameloGalleryRegister, "nvQuilloryFrameloGalleryRegister", "/Framelo/func_No5", {"ud", "ti", "ad"}),
    row(Family::FrameloGalleryPageRegister, "nvQuilloryFrameloGalleryPageRegister", "/Framelo/func_No6",
        {"ud", "gn", "pg", "di", "cf", "cd", "bn", "pd", "ed", "td", "it"}),
    row(Family::FrameloGalleryLoad, "nvQuilloryFrameloGalleryLoad", "/Framelo/func_No15", {"ud", "ad", "or"}),
    row(Family::FrameloGalleryMyDataLoad, "nvQuilloryFrameloGalleryMyDataLoad", "/Framelo/func_No16", {"ud"}),
    row(Family::FrameloGalleryDataInfoLoad, "nvQuilloryFrameloGalleryDataInfoLoad", "/Framelo/func_No17", {"sn"}),
    row(Family::FrameloGalleryDelete, "nvQuilloryFrameloGalleryDelete", "/Framelo/func_No18", {"ud", "sn"}),
    row(Family::FrameloGalleryLike, "nvQuilloryFrameloGalleryLike", "/Framelo/func_No19", {"ud", "sn"}),
    row(Family::MyFrameloSlotDelete, "nvQuilloryMyFrameloSlotDelete", "/Framelo/func_No21", {"ud", "sl"}),
    row(Family::RankDataLoad, "nvQuilloryRankDataLoad", "/Framelo/func_No22", {"ty"}),
    row(Family::CouponCheck, "nvQuilloryCouponCheck", "/Framelo/func_No23", {"ud", "cp", "lg"}),
};

constexpr bool tableInOrder() {
    for (std::size_t i = 0; i < kTable.size(); ++i)
        if (static_cast<std::size_t>(kTable[i].family) != i) return false;
    return true;
}
static_assert(tableInOrder(), "the family table is indexed by Family");

}  // namespace

const std::array<FamilyRow, kFamilyCount>& familyTable() { return kTable; }

const FamilyRow& familyRow(Family family) { return kTable[static_cast<std::size_t>(family)]; }

const std::string& Request::var(std::string_view name) const {
    static const std::string none;
    for (const auto& [k, v] : form)
        if (k == name) return v;
    return none;
}

int Request::number(std::string_view name) const {
    const std::string& v = var(name);
    int n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    return ec == std::errc() && end == v.data() + v.size() ? n : 0;
}

Request makeRequest(Family family, std::initializer_list<std::string> values, int kind) {
    Request r;
    r.family = family;
    r.kind = kind;
    const FamilyRow& f = familyRow(family);
    auto value = values.begin();
    for (std::size_t i = 0; i < f.varCount; ++i) {
        r.form.emplace_back(std::string(f.vars[i]), value != values.end() ? *value++ : std::string());
    }
    return r;
}

Request makePageRequest(Family family, int uid, int first, int page, const PageStrings& s) {
    return makeRequest(family, {std::to_string(uid), std::to_string(first), std::to_string(page), s.DepthInfo,
                                s.CharFrameData, s.CharPosData, s.BgNum, s.PetData, s.EffectData, s.TextData,
                                s.ImageTextData});
}

}  // namespace framelo
