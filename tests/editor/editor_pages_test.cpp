// The editor's pages: the text commit on each of its five paths, page add, reset and
// deletion with the emptiness of the pages past the last, the page switch, and opening a
// saved Framelo.

#include "tests/editor/editor_fixture.hpp"

#include "app/messageclip.hpp"
#include "platform/display/TextField.hpp"
#include "platform/photos/PhotoLibrary.hpp"

namespace framelo::test {
namespace {

using EditorPages = EditorTest;

// The page with one speech text present, so that typing goes into its stage field.
PageData pageWithText() {
    // The text itself is not set, so the entry keeps the default placeholder, which the deletion
    // test relies on to tell untouched pages from typed ones.
    PageData page;
    auto t = page.text(1);
    t[TextEntry::x] = "200";
    t[TextEntry::y] = "200";
    t[TextEntry::scaleX] = t[TextEntry::scaleY] = "1";
    t[TextEntry::textTypNum] = "1";
    page.DepthInfo = {"text1"};
    return page;
}

// Pages past the Framelo's last are empty in the record and the export clip alike.
void expectEmptyAfter(EditorTest& t, AppRoot& r, menuclip2& ed) {
    (void)t;
    // Starts one past the last page, so with 4 pages it checks 5 to 10, and with ten pages it
    // checks nothing. The record and the export clip are compared separately because clearing one
    // does not clear the other; p0, c0 and b0 are the labels of a clip that shows no object.
    for (int p = ed.frameloPageNum + 1; p <= PageModel::kPages; ++p) {
        EXPECT_EQ(r.tempFramelo[p], PageData()) << "page " << p;
        EXPECT_EQ(r.tempPetViewNum[p] + r.tempCharViewNum[p] + r.tempImageTextViewNum[p], 0) << "page " << p;
        const MakeStageClip& d = *r.mc_drawclip()->page(p);
        EXPECT_EQ(d.pet(1)->currentLabel(), "p0") << "page " << p;
        EXPECT_EQ(d.character(1)->currentLabel(), "c0") << "page " << p;
        EXPECT_EQ(d.bg()->currentLabel(), "b0") << "page " << p;
        EXPECT_EQ(d.textInput(1)->text(), "") << "page " << p;
    }
}

TEST_F(EditorPages, TypedSpeechTextReachesTheRecordAndTheExportClipOnEveryCommitPath) {
    const std::string typed = "안녕, 친구야!";
    struct Case {
        const char* path;
        std::function<void()> commit;
        int page;  // the page the text belongs to
    };
    // The page switch is the one case that starts on page 2: it leaves for page 1, and the text
    // must land on the page being left, not on the one arriving. The other four start on page 1,
    // the single page after the reset.
    const Case cases[] = {
        {"page add", [&] { ed().frameloPageAddProc(2); }, 1},
        {"page switch", [&] { ed().frameloPageViewProc(1); }, 2},
        {"save", [&] { ed().frameloMakeSaveProc(1); }, 1},
        {"image output", [&] { ed().frameloMakeImageOutput(); }, 1},
        {"registration", [&] { ed().mcMakemainmenuFrameloRegister(); }, 1},
    };
    // Access to the photos is granted beforehand, so that the image output case does not depend on
    // a permission question.
    photos->setStatus(fl::photos::Authorization::Authorized);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Back to one empty page, so that text stored by the case before cannot make this one
        // pass.
        ed().frameloPageResetProc(3);
        putPage(1, pageWithText());
        // Page 2 has to exist before its record is put in place, since adding a blank page would
        // otherwise overwrite what putPage wrote.
        if (c.page == 2) {
            ed().frameloPageAddProc(2);
            putPage(2, pageWithText());
        }
        showPage(c.page);
        ed().currentFrameloPageNum = c.page;
        // Changes the stage field alone. The record and the export clip still hold the old text
        // until the commit path runs, which is what the checks below depend on.
        stageClip().textInput(1)->setText(typed);
        c.commit();
        EXPECT_EQ(r().tempFramelo[c.page].text(1)[TextEntry::text], typed);
        EXPECT_EQ(drawPage(c.page).textInput(1)->text(), typed);
        EXPECT_EQ(r().tempFramelo[c.page].text(2)[TextEntry::text], kTextPlaceholder) << "an empty field commits nothing";
        // Closes whatever popup the path opened, such as the one that asks to save, before the
        // next case starts.
        r().messageMCClose();
        pump(3);
    }
}

TEST_F(EditorPages, EachCommitPathHasItsOwnTest) {
    // What a stage field holds, and whether each path stores it: add, switch, save and
    // registration, image output.
    struct Case {
        std::string typed;
        bool add, change, save, output;
    };
    const Case cases[] = {
        {"   ", false, true, false, true},  // blanks: a switch and an export store them
        {std::string(kTextPlaceholder), false, false, false, true},
        {"", false, false, false, false},  // deleted: the page keeps its text
        {"하하, 호호", true, true, true, true},
    };
    photos->setStatus(fl::photos::Authorization::Authorized);
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.typed + "\"");
        const menuclip2::CommitPath paths[] = {menuclip2::CommitPath::pageAdd, menuclip2::CommitPath::pageSwitch,
                                              menuclip2::CommitPath::save, menuclip2::CommitPath::registration,
                                              menuclip2::CommitPath::imageOutput};
        // Same order as the paths above, with the save column used twice because registration
        // follows the same rule. The row of blanks thus becomes false, true, false, false, true.
        const bool expected[] = {c.add, c.change, c.save, c.save, c.output};
        // The commit is called directly, without the page add, switch or popup around it, so page
        // 1 stays the shown page through all five rounds. It is rebuilt each time, as a stored
        // text would otherwise leak into the next path.
        for (int i = 0; i < 5; ++i) {
            PageData page = pageWithText();
            // An earlier text that is neither the placeholder nor one of the typed cases, so a
            // refused commit can be told from a stored one.
            page.text(1)[TextEntry::text] = "전에 쓴 글";
            putPage(1, page);
            showPage(1);
            stageClip().textInput(1)->setText(c.typed);
            ed().frameloTextCommit(paths[i]);
            EXPECT_EQ(r().tempFramelo[1].text(1)[TextEntry::text], expected[i] ? c.typed : "전에 쓴 글") << "path " << i;
        }
    }
}

