#pragma once
// Reference counting, the deferred-release pool and a retaining handle.
#include <cstddef>
#include <utility>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Drops one reference; the object is destroyed when none is left.
    void release();
    // Hands one reference to the pool, which releases it after this frame's draw.
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned refCount_ = 1;
};

// Objects handed over with autorelease() are released when the pool drains (once per frame,
// after drawing). Tests drain it themselves.
class AutoreleasePool {
public:
    static void add(Ref* object);
    static void drain();
    static std::size_t size();
};

// A retaining handle for holders outside the node tree (caches, fields that must keep a node).
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() { if (p_) p_->release(); }

    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

    // Takes over a reference the caller already owns (no retain).
    static RefPtr adopt(T* p) { RefPtr r; r.p_ = p; return r; }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.p_ == b.p_; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.p_ == b; }

private:
    T* p_ = nullptr;
};

// Makes a T with every member value-initialised, runs init(args...), and on success hands it
// to the deferred-release pool; on failure destroys it and gives null.
template <class T, class... Args>
T* create(Args&&... args) {
    T* object = new T();
    if (object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    object->release();
    return nullptr;
}

// For types that are never null: makes a T with every member value-initialised, runs
// setUp(object), and hands it to the pool whatever the set-up reported; a failed set-up
// leaves the empty object (a sprite from a missing file is an empty sprite).
template <class T, class SetUp>
T* createNeverNull(SetUp&& setUp) {
    T* object = new T();
    std::forward<SetUp>(setUp)(*object);
    object->autorelease();
    return object;
}

}  // namespace eng
