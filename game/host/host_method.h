/*
 * Describes the Java methods the game can call as compile-time pairs of name and signature.
 * HostHelper::call takes one pair and passes both texts to the installed host, where the JNI
 * implementation looks the method up by them. Both must match the Java side exactly, or the lookup
 * fails and the call gives no answer.
 */
#pragma once

#include <string_view>

/// One static method of the host app's helper class `HostHelper`: its name and JNI signature.
struct HostMethod {
    // Views suit the string literals used here, which live as long as the program;
    // HostHelper::call copies them into strings before use.
    std::string_view name;
    std::string_view signature;
};

// The brackets list the arguments and V means no result, so the argument list must be empty and a
// successful call answers "".
inline constexpr std::string_view kHostVoidSignature = "()V";
// Numbers also come back as text under this signature, as with getBannerHeight.
inline constexpr std::string_view kHostTextSignature = "()Ljava/lang/String;";
// Takes exactly one text, so a number such as the one for setBannerY has to be written out as text
// first.
inline constexpr std::string_view kHostTakesTextSignature = "(Ljava/lang/String;)V";

// A constant added to this list needs its own entry in kHostMethods too, since nothing ties the
// two together.
inline constexpr HostMethod kHostShowBanner{"showBanner", kHostVoidSignature};
inline constexpr HostMethod kHostHideBanner{"hideBanner", kHostVoidSignature};
inline constexpr HostMethod kHostGetBannerHeight{"getBannerHeight", kHostTextSignature};
inline constexpr HostMethod kHostSetBannerY{"setBannerY", kHostTakesTextSignature};
inline constexpr HostMethod kHostShowInterstitial{"showInterstitial", kHostVoidSignature};
inline constexpr HostMethod kHostShowSplash{"showSplash", kHostVoidSignature};
inline constexpr HostMethod kHostShowRewardVideo{"showRewardVideo", kHostVoidSignature};
inline constexpr HostMethod kHostOnExit{"onExit", kHostVoidSignature};
inline constexpr HostMethod kHostShowCommon{"showCommon", kHostVoidSignature};
inline constexpr HostMethod kHostOnCommon{"onCommon", kHostVoidSignature};
inline constexpr HostMethod kHostOnMore{"onMore", kHostVoidSignature};
inline constexpr HostMethod kHostGetLanguage{"getLanguage", kHostTextSignature};
inline constexpr HostMethod kHostOnApp{"onApp", kHostTakesTextSignature};
inline constexpr HostMethod kHostOnDownApp{"onDownApp", kHostTakesTextSignature};
inline constexpr HostMethod kHostOnAllInit{"onAllInit", kHostVoidSignature};
inline constexpr HostMethod kHostGetSDPictures{"getSDPictures", kHostTextSignature};
inline constexpr HostMethod kHostSavePrintScreen{"savePrintScreen", kHostVoidSignature};
inline constexpr HostMethod kHostSendEmailPrintScreen{"sendEmailPrintScreen", kHostVoidSignature};

/// Every host method the game calls, in the order of the host's table.
inline constexpr HostMethod kHostMethods[] = {
    kHostShowBanner,      kHostHideBanner,       kHostGetBannerHeight,
    kHostSetBannerY,      kHostShowInterstitial, kHostShowSplash,
    kHostShowRewardVideo, kHostOnExit,           kHostShowCommon,
    kHostOnCommon,        kHostOnMore,           kHostGetLanguage,
    kHostOnApp,           kHostOnDownApp,        kHostOnAllInit,
    kHostGetSDPictures,   kHostSavePrintScreen,  kHostSendEmailPrintScreen,
};
