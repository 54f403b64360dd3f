#pragma once
// A whole root on the headless stage, logged in and standing in the editor, with helpers to
// put page records in place and to read what the stage and the editor's export clip show.

#include <string>

#include "editor/menuclip2.hpp"
#include "page/PageData.hpp"
#include "page/stage/StageClips.hpp"
#include "tests/app/ShellFixture.hpp"
#include "tests/editor/full_page.hpp"

namespace framelo::test {

class EditorTest : public ShellTest {
protected:
    void SetUp() override;

    AppRoot& r() { return *root; }
    menuclip2& ed() { return *root->menuMC2; }
    MakeStageClip& stageClip() { return *ed().mc_makestage(); }
    MakeStageClip& drawPage(int p) { return *root->mc_drawclip()->page(p); }

    // Editing page p becomes the record, with the counts it holds.
    void putPage(int p, const PageData& page);
    // Page p drawn on the stage and into its export-clip page, as a whole-page change does.
    void showPage(int p);
    // Both pictures of a page stage, 480 x 480.
    static fl::Bitmap pictureOf(const MakeStageClip& page);
    // Under the build folder's test output, for a person to look at.
    static std::string outPath(const std::string& name);
    // Leaves through the close button and comes back from the main menu.
    void visitAgain();
    // My comics hands slot `slot` over for editing with `pages` pages, and the editor opens it.
    void openForEditing(int slot, int pages);
};

}  // namespace framelo::test