TEST_F(EditorPages, PageAddCopiesTheShownPageOrAddsABlankOneAlwaysAsTheLast) {
    ed().frameloPageResetProc(3);
    // Argument 2 adds a blank page and 1 copies the shown one. Four blanks after the reset make
    // five pages, with page 5 shown.
    for (int p = 1; p <= 4; ++p) ed().frameloPageAddProc(2);
    ASSERT_EQ(ed().frameloPageNum, 5);
    // Put in place while page 5 is shown; the switch on the next line then draws it from the
    // record, so no showPage is needed.
    putPage(2, fullPage());
    ed().frameloPageViewProc(2);
    ASSERT_EQ(ed().currentFrameloPageNum, 2);
    stageClip().textInput(1)->setText("새로 쓴 말");
    // The copy of page 2 becomes page 6, not page 3. The text typed above is still on the stage
    // alone, so the commit has to come before the copy or both records would miss it.
    ed().frameloPageAddProc(1);
    EXPECT_EQ(ed().frameloPageNum, 6);
    EXPECT_EQ(ed().currentFrameloPageNum, 6);
    EXPECT_EQ(r().tempFramelo[2].text(1)[TextEntry::text], "새로 쓴 말") << "committed before the copy";
    EXPECT_EQ(r().tempFramelo[6], r().tempFramelo[2]);
    EXPECT_EQ(r().tempPetViewNum[6], 3);
    EXPECT_EQ(stageClip().textInput(1)->text(), "새로 쓴 말");
    EXPECT_EQ(drawPage(6).pet(3)->currentLabel(), "p301");
    EXPECT_EQ(ed().petNum, 3);
    EXPECT_EQ(ed().selectImageTextNum, 15);
    EXPECT_EQ(ed().selectCharNum, 2);
    // Frame 3 marks the shown page in the strip and frame 2 a page that exists but is not shown;
    // frame 1, checked in the opening test, is a place past the last page.
    EXPECT_EQ(ed().pageStrip()->clip("mc_pagearea6")->currentFrame(), 3);
    EXPECT_EQ(ed().pageStrip()->clip("mc_pagearea2")->currentFrame(), 2);

    // Blank, up to the limit; the tenth closes the way to an eleventh.
    while (ed().frameloPageNum < 10) ed().frameloPageAddProc(2);
    EXPECT_EQ(r().tempFramelo[10], PageData());
    // An object that is not on the page is parked at kParkY, so the position shows that the blank
    // page took the pet off the stage.
    EXPECT_EQ(stageClip().pet(1)->y(), MakeStageClip::kParkY);
    EXPECT_EQ(stageClip().textInput(1)->text(), "");
    EXPECT_EQ(ed().petNum + ed().selectCharNum + ed().selectImageTextNum, 0);
    // A copy asked for at ten pages must leave the count alone and keep the add panel at its
    // hidden position.
    ed().frameloPageAddProc(1);
    EXPECT_EQ(ed().frameloPageNum, 10);
    EXPECT_EQ(ed().pageAddPanel()->x(), menuclip2::kPageAddHiddenX);
}

