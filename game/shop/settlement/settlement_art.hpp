/*
 * Names the settlement's sprites and gives a few of their sizes as compile-time constants, with no
 * state and nothing to run. The sizes are written by hand and not read from the sprites, so a
 * redrawn picture of another size needs its number changed here too.
 */
#pragma once
// The settlement screen's pictures (scripts/art/settlement_art.py draws them) and the sizes
// the screen lays text over, in art pixels (drawn at scale 4).
namespace fw::game::settlement_art {

// At scale 4 this covers 992 x 496 interface pixels.
inline constexpr const char* kPanel = "spr_settleMent_beverageShop_bg";  // 248 x 124
inline constexpr const char* kClockBack = "spr_settlement_clock_back";
inline constexpr const char* kClock = "spr_settlement_clock";
inline constexpr const char* kClockFront = "spr_settlement_clock_front";
inline constexpr const char* kBoardLeft = "spr_settlement_board_left";
inline constexpr const char* kBoardRight = "spr_settlement_board_right";
inline constexpr const char* kTitle = "spr_settlement_title";
inline constexpr const char* kOrnament = "spr_settlement_ornament";  // 2 looks
inline constexpr const char* kBarBack = "spr_settlement_bar_back";
inline constexpr const char* kBarFill = "spr_settlement_bar_fill";
inline constexpr const char* kBarCover = "spr_settlement_bar_cover";
inline constexpr const char* kScoreSign = "spr_settlement_score_sign";
inline constexpr const char* kHeartBack = "spr_settlement_heart_back";
inline constexpr const char* kScoreLabel = "spr_settlement_score_label";
inline constexpr const char* kArrow = "spr_settlement_arrow";  // 0 not increased, 1 increased
inline constexpr const char* kRevenueFrame = "spr_settlement_revenue_frame";
inline constexpr const char* kMvpBack = "spr_settlement_mvp_bg";  // animated
inline constexpr const char* kMvpSign = "spr_settlement_mvp_sign";
inline constexpr const char* kBanner = "spr_settlement_banner";
// The frame order has to agree with screen_button::frame(), which answers 0 for normal, 1 for
// hovered and 2 for inactive.
inline constexpr const char* kButton = "spr_settlement_button";  // normal, hovered, disabled

// Multiply by 4 for the drawn size: the title is 176 x 40, the banner 272 x 64 and the score label
// 24 wide.
inline constexpr double kTitleW = 44, kTitleH = 10;
inline constexpr double kBannerW = 68, kBannerH = 16;
inline constexpr double kScoreLabelW = 6;

}  // namespace fw::game::settlement_art
