// Ref: the intrusive reference count that every engine object carries.
//
// Objects are born with one reference. `autorelease()` hands that reference to
// the frame's AutoreleasePool, which drops it after the frame, so a freshly
// created node that nobody adopted dies at the end of the frame. Game code never
// pairs retain and release by hand: it keeps a RefPtr (RefPtr.h) or lets a
// parent node own the object.
#pragma once

#include <cstdint>
#include <vector>

namespace k2d {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refCount_; }
    void release();
    Ref* autorelease();
    [[nodiscard]] uint32_t getReferenceCount() const { return refCount_; }

    // Number of Ref objects alive in the process; tests and the soak check use it
    // to prove that screens leave nothing behind.
    static int64_t liveCount();

protected:
    Ref();
    virtual ~Ref();

private:
    uint32_t refCount_ = 1;
};

// Holds the references handed over by autorelease() until the end of the frame.
class AutoreleasePool {
public:
    static AutoreleasePool& current();
    void add(Ref* object) { objects_.push_back(object); }
    // Releases everything added so far; objects added while draining wait for the next drain.
    void drain();
    [[nodiscard]] bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
};

} // namespace k2d
