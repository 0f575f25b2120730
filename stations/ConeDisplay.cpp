/*
 * Picks sprites by number, top and back from the same variant.
 */
#include "stations/ConeDisplay.h"

#include "stations/SlotPick.h"

void ConeDisplay::showBase(int variant) {
    showSprite(topbg.get(), top, variant);
    showSprite(backbg.get(), back, variant);
}

void ConeDisplay::showFilling(int flavour) { showSprite(scopebg.get(), scope, flavour); }