TEST_F(EditorPages, ResetAndDeletionKeepThePagesPastTheLastEmpty) {
    ed().frameloPageResetProc(3);
    for (int p = 1; p <= 4; ++p) ed().frameloPageAddProc(2);
    // putPage does not touch the export clip, so frameloPageAddSet draws each page there too.
    // Without it the clips would be blank from the start and the later checks for p0 would prove
    // nothing.
    for (int p = 1; p <= 5; ++p) {
        putPage(p, fullPage());
        ed().frameloPageAddSet(p);
    }
    // Reset the shown page 3 of 5: page 3 only.
    ed().frameloPageViewProc(3);
    // Argument 1 empties the shown page, 2 deletes the last page and 3 deletes them all. Emptying
    // keeps the count at five and page 3 shown.
    ed().frameloPageResetProc(1);
    EXPECT_EQ(ed().frameloPageNum, 5);
    EXPECT_EQ(ed().currentFrameloPageNum, 3);
    EXPECT_EQ(r().tempFramelo[3], PageData());
    EXPECT_EQ(drawPage(3).pet(1)->currentLabel(), "p0");
    EXPECT_EQ(r().tempFramelo[2], fullPage());
    // Delete the last while page 2 is shown: page 5 goes, page 4 shows, page 2 stays.
    ed().frameloPageViewProc(2);
    // The view moves to the new last page even though the shown page 2 survives, so the stage has
    // to be redrawn from page 4 while the record of page 2 stays as it was.
    ed().frameloPageResetProc(2);
    EXPECT_EQ(ed().frameloPageNum, 4);
    EXPECT_EQ(ed().currentFrameloPageNum, 4);
    EXPECT_EQ(r().tempFramelo[2], fullPage());
    EXPECT_EQ(r().tempPetViewNum[2], 3);
    EXPECT_EQ(stageClip().pet(1)->currentLabel(), "p101");
    expectEmptyAfter(*this, r(), ed());
    // Delete all: one empty page, shown.
    ed().frameloPageResetProc(3);
    EXPECT_EQ(ed().frameloPageNum, 1);
    EXPECT_EQ(ed().currentFrameloPageNum, 1);
    EXPECT_EQ(r().tempFramelo[1], PageData());
    EXPECT_EQ(ed().petNum + ed().selectCharNum + ed().selectTextNum, 0);
    expectEmptyAfter(*this, r(), ed());
    EXPECT_EQ(drawPage(1).pet(1)->currentLabel(), "p0");
    // With one page, deleting the last empties it.
    putPage(1, fullPage());
    ed().frameloPageResetProc(2);
    EXPECT_EQ(ed().frameloPageNum, 1);
    EXPECT_EQ(r().tempFramelo[1], PageData());
}

