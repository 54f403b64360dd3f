#pragma once
// The sign-up popup: frame 1 closed, "intro" its welcome page, its form (frame 3) where a new
// writer creates an account, with a writer name or without one, or logs in with the account
// code of an existing one, and "retry", the notice that lets start-up go on when the server
// answered the account check or the account load with something it cannot use.

#include <string>

#include <nlohmann/json.hpp>

#include "app/ScreenBase.hpp"
#include "net/Request.hpp"

namespace framelo {

class introclip : public RootClip {
public:
    static constexpr int kFormFrame = 3;
    static constexpr const char* kRetryLabel = "retry";

    explicit introclip(AppRoot& root);

    // Busy flag: the form's three buttons act only while it is 0.
    int isMove = 0;
    // The creation road that runs: 0 none, 1 with the typed name, 2 without a name.
    int typNum = 0;
    std::string nickText;      // the name being created: the typed one, or "NoName"
    std::string referrerText;  // the referral number as typed

    bool onForm() const { return currentFrame() == kFormFrame && totalFrames() >= kFormFrame; }
    bool onRetryNotice() const { return currentFrameLabel() == kRetryLabel; }

    // The key check did not find the typed account: say so under the code field, and let the
    // writer try again.
    void memberNotFoundShow();
    // A request of the form was answered with nothing it can act on: a line under the field
    // it concerns, and the buttons act again.
    enum class Line { Name, Code };
    void requestFailedShow(Line line);
    // Opens the popup on the notice whose button checks the account again.
    void retryNoticeOpen();

    // ---- the popup's two request families ----
    void nvQuilloryIDCheck(const std::string& name);
    void nvQuilloryIDCheckCompleteHandler(const Request& request, const nlohmann::json& reply);
    void nvQuilloryIDMake(const std::string& name, const std::string& referrer);
    void nvQuilloryIDMakeCompleteHandler(const Request& request, const nlohmann::json& reply);

    // ---- input ----
    void btnNextProc();
    void btnCreateProc();
    void btnCreate2Proc();
    void btnCodeProc();
    void btnRetryProc();
    void txtCreatenameClick();
    void txtReferrerClick();
    void txtUniquecodeClick();

private:
    Request unanswered_;  // the last account creation that ended without a reply to read
    // Whether that creation was of this name and referrer.
    bool unansweredMake(const std::string& name, const std::string& referrer) const;

    bool formPress();
    std::string typedOrAsk(const char* field, const char* line, const char* ask);
    void introSet();
    void formSet();
    void retrySet();
    // Focus, soft keyboard and caret to an input field; the guide line under it emptied.
    void fieldFocus(const char* field, const char* line, bool empty);
};

}  // namespace framelo
