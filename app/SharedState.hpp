#pragma once
// The values that more than one screen, popup, tutorial or request family reads, as plain
// public fields of the root. The page copies live with the page model; the catalogue tables
// in Catalogue.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace framelo {

// A family of like fields numbered 1..Last, reached by that number; entry 0 stands unused.
template <typename T, std::size_t Last>
using Numbered = std::array<T, Last + 1>;

struct SharedState {
    // Every field back to the value it has when the app starts.
    void stateDefaultSet() { *this = SharedState{}; }

    // Profile and account: the server's account record, as the account load left it.
    int myUid = 0;
    std::string qlyGameIdInfoString;  // the account key; lives in protected storage
    std::string qlyGameUserName;
    int qlyGameCashNum = 0;  // pay
    int qlyGameExpNum = 0;   // fame
    int qlyGameLevelNum = 1;
    int bestFrameloLikeNum = 0;
    int referralNumber = 0;
    // Entry n - 1 is "1" when set n is owned; 12 full sets and 15 character sets in use.
    std::vector<std::string> fullSetItemInfoArray = std::vector<std::string>(20, "0");
    std::vector<std::string> charSetItemInfoArray = std::vector<std::string>(20, "0");
    std::string currentDBTime;
    std::string qlyGameVersionInfo = "1.0.6";
    std::string qlyDBGameVersion;

    // Progression: grade names by level (entry 0 empty), the fame at which level i + 1
    // begins, and the fame span of each level (entry 0 "0").
    std::vector<std::string> writerGradeNameArray = {
        "", "지망생", "이름만 작가", "신입 작가", "무명 작가",
        "인기 작가", "베스트 작가", "파워 작가", "전설의 작가"};
    std::vector<std::string> gradeExpArray = {"0", "100", "400", "1000", "2000", "3500", "6500", "12500"};
    std::vector<std::string> gradeNeedExpArray = {"0", "100", "300", "600", "1000", "1500", "3000", "6000"};
    int currentLevelMaxNum = 8;
    int dataExpLevelTypNum = 0;  // last fame report: 1 level rose, 2 fame only

    // Start-up popup chain and the day cut from the server time.
    int isRecommender = 0;
    int recommenderUserNum = 0;
    int myFrameloLikeUserNum = 0;
    int initPlusExpNum = 0;
    std::string currentYear;
    std::string currentMonth;
    std::string currentDay;

    // Overlays: kept only by their open and close operations.
    int isMessageNum = 0;
    std::string isMessageFrame;  // id of the popup shown; empty while closed
    int isIntroMcNum = 0;
    int isTutorialModeNum = 0;

    // Screens: 0 none yet, 1 main menu ... 7 gallery.
    int gameMenuNum = 0;
    int isMainMenuInitNum = 0;

    // Hand-offs a screen leaves for a popup, another screen or an export.
    int frameloMakeSaveNo = 0;
    int isMyFrameloEditMoveNum = 0;
    int isMyFrameloEditSlotNum = 0;
    int isMyFrameloEditMaxPageNum = 0;
    int frameloRegisterTypNum = 0;  // 1 editor, 2 my comics
    int frameloRegisterNo = 0;
    int frameloRegisterMaxPageNum = 0;
    std::string frameloGalleryRegisterTitle;
    int frameloGalleryRegisterAdverNum = 1;  // 1 plain, 2 promoted
    int isImageOutputName = 0;
    int isImageOutputPageNum = 0;
    int isMyFrameloOutputSlotNum = 0;
    std::string frameloGalleryImageOutputName;
    int isImageOutModeNum = 0;  // 1 editor, 2 my comics, 3 gallery
    int shopPrevNum = 0;        // 3 my info's fame buy, 4 a shop buy

    // Progress of saves, slot deletes and registrations; each done check returns them to 0.
    int isDbDataSave = 0;
    int dataSaveCheckCountNum = 0;
    int dataSaveCountMaxNum = 0;
    int dataSaveSlotNum = 0;
    int dataSaveMaxPageNum = 0;
    int isFrameloSlotSave = 0;
    int frameloDeleteCheckCount = 0;
    int dataRegisterGNum = 0;
    int dataRegisterCheckCountNum = 0;
    int dataRegisterCountMaxNum = 0;
    int dataRegisterSlotNum = 0;
    int dataRegisterMaxPageNum = 0;

    // Requests: the shared retry count (each request keeps its own arguments for a resend),
    // and the ranking type last asked for.
    int dataConnectCheckNum = 0;
    int dataConnectCheckMaxNum = 3;
    int rankingTypNum = 0;

    // Gallery and ranking lists: row r at index r - 1, replaced whole by each reply.
    int frameloGalleryTypNum = 0;  // 1 own, 2 promoted, 3 and 4 the general list
    std::vector<int> frameloGalleryLoadSn;
    std::vector<std::string> frameloGalleryLoadTitle;
    std::vector<std::string> frameloGalleryLoadName;
    std::vector<int> frameloGalleryLoadLike;
    std::vector<int> frameloGalleryLoadIsLike;
    std::vector<int> frameloGalleryMyDataLoadSn;
    std::vector<std::string> frameloGalleryMyDataLoadTitle;
    std::vector<int> frameloGalleryMyDataLoadAd;
    std::vector<int> frameloGalleryMyDataLoadLike;
    int dataFrameloGalleryMyFrameloNo = 0;
    int dataFrameloGalleryMyFrameloSelectNum = 0;
    Numbered<std::vector<std::string>, 2> rankingUserNickNameArray;  // by ranking type
    Numbered<std::vector<std::string>, 2> rankingUserPointArray;

    // Shop.
    int shopMenuTypNum = 0;                 // 2 full sets, 3 character sets
    Numbered<int, 3> shopMenuSubTypNum{};   // by tab 2 and 3; 0 none
    std::string shopBuyItemName;
    int shopBuyItemPrice = 0;

    // Local record: mirrored by LocalRecord.
    int isQlySoundNum = 1;
    int adverCountNum = 0;
    int bannerClickCountNum = 0;
    std::array<std::string, 5> tutorialInfoArray = {"0", "0", "0", "0", "0"};  // by tutorial - 1
    std::string isDailyNum;  // YYYYMMDD, empty while none is stored
    // Sets granted on the phone (pay taken, coupon used) whose owned-flags save the server has
    // not acknowledged, as flags like the owned ones; sent again after the next account load.
    std::vector<std::string> pendingFullSetItemArray = std::vector<std::string>(20, "0");
    std::vector<std::string> pendingCharSetItemArray = std::vector<std::string>(20, "0");

    // Adverts.
    int isAdverPossibleNum = 0;  // 0 none ready, 1 last load failed, 2 loaded
    int adverMaxCountNum = 7;
    int bannerClickCountMaxNum = 25;
    int isBannerViewNum = 0;
};

}  // namespace framelo
