/*
 * Holds the steps of the level protocol that need only a node or a row, not the layer's class, so
 * they stay outside the LevelLayer template.
 */
#include "shell/LevelProtocol.h"

#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"
#include "shell/Story_view.h"
#include "shell/demoClass.h"

void addStoryOverlay(eng::Node* layer, int story) {
    // Nothing is added when create returns null; the tag is how onKeyReleased finds the overlay to
    // close it.
    if (Story_view* overlay = Story_view::create(story)) layer->addChild(overlay, kStoryOverlayZOrder, kStoryOverlayTag);
}

void squeezeLayout(eng::Node* layer) {
    if (isIphone5) layer->setScaleX(kLayoutSqueeze);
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
