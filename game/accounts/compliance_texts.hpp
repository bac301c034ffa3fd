/*
 * Holds the wording shown by the compliance windows as string constants. Those given here are
 * inline constexpr, so including files share one definition; the two bodies declared extern need a
 * definition in one source file. Line breaks inside a message are written as \n within the text
 * itself.
 */
#pragma once
// The fixed Chinese texts of the compliance windows (they read the same in every language).
#include <string_view>

namespace fw::game::compliance_text {

// Log-in and registration.
inline constexpr std::string_view kLogInTitle = "登  录";
inline constexpr std::string_view kSignInTitle = "注册账号";
// The two spaces are part of the text and give this label the same length as kPasswordLabel.
inline constexpr std::string_view kAccountLabel = "账  号";
inline constexpr std::string_view kPasswordLabel = "密  码";
inline constexpr std::string_view kConfirm = "确认";
inline constexpr std::string_view kToSignIn = "注册";
inline constexpr std::string_view kToLogIn = "登录";
inline constexpr std::string_view kEndGame = "结束游戏";
inline constexpr std::string_view kLogInFailed = "登录失败";
// Mentions account and password together, so the player is not told which of them was wrong.
inline constexpr std::string_view kCheckAgain = "请重新检查账号和密码。";
inline constexpr std::string_view kSignInFailed = "注册失败";
inline constexpr std::string_view kNameTaken = "账号重复。";
inline constexpr std::string_view kSignedIn = "注册成功";
inline constexpr std::string_view kSuccess = "成功。";
inline constexpr std::string_view kNotSaved = "账号信息无法保存。";

// The band messages, by the account's band -1 .. 3 (3 is a heading and a line).
inline constexpr std::string_view kBandUnverified = "未验证。";
// The hours 20:00 to 21:00 appear in kBand0, kBand1, kBand2 and kDisconnectedMessage, so a change
// to them touches all four.
inline constexpr std::string_view kBand0 =
    "您的账号已处于防沉迷模式（0-8岁）\n1.不可充值。\n2.仅能在周五、周六和法定假日20：00至21：00登陆游戏。";
// The compiler joins adjacent literals with nothing between them, so the \n closing each piece is
// what starts a new line. The limits here are 50 yuan a payment and 200 a month, against 100 and
// 400 in kBand2.
inline constexpr std::string_view kBand1 =
    "您的账号已处于防沉迷模式（8-16岁）\n"
    "1.单次充值金额不得超过50元人民币，每月充值金额累计不得超过200元人民币。\n"
    "2.仅能在周五、周六和法定假日20：00至21：00登陆游戏。";
inline constexpr std::string_view kBand2 =
    "您的账号已处于防沉迷模式（16-18岁）\n"
    "1.单次充值金额不得超过100元人民币，每月充值金额累计不得超过400元人民币。\n"
    "2.仅能在周五、周六和法定假日20：00至21：00登陆游戏。";
inline constexpr std::string_view kBand3Heading = "认证成功";
inline constexpr std::string_view kBand3 = "恭喜您，提交的实名信息认证成功。";

// Real-name verification.
inline constexpr std::string_view kVerifyTitle = "实名认证";
inline constexpr std::string_view kVerifyNotice = "根据国家相关规定，请尽快完成实名认证";
inline constexpr std::string_view kNameLabel = "真实姓名";
inline constexpr std::string_view kNumberLabel = "身份证号";
inline constexpr std::string_view kNamePlaceholder = "输入真实姓名";
inline constexpr std::string_view kNumberPlaceholder = "输入真实身份证号";
inline constexpr std::string_view kVerifyFailed = "认证失败";
inline constexpr std::string_view kVerifyRefused = "很抱歉，您提交的实名信息暂未通过，您目前无法登陆游戏。";

// The minors' summary.
inline constexpr std::string_view kSummaryTitle = "温馨提示";
inline constexpr std::string_view kSummarySubtitle = "未成年人防沉迷政策通知";
// Without extern, a const at namespace scope would be private to each including file and would be
// defined here.
extern const std::string_view kSummaryBody;

// The anti-addiction notice.
inline constexpr std::string_view kDisconnected = "游戏已断开";
// The full-width brackets belong to the message and are shown with it.
inline constexpr std::string_view kDisconnectedMessage =
    "（您正处于防沉迷模式，暂时不能登陆游戏，请您在周五、周六、周日和法定假日20:00至21:00登陆）";

// The age rating.
extern const std::string_view kAgeRatingBody;

}  // namespace fw::game::compliance_text
