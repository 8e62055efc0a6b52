#include "eng/Ref.h"

#include <vector>

#include "eng/Log.h"

namespace eng {
namespace {

// Never destroyed: objects still waiting at process exit stay reachable rather than leaked.
std::vector<Ref*>& pendingReleases() {
    static auto* objects = new std::vector<Ref*>();
    return *objects;
}

}  // namespace

Ref::~Ref() = default;

void Ref::retain() {
    if (refCount_ == 0) logAssert(false, "retain of an object already destroyed");
    ++refCount_;
}

void Ref::release() {
    if (refCount_ == 0) {
        logAssert(false, "release of an object without references");
        return;
    }
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(Ref* object) {
    if (object) pendingReleases().push_back(object);
}

void AutoreleasePool::drain() {
    // Objects handed over while draining (from destructors) wait for the next drain.
    std::vector<Ref*> batch;
    batch.swap(pendingReleases());
    for (Ref* object : batch) object->release();
}

std::size_t AutoreleasePool::size() { return pendingReleases().size(); }

}  // namespace eng
