// The dress-up's slot rules: a choice hides its tool's whole group of the girl's slots and shows
// the chosen item's slots or the tool's default look. The dress, hair style, purse and shoes
// read other tools' choice globals for their variants; the hat reads this visit's hair style.
#include <cstdio>

#include "eng/ParticleSystem.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "shell/Globals.h"
#include "studio/DressupView.h"
#include "toolkit/Helpers.h"

using namespace dressup;

namespace {

std::string hatSlot(int hairStyle, int hat) {
    char name[32];
    std::snprintf(name, sizeof name, kHatOnHair, hairStyle, hat);
    return name;
}

}  // namespace

std::string DressupView::slotName(const char* format, int item) const { return getFormatedString(format, item); }

void DressupView::changeCharDress() {
    const int t = currentTool;
    const int s = itemChoice[static_cast<std::size_t>(t)];
    checkCompletion();
    for (int k = 1; k <= kItemCount; ++k) {
        eng::Sprite* thumb = thumbs[static_cast<std::size_t>(k)];
        thumb->stopAllActions();
        thumb->setScale(onPage(k) ? 1.0f : 0.0f);
    }
    if (s > 0) pulseChoice(s);
    switch (t) {
    case Dress: dressRule(s); break;
    case HairStyle: hairStyleRule(s); break;
    case Necklace: necklaceRule(s); break;
    case Earrings: earringsRule(s); break;
    case Bracelet: braceletRule(s); break;
    case Purse: purseRule(s); break;
    case Hat: hatRule(s); break;
    case Shoes: shoesRule(s); break;
    default: break;
    }
    show_Gliter_Particle();
}

void DressupView::dressRule(int s) {
    DV_Selected_Dress = s;
    HideSlotSubStr(character, tool(Dress).group);
    HideSlot(character, kDressBlack);
    if (s == 0) {
        ShowSlot(character, kDefaultDress);
    } else {
        ShowSlot(character, slotName(tool(Dress).itemSlot, s));
        if (s == kBlackDress) ShowSlot(character, kDressBlack);
        for (const BackPart& back : kDressBackParts)
            if (back.dress == s) ShowSlot(character, back.slot);
        feedback(Dress, s);
    }
    putPurseOn();
}

// The purse again, to fit the dress; the strap is left as it is.
void DressupView::putPurseOn() {
    HideSlotSubStr(character, tool(Purse).group);
    if (DV_Selected_Dress == kStrapDress && DV_Selected_Purse == kStrapPurse)
        ShowSlot(character, kPurseWithDress4);
    else if (DV_Selected_Purse > 0)
        ShowSlot(character, slotName(tool(Purse).itemSlot, DV_Selected_Purse));
}

// The group key "Hair" also holds every hat slot: the hat comes off and goes back on.
void DressupView::hairStyleRule(int s) {
    HideSlotSubStr(character, tool(HairStyle).group);
    DV_Selected_Hair = s;
    if (s == 0) {
        ShowSlot(character, kDefaultHair);
        ShowSlot(character, kDefaultHairBack);
        if (DV_Selected_Cap > 0) ShowSlot(character, hatSlot(kDefaultHairHats, DV_Selected_Cap));
        return;
    }
    ShowSlot(character, slotName(tool(HairStyle).itemSlot, s));
    if (!holds(kHairWithoutBack, s)) ShowSlot(character, slotName(kHairBack, s));
    feedback(HairStyle, s);
    if (DV_Selected_Cap > 0) ShowSlot(character, hatSlot(s, DV_Selected_Cap));
}

void DressupView::necklaceRule(int s) {
    DV_Selected_Necklesh = s;
    HideSlotSubStr(character, tool(Necklace).group);
    if (s == 0) return;  // the neck stays bare
    ShowSlot(character, slotName(tool(Necklace).itemSlot, s));
    feedback(Necklace, s);
}

void DressupView::earringsRule(int s) {
    DV_Selected_EarRing = s;
    HideSlotSubStr(character, tool(Earrings).group);
    if (s == 0) return;
    ShowSlot(character, slotName(kEarringLeft, s));
    ShowSlot(character, slotName(kEarringRight, s));
    feedback(Earrings, s);
}

void DressupView::braceletRule(int s) {
    DV_Selected_Bracelate = s;
    HideSlotSubStr(character, tool(Bracelet).group);
    if (s == 0) return;
    ShowSlot(character, slotName(tool(Bracelet).itemSlot, s));
    if (s == kTwoPieceBracelet) ShowSlot(character, slotName(kBraceletSecond, s));
    feedback(Bracelet, s);
}

void DressupView::purseRule(int s) {
    DV_Selected_Purse = s;
    HideSlotSubStr(character, tool(Purse).group);
    HideSlot(character, kStrap);
    if (s == 0) return;
    if (DV_Selected_Dress == kStrapDress && s == kStrapPurse) {
        ShowSlot(character, kPurseWithDress4);
        ShowSlot(character, kStrap);
    } else {
        if (s == kStrapPurse) ShowSlot(character, kStrap);
        ShowSlot(character, slotName(tool(Purse).itemSlot, s));
    }
    feedback(Purse, s);
}

// The hat in its variant for this visit's hair style; the default hair wears hair style 1's.
void DressupView::hatRule(int s) {
    DV_Selected_Cap = s;
    HideSlotSubStr(character, tool(Hat).group);
    if (s == 0) return;
    const int hair = itemChoice[HairStyle];
    ShowSlot(character, hatSlot(hair == 0 ? kDefaultHairHats : hair, s));
    feedback(Hat, s);
}

// Shoes 1 take their variant for no dress when they are chosen; a later dress keeps them.
void DressupView::shoesRule(int s) {
    DV_Selected_Shoes = s;
    HideSlotSubStr(character, tool(Shoes).group);
    if (s == 0) {
        ShowSlot(character, kDefaultShoes);
        return;
    }
    if (s == kVariantShoes && DV_Selected_Dress == 0)
        ShowSlot(character, slotName(kShoesWithoutDress, s));
    else
        ShowSlot(character, slotName(tool(Shoes).itemSlot, s));
    feedback(Shoes, s);
}

// A choice's sparkle at the tool's point, the praise animation and every third time the
// praise voice; the dress animates first, the other tools speak first.
void DressupView::feedback(int t, int s) {
    playOnce(kChoiceSound);
    eng::Vec2 at = tool(t).particleAt;
    if (t == Bracelet)
        for (const ItemPoint& point : kBraceletPoints)
            if (point.item == s) at = point.at;
    choiceParticle->setPosition(at);
    choiceParticle->resetSystem();
    if (t == Dress) {
        char_Happy_Anim();
        appreciation_Vocal();
    } else {
        appreciation_Vocal();
        char_Happy_Anim();
    }
}
