#include "food/Canteen_view.h"

#include "shell/Globals.h"

bool Canteen_view::init() {
    if (!initLevel()) return false;
    scheduleUpdate();
    return true;
}

void Canteen_view::prepareEntry() { whichCharacterBoy = static_cast<int>(arc4random() & 1) + 1; }

void Canteen_view::update(float) {}

void Canteen_view::StartView() {}

void Canteen_view::beforeBackKeyLeave() { unscheduleUpdate(); }