TEST_F(EditorPages, DeletingTheLastPageKeepsTheWordsTypedOnAShownPageThatStays) {
    const std::string typed = "마지막 장은 지워요";
    struct Case {
        const char* what;
        int shown;
        bool kept;  // the shown page survives and stores its typing
    };
    const Case cases[] = {
        {"page 2 of 3, the new last page", 2, true},
        {"page 1 of 3, before the new last page", 1, true},
        {"page 3 of 3, the page deleted", 3, false},
    };
    // Goes through taps and typed keys rather than direct calls, so the words are still in the
    // focused stage field when the popup's yes button starts the deletion.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ed().frameloPageResetProc(3);
        putPage(1, pageWithText());
        showPage(1);
        // Each copy becomes the shown page, so the second round copies page 2. All three pages
        // start with the placeholder text.
        for (int n = 2; n <= 3; ++n) {
            headless.tap("menuMC2.mc_makemainmenu7");
            headless.tap("mc_framelopageaddbtnclip.mc_pageadd1");  // a copy of the shown page
        }
        ASSERT_EQ(ed().frameloPageNum, 3);
        // Page 3 is already shown after the two copies, so that case needs no switch.
        if (c.shown != 3) headless.tap("mc_pageviewclip.btn_blank" + std::to_string(c.shown));
        ASSERT_EQ(ed().currentFrameloPageNum, c.shown);
        headless.tap(std::string("mc_makestage.mc_text1"));
        headless.typeText(typed);
        headless.tap("menuMC2.mc_makemainmenu8");
        headless.tap("mc_framelopageresetbtnclip.mc_pagereset2");
        // Lets the popup's entry effect run to its last frame before its button is tapped.
        pump(PopupEntryEffectClip::kLastFrame);
        headless.tap("messageMC.btn_yes1_1");
        pump();
        ASSERT_EQ(ed().frameloPageNum, 2);
        ASSERT_EQ(ed().currentFrameloPageNum, 2);
        for (int p = 1; p <= 2; ++p) {
            // With page 1 shown, page 1 must hold the typed words and page 2 the placeholder,
            // although the view ends on page 2. With page 3 shown, the words go with the deleted
            // page and both remaining pages keep the placeholder.
            const std::string stored = c.kept && p == c.shown ? typed : std::string(kTextPlaceholder);
            EXPECT_EQ(r().tempFramelo[p].text(1)[TextEntry::text], stored) << "page " << p;
            EXPECT_EQ(drawPage(p).textInput(1)->text(), stored) << "page " << p;
        }
        EXPECT_EQ(stageClip().textInput(1)->text(), r().tempFramelo[2].text(1)[TextEntry::text]);
        expectEmptyAfter(*this, r(), ed());
    }
}

TEST_F(EditorPages, EveryKindsTopAndSelectionFollowTheShownPage) {
    ed().frameloPageResetProc(3);
    ed().frameloPageAddProc(2);
    putPage(1, fullPage());
    // One character and one pet, and nothing of the other kinds, so each number below has to drop
    // from its value on the full page.
    PageData few;
    few.charLook(1)[CharLook::bodyNum] = "3";
    few.pet(1)[PetEffectEntry::frameCode] = "101";
    putPage(2, few);
    // Adding page 2 left it shown, so the number is set back by hand and page 1 drawn to match
    // before the switch under test.
    ed().currentFrameloPageNum = 1;
    showPage(1);
    ed().mcMakemainmenuProc(4);  // the pet palette open; the others follow the page too
    ed().frameloPageViewProc(2);
    EXPECT_EQ(ed().petNum, 1);
    EXPECT_EQ(ed().selectPetNum, 1);
    EXPECT_EQ(ed().effectNum, 0);
    EXPECT_EQ(ed().selectEffectNum, 0);
    EXPECT_EQ(ed().imageTextNum, 0);
    EXPECT_EQ(ed().textNum, 0);
    EXPECT_EQ(ed().selectCharNum, 1) << "character 2 is not on page 2";
    ed().frameloPageViewProc(1);
    EXPECT_EQ(ed().effectNum, 4);
    EXPECT_EQ(ed().imageTextNum, 15);
    // Coming back selects character 2 again: the selection follows the highest one present on the
    // page instead of staying at the 1 that page 2 left.
    EXPECT_EQ(ed().selectCharNum, 2);
}

TEST_F(EditorPages, PageSwitchIgnoresTheShownPageAndPlacesWithoutAPage) {
    ed().frameloPageResetProc(3);
    ed().frameloPageAddProc(2);
    // Drops the sounds of the reset and the add, so the list below holds those of the two switches
    // alone.
    sound.clear();
    const PageData before = r().tempFramelo[2];
    ed().frameloPageViewProc(2);  // shown already
    ed().frameloPageViewProc(7);  // no such page
    EXPECT_EQ(ed().currentFrameloPageNum, 2);
    // Both refused switches still play sound 2, hence two entries.
    EXPECT_EQ(sound.played(), (std::vector<int>{2, 2}));
}

