// Registering a Framelo in the online gallery: the content check, the registration request
// that brings the entry's number, then one page-register request per page.

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/AppRoot.hpp"
#include "app/messageclip.hpp"
#include "editor/menuclip2.hpp"
#include "platform/display/TextField.hpp"
#include "screens/menuclip3.hpp"

namespace framelo {

namespace {

bool hasContent(const PageData& page, const ObjectCounts& n) {
    return page.BgNum[BgEntry::bgCategoryNum] != "0" || n.chars != 0 || n.pets != 0 || n.effects != 0 ||
           n.texts != 0 || n.imageTexts != 0;
}

bool validPages(int pages) { return pages >= 1 && pages <= PageModel::kPages; }
bool validSlot(int slot) { return slot >= 1 && slot <= PageModel::kSlots; }

void registerEnd(AppRoot& r) {
    r.registerSending.end();
    r.registerSourceNum = 0;
    r.dataRegisterGNum = 0;
    r.dataRegisterSlotNum = 0;
    r.dataRegisterMaxPageNum = 0;
    r.dataRegisterCheckCountNum = 0;
    r.dataRegisterCountMaxNum = 0;
    r.frameloGalleryRegisterAdverNum = 1;
}

// Page p of a registration's source: 1 the editing pages, 2 a stored slot.
const PageData& registerPage(const AppRoot& r, int source, int slot, int p) {
    return source == 1 ? r.tempFramelo[p] : r.myFrameloData[slot][p];
}

// A new registration: whatever an earlier one left is cleared, the kind chosen is kept. The
// request holds its pages, so that a registration kept past a lost connection can be finished
// after the next start.
void registerStart(AppRoot& r, int source, int slot, int pages) {
    const int ad = r.frameloGalleryRegisterAdverNum == 2 ? 2 : 1;
    registerEnd(r);
    r.frameloGalleryRegisterAdverNum = ad;
    r.registerSourceNum = source;
    r.dataRegisterSlotNum = slot;
    r.dataRegisterMaxPageNum = pages;
    nlohmann::json kept = nlohmann::json::array();
    for (int p = 1; p <= pages; ++p) {
        const PageStrings strings = pageStrings(registerPage(r, source, slot, p));
        nlohmann::json texts = nlohmann::json::array();
        for (const auto field : PageStrings::fields) texts.push_back(strings.*field);
        kept.push_back(std::move(texts));
    }
    r.nvQuilloryFrameloGalleryRegister(r.myUid, r.frameloGalleryRegisterTitle, ad, r.registerSending.start(0),
                                       {{"pages", std::move(kept)}});
}

// Page p of the batch is acknowledgement p - 1; a batch sent again (after a lost page) is a new
// sending, so that only its own acknowledgements count.
template <class PageOf>
void pagesSend(AppRoot& r, int gn, int pages, PageOf pageOf) {
    const int sending = r.registerSending.start(pages);
    r.dataRegisterCountMaxNum = pages;
    r.dataRegisterCheckCountNum = 0;
    for (int p = 1; p <= pages; ++p) {
        writePageStrings(pageOf(p), r.registerStrings[p]);
        r.nvQuilloryFrameloGalleryPageRegister(r.myUid, gn, p, r.registerStrings[p], sending);
    }
}

}  // namespace

// The editing pages count their objects by the counts the editor keeps; a slot's stored pages
// by the presence of each object.
void AppRoot::frameloGalleryRegisterDataCheck(int typ, int no, int maxPage) {
    bool content = false;
    const int pages = std::min(maxPage, static_cast<int>(kPages));
    for (int p = 1; p <= pages && !content; ++p) {
        if (typ == 1) {
            content = editingPageHasContent(p);
        } else if (typ == 2 && validSlot(no)) {
            content = hasContent(myFrameloData[no][p], countObjects(myFrameloData[no][p]));
        }
    }
    if (content) {
        if (messageMC->currentFrame() == messageMC->frameOf("myframeloregister")) messageMC->nextFrame();
        return;
    }
    messageMC->field("txt_text19")->setText("프라멜로을 제작후에 등록해 주세요!");
    for (const char* button : {"btn_yes19", "btn_no19"})
        if (auto b = control(*messageMC, button)) b->setVisible(true);
}

bool AppRoot::editingPageHasContent(int page) const {
    if (page < 1 || page > kPages) return false;
    const ObjectCounts n{tempCharViewNum[page], tempPetViewNum[page], tempEffectViewNum[page], tempTextViewNum[page],
                         tempImageTextViewNum[page]};
    return hasContent(tempFramelo[page], n);
}

bool AppRoot::frameloMakeHasContent() const {
    for (int p = 1; p <= kPages; ++p)
        if (editingPageHasContent(p)) return true;
    return false;
}

void AppRoot::frameloMakeFrameloGalleryDataRegister(int pages) {
    if (!validPages(pages)) return;
    registerStart(*this, 1, 0, pages);
}

void AppRoot::frameloGalleryDataRegister(int slot, int pages) {
    if (!validSlot(slot) || !validPages(pages)) return;
    registerStart(*this, 2, slot, pages);
}

void AppRoot::frameloMakeFrameloGalleryDataPageRegister(int gn, int pages) {
    if (gn <= 0 || !validPages(pages)) return;
    pagesSend(*this, gn, pages, [this](int p) -> const PageData& { return registerPage(*this, 1, 0, p); });
}

void AppRoot::frameloGalleryDataPageRegister(int gn, int slot, int pages) {
    if (gn <= 0 || !validSlot(slot) || !validPages(pages)) return;
    pagesSend(*this, gn, pages, [this, slot](int p) -> const PageData& { return registerPage(*this, 2, slot, p); });
}

// The promoted entry's fee is taken only once every page is stored.
void AppRoot::frameloGalleryRegisterDoneCheckProc() {
    if (!registerSending.running() || dataRegisterCountMaxNum == 0 ||
        dataRegisterCheckCountNum < dataRegisterCountMaxNum)
        return;
    const bool kept = registerAction && registerAction->sequel.is_object() && registerAction->sequel.contains("kept");
    const bool stillKept = registerAction && keptActionDone(registerAction->var(kRequestKeyVar));
    const bool promoted = frameloGalleryRegisterAdverNum == 2 && (!kept || stillKept);
    registerEnd(*this);
    registerAction.reset();
    if (promoted) payMinusProc(5);
    messageMC->gotoAndStop("myframeloregisterend");
}

// Nothing is charged; the hand-off ends as the end's OK ends it.
void AppRoot::frameloGalleryRegisterFailProc() {
    messageFailProc([this] {
        registerEnd(*this);
        frameloGalleryRegisterTitle.clear();
        frameloRegisterHandOffEnd();
    });
}

std::string AppRoot::galleryTitleOf(std::string_view typed) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!typed.empty() && blank(typed.front())) typed.remove_prefix(1);
    while (!typed.empty() && blank(typed.back())) typed.remove_suffix(1);
    return std::string(typed);
}

void AppRoot::frameloRegisterHandOffEnd() {
    if (frameloRegisterTypNum == 1) menuMC2->clip("mc_makemainmenu11")->gotoAndStop(1);
    if (frameloRegisterTypNum == 2) menuMC3->clip("mc_myframelomenu5")->gotoAndStop(1);
    frameloRegisterTypNum = 0;
    frameloRegisterNo = 0;
    frameloRegisterMaxPageNum = 0;
}

}  // namespace framelo
