#include "shell/LevelProtocol.h"

#include <array>

#include "shell/GoogleAnalytics.h"
#include "shell/demoClass.h"

namespace {

using B = BackKeyStyle;
using I = InputGating;

constexpr std::string_view kQuillmere = "Quillmere";

// Back style and delay, input gating, swallowing, promotion calls in init, story overlay.
constexpr std::array kRows = {
    ProtocolRow{"MainScreen", kQuillmere, B::Flag, 3.0f, I::Dispatcher, false, true, false},
    ProtocolRow{"LevelScreen", "brindleway", B::Flag, 3.0f, I::Dispatcher, false, true, false},
    ProtocolRow{"Story_view", kQuillmere, B::None, 0.0f, I::None, true, true, false},
    ProtocolRow{"BathView", kQuillmere, B::Listener, 2.0f, I::None, false, false, true},
    ProtocolRow{"Canteen_view", kQuillmere, B::Flag, 3.0f, I::Dispatcher, false, true, true},
    ProtocolRow{"canteen_zoom", kQuillmere, B::Flag, 3.0f, I::Dispatcher, true, true, false},
    ProtocolRow{"Phase1_CardView", "Corvantis", B::Listener, 1.0f, I::OwnListener, false, true, true},
    ProtocolRow{"NailView", "Ombrevale", B::Listener, 1.0f, I::OwnListener, false, true, true},
    ProtocolRow{"Clipping_finger", "Ombrevale", B::None, 0.0f, I::None, false, true, false},
    ProtocolRow{"Hair_view", kQuillmere, B::Listener, 1.0f, I::OwnListener, false, true, true},
    ProtocolRow{"Spa_View", kQuillmere, B::Flag, 3.0f, I::Dispatcher, false, true, true},
    ProtocolRow{"Phase2_MakeupView", "Corvantis", B::Listener, 1.0f, I::OwnListener, false, true, true},
    ProtocolRow{"DressupView", kQuillmere, B::Listener, 2.0f, I::None, false, false, true},
    ProtocolRow{"CarView", kQuillmere, B::Listener, 2.0f, I::None, false, false, true},
    ProtocolRow{"Select_Popcorn_IceCream", kQuillmere, B::Flag, 3.0f, I::None, true, true, false},
    ProtocolRow{"IceCreamView", kQuillmere, B::Listener, 2.0f, I::None, false, false, true},
    ProtocolRow{"PopupCornView", kQuillmere, B::Listener, 2.0f, I::Dispatcher, false, false, true},
    ProtocolRow{"PopCorn_Icecream_EatView", kQuillmere, B::Listener, 2.0f, I::None, false, false, false},
    ProtocolRow{"outing_DAY_NIGHT", kQuillmere, B::Flag, 3.0f, I::None, true, true, false},
    ProtocolRow{"OutingView", kQuillmere, B::Listener, 1.0f, I::OwnListener, false, true, true},
    ProtocolRow{"OutingStarJoinView", kQuillmere, B::Listener, 1.0f, I::OwnListener, false, true, false},
};

}  // namespace

const ProtocolRow& protocolRow(std::string_view className) {
    for (const ProtocolRow& row : kRows)
        if (row.className == className) return row;
    static const ProtocolRow unknown{};
    eng::log("protocol: no row for class %.*s", static_cast<int>(className.size()), className.data());
    return unknown;
}

std::string screenNameFor(const ProtocolRow& row) {
    return std::string(row.titleWord) + " : " + std::string(row.className);
}

void sendScreenAndPromotion(const ProtocolRow& row) {
    GoogleAnalytics::sendScreen(screenNameFor(row));
    if (!row.promotion) return;
    demoClass::ZelPromotion_ShowHomeScreenPopup(false);
    demoClass::ZelPromotion_HideMoreButton();
}
