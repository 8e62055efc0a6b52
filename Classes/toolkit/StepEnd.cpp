/*
 * Plays the shared end of a step from one row, skipping an effect when the row leaves it out. The
 * shorter endStep only finds the hint's anchor and passes on to the longer one, which does the
 * work and calls showHint.
 */
#include "toolkit/StepEnd.h"

#include "eng/Node.h"
#include "toolkit/BusyLock.h"
#include "toolkit/Helpers.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/ToolTray.h"

void showHint(HintAnimation* hints, const HintRow& row, eng::Vec2 anchor) {
    if (!hints) return;
    // Only the offset goes through designPoint; the anchor is added as it is, so it must already
    // be in the layer's units.
    const eng::Vec2 at = anchor + designPoint(row.offset);
    switch (row.kind) {
    case HintKind::None: break;
    case HintKind::Arrow: hints->ShowArrowHint(at, row.rotation, row.delay, row.direction); break;
    case HintKind::BlinkingHand: hints->BlinkHint(at, row.delay, -1); break;
    case HintKind::MovingHand: {
        const eng::Vec2 to = anchor + designPoint(row.to);
        hints->OneWayHintAnimation(row.delay, at.x, at.y, to.x, to.y, -1, 1);
        break;
    }
    }
}

void endStep(const StepEndContext& level, const StepEndRow& row, eng::Vec2 burstAt, eng::Vec2 hintAnchor) {
    if (row.burst && level.bursts) level.bursts->ResetParticle(false, burstAt, 0.0f);
    if (row.praise && level.praise) level.praise();
    if (eng::Node* next = level.tray ? level.tray->tool(row.nextTool) : nullptr) setState(next, ToolState::Usable);
    showHint(level.hints, row.hint, hintAnchor);
    if (row.busy > 0) holdBusy(level.lock, row.busy);
    if (row.inputLock > 0 && level.lockInput) level.lockInput(row.inputLock);
}

void endStep(const StepEndContext& level, const StepEndRow& row, eng::Vec2 burstAt) {
    // With nextTool at -1 the tray gives null and the anchor is (0, 0), which makes the row's hint
    // offset an absolute point.
    eng::Node* next = level.tray ? level.tray->tool(row.nextTool) : nullptr;
    endStep(level, row, burstAt, next ? next->getPosition() : eng::Vec2());
}
