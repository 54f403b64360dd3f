/*
 * Runs the app's root on a test phone and works its sign-up popup the way a writer would. Starting
 * again replaces the root, while the folder given at construction stays the same.
 */
#include "tests/e2e/e2e_phone.hpp"

#include "net/introclip.hpp"
#include "platform/display/TextField.hpp"
#include "platform/http/CurlTransport.hpp"

namespace framelo::e2e {

void loadArt() { test::loadTestArt(); }

Phone::Phone(const std::filesystem::path& dir, std::string base, std::unique_ptr<fl::http::Transport> transport)
    : TestPhone(dir, dir / "photos", std::move(base), std::move(transport)) {}

Phone::~Phone() {
    // The base class outlives this body, so the root can still leave its parent before it is
    // released.
    if (root) root->removeFromParent();
    root.reset();
}

AppRoot& Phone::start() {
    // Null on the first start. Later the old root is closed and replaced, so a reference from an
    // earlier start must not be used again.
    closeApp(root);
    root = makeRoot();
    return *root;
}

void Phone::typeInto(const std::string& path, const std::string& text) {
    // Emptied first, so that the typed text replaces the old content instead of joining it.
    if (auto* f = headless.find(path)->asTextField()) f->setText("");
    headless.tap(path);
    headless.typeText(text);
}

std::string Phone::popupText(const std::string& field) const { return root->introMC->field(field)->text(); }

std::unique_ptr<Phone> signedUpOverHttp(const std::filesystem::path& dir, int port, const std::string& name) {
    auto phone = std::make_unique<Phone>(
        dir, "http://127.0.0.1:" + std::to_string(port),
        std::make_unique<fl::http::CurlTransport>(std::chrono::seconds(5), std::chrono::seconds(10)));
    AppRoot& root = phone->start();
    // The popup has to be up before its controls are tapped.
    if (!phone->runUntil([&] { return root.isIntroMcNum == 1; })) return nullptr;
    phone->tap("introMC.btn_next");
    phone->typeInto("introMC.txt_createname", name);
    phone->tap("introMC.btn_create");
    if (!phone->runToMainMenu()) return nullptr;
    return phone;
}

}  // namespace framelo::e2e
