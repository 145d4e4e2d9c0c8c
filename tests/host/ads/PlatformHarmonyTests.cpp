/*
 * Checks how PlatformHarmony turns the game's ad and system requests into calls on the current
 * host activity. HostScope puts a RecordingHost in place, which notes each call and then throws,
 * answers from a table or returns an empty answer, in that order of precedence. The tests set up
 * its answers or failures, run an operation, and compare the return value, the recorded calls and
 * the captured error log. Time and the action that ends the game are passed in as functions, so
 * neither a real clock nor a real exit is needed.
 */
#include "../HostTestSupport.h"

#include "engine/core/Log.h"
#include "host/ads/PlatformHarmony.h"

#include <gtest/gtest.h>

using engine::LogCapture;
using engine::LogLevel;
using host::HostArgs;
using host::PlatformHarmony;
using hosttest::HostScope;

namespace {

// One integer and one text, so that the log must show both kinds: "1;b;".
const HostArgs TwoArgs{std::int32_t{1}, std::string("b")};

} // namespace

TEST(PlatformHarmony, EachOperationCallsItsHostMethodOrAnswersLocally) {
    using Op = bool (PlatformHarmony::*)(const HostArgs&);
    struct Case {
        const char* name;
        Op op;
        const char* method; // null: answered locally
    };
    // The operation and host method share a name except for ContactCustomerService, which calls
    // "ShowContact". A null method means the operation returns true without reaching the host.
    const Case cases[] = {
        {"ShowBannerAd", &PlatformHarmony::ShowBannerAd, "ShowBannerAd"},
        {"ShowFullScreenAd", &PlatformHarmony::ShowFullScreenAd, "ShowFullScreenAd"},
        {"ShowInterstitialAd", &PlatformHarmony::ShowInterstitialAd, nullptr},
        {"ShowInterstitialAd2", &PlatformHarmony::ShowInterstitialAd2, nullptr},
        {"ShowOpenReward", &PlatformHarmony::ShowOpenReward, nullptr},
        {"BaoXiang", &PlatformHarmony::BaoXiang, "BaoXiang"},
        {"ShowAutoNative", &PlatformHarmony::ShowAutoNative, "ShowAutoNative"},
        {"ShowInterstitialVideoAd", &PlatformHarmony::ShowInterstitialVideoAd, "ShowInterstitialVideoAd"},
        {"ShowRewardedVideoAd", &PlatformHarmony::ShowRewardedVideoAd, nullptr},
        {"MoreWonderful", &PlatformHarmony::MoreWonderful, "MoreWonderful"},
        {"ContactCustomerService", &PlatformHarmony::ContactCustomerService, "ShowContact"},
        {"PrivacyPolicy", &PlatformHarmony::PrivacyPolicy, nullptr},
        {"CleanPackageData", &PlatformHarmony::CleanPackageData, nullptr},
    };
    for (const Case& c : cases) {
        // A fresh host for each case, so the call counts below start at zero.
        HostScope scope;
        PlatformHarmony p;
        EXPECT_TRUE((p.*c.op)(TwoArgs)) << c.name;
        if (!c.method) {
            EXPECT_TRUE(scope.host->calls.empty()) << c.name;
            // Without a host method there is no call that could be made to fail.
            continue;
        }
        ASSERT_EQ(scope.host->calls.size(), 1u) << c.name;
        EXPECT_EQ(scope.host->calls[0].method, c.method) << c.name;
        EXPECT_EQ(scope.host->calls[0].args, TwoArgs) << c.name << ": the arguments pass as given";
        // The same call failing: logged with the arguments and the method, answered false.
        scope.host->failures[c.method] = "boom";
        LogCapture log;
        // RecordingHost notes the call before it throws, so the earlier checks on calls[0] had to
        // come before this second call.
        EXPECT_FALSE((p.*c.op)(TwoArgs)) << c.name;
        ASSERT_EQ(log.Of(LogLevel::Error).size(), 1u) << c.name;
        EXPECT_EQ(log.Of(LogLevel::Error)[0].message,
                  std::string("调用Android层参数为【1;b;】的方法【") + c.method + "】时发生错误：boom")
            << c.name;
    }
}

