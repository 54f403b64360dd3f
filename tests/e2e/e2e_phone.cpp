#include "tests/e2e/e2e_phone.hpp"

#include "net/introclip.hpp"
#include "platform/display/TextField.hpp"

namespace framelo::e2e {

void loadArt() { test::loadTestArt(); }

Phone::Phone(const std::filesystem::path& dir, std::string base, std::unique_ptr<fl::http::Transport> transport)
    : TestPhone(dir, dir / "photos", std::move(base), std::move(transport)) {}

Phone::~Phone() {
    if (root) root->removeFromParent();
    root.reset();
}

AppRoot& Phone::start() {
    closeApp(root);
    root = makeRoot();
    return *root;
}

void Phone::typeInto(const std::string& path, const std::string& text) {
    if (auto* f = headless.find(path)->asTextField()) f->setText("");
    headless.tap(path);
    headless.typeText(text);
}

std::string Phone::popupText(const std::string& field) const { return root->introMC->field(field)->text(); }

}  // namespace framelo::e2e
