#include "net/introclip.hpp"

#include "app/AppRoot.hpp"
#include "app/messageclip.hpp"
#include "net/Reply.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"

namespace framelo {

namespace {
constexpr const char* kNameMissing = "작가명을 입력 해 주세요!";
constexpr const char* kNameTaken = "동일한 작가명이 있습니다! 다른 작가명을 만들어 주세요!";
constexpr const char* kNameRetry = "작가명을 확인하고 다시 시도해 주세요!";
constexpr const char* kReferrerUnknown = "추천인 번호가 일치하는 유저가 없습니다!";
constexpr const char* kCodeMissing = "기존 계정이 있다면 코드작성 후 불러오세요!";
constexpr const char* kCodeUnknown = "존재하지 않는 계정정보입니다!";
constexpr const char* kCodeRetry = "잠시 후 다시 시도해 주세요!";
constexpr const char* kNoName = "NoName";
}  // namespace

// Each script stops the playhead first, so the popup rests on its frame until a button or a call
// moves it.
introclip::introclip(AppRoot& root) : RootClip(root, "introclip") {
    addFrameScript(1, [this] { stop(); });
    addFrameScript("intro", [this] { introSet(); });
    addFrameScript(kFormFrame, [this] { formSet(); });
    addFrameScript(kRetryLabel, [this] { retrySet(); });
}

void introclip::introSet() {
    stop();
    object("btn_next")->on(fl::EventType::Press, fl::Handler(this, &introclip::btnNextProc));
}

// Entering the form drops what an earlier visit left: a successful creation does not release the
// busy flag itself, and a flag still at 1 would block the buttons.
void introclip::formSet() {
    stop();
    isMove = 0;
    typNum = 0;
    nickText.clear();
    referrerText.clear();
    field("txt_createname")->on(fl::EventType::Click, fl::Handler(this, &introclip::txtCreatenameClick));
    field("txt_referrer")->on(fl::EventType::Click, fl::Handler(this, &introclip::txtReferrerClick));
    field("txt_uniquecode")->on(fl::EventType::Click, fl::Handler(this, &introclip::txtUniquecodeClick));
    object("btn_create")->on(fl::EventType::Press, fl::Handler(this, &introclip::btnCreateProc));
    object("btn_create2")->on(fl::EventType::Press, fl::Handler(this, &introclip::btnCreate2Proc));
    object("btn_code")->on(fl::EventType::Press, fl::Handler(this, &introclip::btnCodeProc));
}

void introclip::retrySet() {
    stop();
    object("btn_retry")->on(fl::EventType::Press, fl::Handler(this, &introclip::btnRetryProc));
}

// ---------------------------------------------------------------- buttons

void introclip::btnNextProc() {
    root.focus0();
    root.gameEffectSound(4);
    object("btn_next")->setVisible(false);
    nextFrame();
}

// The first steps of a form button; false while a request of the form runs, when a press
// does nothing at all.
bool introclip::formPress() {
    root.focus0();
    if (isMove != 0) return false;
    // Claimed before any field is read, so a second press cannot send twice; typedOrAsk gives it
    // back for an empty field, otherwise the answer's handling must.
    isMove = 1;
    root.gameEffectSound(4);
    return true;
}

// The text typed into a field, or "" after asking for it on the field's line.
std::string introclip::typedOrAsk(const char* name, const char* line, const char* ask) {
    std::string text = field(name)->text();
    if (text.empty()) {
        // The callers return on the empty text without sending, so no answer would come to release
        // the flag.
        isMove = 0;
        field(line)->setText(ask);
    }
    return text;
}

void introclip::btnCreateProc() {
    if (!formPress()) return;
    const std::string name = typedOrAsk("txt_createname", "txt_msg", kNameMissing);
    if (name.empty()) return;
    typNum = 1;
    nickText = name;
    referrerText = field("txt_referrer")->text();
    // A creation of this name that got no answer may have taken the name for this writer: the
    // check would call it taken, so the creation goes again with its key.
    if (unansweredMake(nickText, referrerText))
        nvQuilloryIDMake(nickText, referrerText);
    else
        nvQuilloryIDCheck(nickText);
}

// Goes straight to the creation: the fixed name needs no typed text and skips the name check, so
// only the referral is read.
void introclip::btnCreate2Proc() {
    if (!formPress()) return;
    typNum = 2;
    nickText = kNoName;
    referrerText = field("txt_referrer")->text();
    nvQuilloryIDMake(kNoName, referrerText);
}

void introclip::btnCodeProc() {
    if (!formPress()) return;
    const std::string code = typedOrAsk("txt_uniquecode", "txt_codeguide", kCodeMissing);
    // The flag stays 1 while the key check runs; memberNotFoundShow or requestFailedShow with
    // Line::Code makes the buttons act again.
    if (!code.empty()) root.nvQuilloryMyKeyCheck(code);
}

// The notice closes before the check goes out, so that the check's answer meets start-up as
// it was: a known key loads the account without starting the local record anew.
void introclip::btnRetryProc() {
    root.focus0();
    root.gameEffectSound(4);
    root.introMCClose();
    root.loadDataCheck();
}

// ---------------------------------------------------------------- input fields

void introclip::fieldFocus(const char* name, const char* line, bool empty) {
    auto f = field(name);
    if (empty) f->setText("");
    if (auto* stage = f->stage()) stage->setFocus(f);
    // A field that keeps its text gets the caret behind the last character, so five characters
    // give the empty selection 5 to 5 and typing goes on at the end.
    const int caret = empty ? 0 : f->length();
    f->setSelection(caret, caret);
    field(line)->setText("");
}

void introclip::txtCreatenameClick() { fieldFocus("txt_createname", "txt_msg", false); }
void introclip::txtReferrerClick() { fieldFocus("txt_referrer", "txt_msg2", false); }
void introclip::txtUniquecodeClick() { fieldFocus("txt_uniquecode", "txt_codeguide", true); }

// ---------------------------------------------------------------- messages

void introclip::memberNotFoundShow() {
    field("txt_codeguide")->setText(kCodeUnknown);
    isMove = 0;
}

// The answer may arrive when the popup has left the form, so the line is written only on the form
// frame, while the flag is released in either case.
void introclip::requestFailedShow(Line line) {
    if (onForm()) {
        if (line == Line::Name)
            field("txt_msg")->setText(kNameRetry);
        else
            field("txt_codeguide")->setText(kCodeRetry);
    }
    isMove = 0;
}

void introclip::retryNoticeOpen() {
    // Once start-up is done, a late unusable answer must not cover the running app with the
    // notice.
    if (root.startupDone()) return;
    root.introMCOpen();
    gotoAndStop(kRetryLabel);
    // A message popup (the connection error) stays above the notice.
    if (root.isMessageNum == 1) root.mc_messageloadclip()->addChild(root.messageMC);
}

// ---------------------------------------------------------------- requests

void introclip::nvQuilloryIDCheck(const std::string& name) {
    // The callbacks capture this, so the clip has to outlive the exchange.
    root.requestSend(
        makeRequest(Family::IDCheck, {name}),
        [this](const Request& r, const nlohmann::json& reply) { nvQuilloryIDCheckCompleteHandler(r, reply); }, {},
        [this](const Request&) { requestFailedShow(Line::Name); });
}

void introclip::nvQuilloryIDCheckCompleteHandler(const Request& request, const nlohmann::json& reply) {
    const std::string result = reply::result(reply);
    if (result == "ok") {
        // The name is taken from the request, so the one created is the one that was checked. The
        // flag stays 1 across both requests.
        nvQuilloryIDMake(request.var("un"), referrerText);
    } else if (result == "Exist") {
        isMove = 0;
        field("txt_msg")->setText(kNameTaken);
    } else {
        requestFailedShow(Line::Name);
    }
}

// A creation that got no answer may have made the account: the writer's next try with the same
// name and referrer goes with its key, and the server answers with that account.
void introclip::nvQuilloryIDMake(const std::string& name, const std::string& referrer) {
    Request request = makeRequest(Family::IDMake, {name, referrer});
    if (unansweredMake(name, referrer)) request.form = unanswered_.form;
    root.requestSend(
        std::move(request),
        [this](const Request& r, const nlohmann::json& reply) { nvQuilloryIDMakeCompleteHandler(r, reply); }, {},
        [this](const Request& r) {
            unanswered_ = r;
            requestFailedShow(Line::Name);
        });
}

bool introclip::unansweredMake(const std::string& name, const std::string& referrer) const {
    return unanswered_.family == Family::IDMake && unanswered_.var("un") == name && unanswered_.var("fc") == referrer;
}

void introclip::nvQuilloryIDMakeCompleteHandler(const Request&, const nlohmann::json& reply) {
    unanswered_ = Request();
    const std::string result = reply::result(reply);
    const std::string message = reply::message(reply);
    const bool answered = result == "ok" || result == "error";
    if (result == "ok" && message == "success") {
        const std::string key = reply::text(reply, "mykey");
        if (key.empty()) {
            // An account that came without its key cannot be used.
            requestFailedShow(Line::Name);
            return;
        }
        if (!reply::text(reply, "f_name").empty()) root.isRecommender = 1;
        root.nvQuilloryInitSaveData();
        root.saveisQlyGameIdInfo(key);
        root.nvQuilloryMyKeyCheck(root.qlyGameIdInfoString);
        // Closed before the check's answer, so that it does not start the record anew again.
        root.introMCClose();
    } else if (answered && message == "NotFound_Recom") {
        isMove = 0;
        field("txt_msg2")->setText(kReferrerUnknown);
    } else if (answered && message == "Exist_Uname") {
        isMove = 0;
        field("txt_msg")->setText(kNameTaken);
    } else {
        requestFailedShow(Line::Name);
    }
}

}  // namespace framelo