TEST(PlatformHarmony, ArgumentsTextIsEmptyMarkOrEachFollowedBySemicolon) {
    EXPECT_EQ(PlatformHarmony::GetArgsStr({}), "空");
    EXPECT_EQ(PlatformHarmony::GetArgsStr({std::int32_t{1}, std::int32_t{2}}), "1;2;");
    // A bool prints as "True", and an empty text still adds its semicolon, hence the two at the
    // end. That keeps one empty argument distinct from no arguments at all.
    EXPECT_EQ(PlatformHarmony::GetArgsStr({true, 2.5, std::string("")}), "True;2.5;;");
}

TEST(PlatformHarmony, AFailedCallWithoutArgumentsLogsTheEmptyMark) {
    HostScope scope;
    scope.host->failures["BaoXiang"] = "no such method";
    PlatformHarmony p;
    LogCapture log;
    EXPECT_FALSE(p.BaoXiang({}));
    ASSERT_EQ(log.Of(LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Of(LogLevel::Error)[0].message, "调用Android层参数为【空】的方法【BaoXiang】时发生错误：no such method");
}

TEST(PlatformHarmony, WithoutAnActivityEveryCallFailsQuietly) {
    HostScope scope;
    // Takes away the host that the scope has just installed; the scope's destructor still restores
    // the earlier activity.
    host::HostActivity::SetCurrent(nullptr);
    PlatformHarmony p;
    LogCapture log;
    EXPECT_FALSE(p.ShowBannerAd({}));
    EXPECT_EQ(p.GetAppLanguage({}), host::AppLanguage::Unspecified);
    // One error for each of the two calls above. GetAppLanguage has no false to return, so it
    // falls back to Unspecified.
    EXPECT_EQ(log.Count(LogLevel::Error, "no host activity is registered"), 2);
}

TEST(PlatformHarmony, GetAppTypeAsksTheHostOnlyDuringTheFirst30Seconds) {
    HostScope scope;
    double now = 0.0;
    // The clock reads now by reference, so the test moves time by assigning to it.
    PlatformHarmony p([&] { return now; });
    scope.host->answers["GetAppType"] = std::string("42");
    EXPECT_EQ(p.GetAppType({std::string("ignored")}), 42);
    ASSERT_EQ(scope.host->calls.size(), 1u);
    EXPECT_TRUE(scope.host->calls[0].args.empty()) << "its arguments are not passed";
    now = 30.0;
    scope.host->answers["GetAppType"] = std::string("7");
    EXPECT_EQ(p.GetAppType({}), 7) << "still asked at 30 s";
    // The limit includes 30 itself, so this is the first moment past it. The host's answer changes
    // to 9 to tell a stored 7 from a newly fetched value.
    now = 30.001;
    scope.host->answers["GetAppType"] = std::string("9");
    EXPECT_EQ(p.GetAppType({}), 7) << "the last answer, without asking";
    EXPECT_EQ(scope.host->calls.size(), 2u);
}

TEST(PlatformHarmony, GetAppTypeStoresZeroForAnAnswerThatIsNoNumber) {
    struct Case {
        host::HostAnswer answer;
        int expected;
    };
    // The whole text must be a number that fits an int: a sign is accepted, but a leading space,
    // trailing letters and 99999999999, which is above 2147483647, give 0. An integer answer gives
    // 0 too, because the number is expected as text.
    const Case cases[] = {
        {std::string("12"), 12}, {std::string("-5"), -5}, {std::string("abc"), 0},   {std::string("12x"), 0},
        {std::string(""), 0},    {std::string(" 1"), 0},  {std::monostate{}, 0},      {std::int32_t{5}, 0},
        {std::string("99999999999"), 0},
    };
    for (const Case& c : cases) {
        HostScope scope;
        PlatformHarmony p([] { return 0.0; });
        scope.host->answers["GetAppType"] = std::string("3");
        // Storing 3 first shows that a bad answer overwrites the earlier value with 0 and does not
        // leave it standing.
        EXPECT_EQ(p.GetAppType({}), 3);
        scope.host->answers["GetAppType"] = c.answer;
        EXPECT_EQ(p.GetAppType({}), c.expected);
        EXPECT_EQ(p.AppType(), c.expected) << "stored";
    }
}

TEST(PlatformHarmony, GetAppLanguageConvertsTheHostsNumber) {
    HostScope scope;
    PlatformHarmony p;
    const std::pair<int, host::AppLanguage> cases[] = {{0, host::AppLanguage::Unspecified},
                                                        {1, host::AppLanguage::ChineseSimplified},
                                                        {2, host::AppLanguage::English},
                                                        {3, host::AppLanguage::Unspecified}};
    // 0 and 3 lie on either side of the two known languages and both become Unspecified.
    for (const auto& [n, language] : cases) {
        scope.host->answers["GetAppLanguage"] = std::int32_t{n};
        EXPECT_EQ(p.GetAppLanguage({std::int32_t{9}}), language) << n;
    }
    EXPECT_EQ(scope.host->calls.back().args, (HostArgs{std::int32_t{9}})) << "its arguments are passed";
}

TEST(PlatformHarmony, AllowVantorQuitIsTrueWhenTheHostAnswersZero) {
    struct Case {
        host::HostAnswer answer;
        bool fails;
        bool allowed;
    };
    // Quitting is refused only when the host answers with a nonzero number; an empty answer or a
    // failed call counts as permission. The last case pairs the failure with an answer of 1, which
    // would mean refusal if it were used.
    for (const Case& c : {Case{std::int32_t{0}, false, true}, Case{std::int32_t{1}, false, false},
                          Case{std::int32_t{-1}, false, false}, Case{std::monostate{}, false, true},
                          Case{std::int32_t{1}, true, true}}) {
        HostScope scope;
        scope.host->answers["AllowVantorQuit"] = c.answer;
        if (c.fails) scope.host->failures["AllowVantorQuit"] = "gone";
        PlatformHarmony p;
        LogCapture log;
        EXPECT_EQ(p.AllowVantorQuit(), c.allowed);
        EXPECT_EQ(scope.host->Methods(), std::vector<std::string>{"AllowVantorQuit"});
    }
}

TEST(PlatformHarmony, QuitEndsTheGameItselfWhenAllowed) {
    HostScope scope;
    scope.host->answers["AllowVantorQuit"] = std::int32_t{0};
    int ended = 0;
    PlatformHarmony p({}, [&] { ++ended; });
    // Quit asks AllowVantorQuit first. Here the answer 0 permits it, so the injected action runs
    // once and the argument 3 goes nowhere.
    EXPECT_TRUE(p.Quit({std::int32_t{3}}));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(scope.host->Methods(), std::vector<std::string>{"AllowVantorQuit"}) << "no Quit host call";
}

TEST(PlatformHarmony, QuitAsksTheHostWithOnlyTheFirstIntegerArgument) {
    struct Case {
        HostArgs args;
        HostArgs passed;
    };
    // The second case drops the text after the integer, and an empty list stays empty and is not
    // an error.
    const Case cases[] = {
        {{}, {}},
        {{std::int32_t{3}, std::string("x")}, {std::int32_t{3}}},
        {{std::int32_t{-1}}, {std::int32_t{-1}}},
    };
    for (const Case& c : cases) {
        HostScope scope;
        scope.host->answers["AllowVantorQuit"] = std::int32_t{1};
        int ended = 0;
        PlatformHarmony p({}, [&] { ++ended; });
        // The answer 1 leaves quitting to the host: Quit is forwarded, the injected action stays
        // unused, and true means that the host call went through.
        EXPECT_TRUE(p.Quit(c.args));
        EXPECT_EQ(ended, 0);
        ASSERT_EQ(scope.host->Methods(), (std::vector<std::string>{"AllowVantorQuit", "Quit"}));
        EXPECT_EQ(scope.host->calls[1].args, c.passed);
    }
}

TEST(PlatformHarmony, QuitWithAFirstArgumentThatIsNoIntegerLogsAndMakesNoCall) {
    // Text that looks like a number, a double with a whole value and a bool are all refused,
    // without conversion. In the second case the integer in second place does not help, as the
    // first argument decides.
    const HostArgs cases[] = {{std::string("3")}, {2.0, std::int32_t{3}}, {true}};
    for (const HostArgs& args : cases) {
        HostScope scope;
        scope.host->answers["AllowVantorQuit"] = std::int32_t{1};
        PlatformHarmony p({}, [] {});
        LogCapture log;
        EXPECT_FALSE(p.Quit(args));
        // The permission question comes before the argument check, so that one call is still
        // recorded.
        EXPECT_EQ(scope.host->Methods(), std::vector<std::string>{"AllowVantorQuit"});
        ASSERT_EQ(log.Of(LogLevel::Error).size(), 1u);
        // The log lists all the arguments, not just the first: "2;3;" style text comes from the
        // same GetArgsStr that the other failures use.
        EXPECT_EQ(log.Of(LogLevel::Error)[0].message,
                  "调用Android层参数为【" + PlatformHarmony::GetArgsStr(args) + "】的方法【Quit】时发生错误：the first argument is not an integer");
    }
}