TEST_F(EditorPages, OpeningASavedFrameloReplacesTheTenPagesAndShowsItsLast) {
    ed().frameloPageResetProc(3);
    for (int p = 1; p <= 5; ++p) ed().frameloPageAddProc(2);
    // Six full pages stand in the editor before a Framelo of four is opened, so pages 5 and 6 hold
    // something that the opening has to clear.
    for (int p = 1; p <= 6; ++p) {
        putPage(p, fullPage());
        ed().frameloPageAddSet(p);
    }
    PageData saved = fullPage();
    // A depth list of one entry tells the saved pages from the full pages they replace.
    saved.DepthInfo = {"char1"};
    for (int p = 1; p <= 4; ++p) r().myFrameloData[2][p] = saved;
    // Gives the last saved page a pet of its own: label p201 proves that page 4 is on the stage,
    // where pages 1 to 3 would show p101.
    r().myFrameloData[2][4].pet(1)[PetEffectEntry::frameCode] = "201";
    // Slots count from 1 in myFrameloData but from 0 in this array, so slot 2 is index 1.
    r().myFrameloDataSlot[1] = "4";
    openForEditing(2, 4);
    EXPECT_EQ(ed().frameloPageNum, 4);
    EXPECT_EQ(ed().currentFrameloPageNum, 4);
    EXPECT_EQ(r().tempFramelo[1].DepthInfo, (std::vector<std::string>{"char1"}));
    EXPECT_EQ(stageClip().pet(1)->currentLabel(), "p201");
    EXPECT_EQ(drawPage(4).pet(1)->currentLabel(), "p201");
    EXPECT_EQ(drawPage(1).pet(1)->currentLabel(), "p101");
    EXPECT_EQ(ed().petNum, 3);
    EXPECT_EQ(ed().pageStrip()->clip("mc_pagearea4")->currentFrame(), 3);
    EXPECT_EQ(ed().pageStrip()->clip("mc_pagearea5")->currentFrame(), 1);
    expectEmptyAfter(*this, r(), ed());
    EXPECT_EQ(r().isMyFrameloEditMoveNum, 1);
    // Left with the close button, the next entry loads nothing.
    stageClip().pet(1)->setX(33);
    // The pet was moved on the stage alone. If this entry loaded the slot again, the redraw would
    // put the pet back to its stored place and 33 would be lost.
    visitAgain();
    EXPECT_EQ(r().isMyFrameloEditMoveNum, 0);
    EXPECT_EQ(stageClip().pet(1)->x(), 33);
}

TEST_F(EditorPages, AHandedOverPageCountOutsideOneToTenOpensWhatCanBeRead) {
    // The count is held within 1 to 10: 0 and -3 open one page, 14 opens ten. The last page opened
    // is also the one shown.
    for (auto [count, opened] : {std::pair{0, 1}, {14, 10}, {-3, 1}}) {
        SCOPED_TRACE(count);
        openForEditing(1, count);
        EXPECT_EQ(ed().frameloPageNum, opened);
        EXPECT_EQ(ed().currentFrameloPageNum, opened);
    }
}

TEST_F(EditorPages, LockedSlotDoesNothingButTheSoundOpenSlotAsksToSave) {
    // At level 5 slot 3 is open and slot 4 locked. The level is set before the editor is entered
    // again, so that it opens under the new level.
    r().qlyGameLevelNum = 5;
    visitAgain();
    headless.tap("menuMC2.mc_makemainmenu9");
    sound.clear();
    ed().mcFrameloSavebtnclipProc(4);
    EXPECT_EQ(sound.played(), (std::vector<int>{2}));
    EXPECT_TRUE(ed().panelOpen(9));
    EXPECT_EQ(r().isMessageNum, 0);
    ed().mcFrameloSavebtnclipProc(3);
    // The chosen slot is remembered before the popup asks, since the answer comes later, when the
    // panel is already closed.
    EXPECT_EQ(r().frameloMakeSaveNo, 3);
    EXPECT_EQ(r().isMessageFrame, "framelomakesave");
    EXPECT_FALSE(ed().panelOpen(9));
    EXPECT_EQ(ed().mainTab(9)->currentFrame(), 2) << "lit while its popup is up";
}

}  // namespace
}  // namespace framelo::test
