// RefPtr: the one smart handle over Ref's count. Copying retains, destruction releases.
#pragma once

#include <type_traits>
#include <utility>

#include "core/Ref.h"

namespace k2d {

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Adopts a raw pointer by retaining it (the object keeps any autorelease it had).
    RefPtr(T* object) : ptr_(object) { retainPtr(); }
    RefPtr(const RefPtr& other) : ptr_(other.ptr_) { retainPtr(); }
    RefPtr(RefPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(const RefPtr<U>& other) : ptr_(other.get())
    {
        retainPtr();
    }
    ~RefPtr() { releasePtr(); }

    // Copy and swap: assigning a handle to itself keeps the object.
    RefPtr& operator=(const RefPtr& other) // NOLINT(bugprone-unhandled-self-assignment)
    {
        RefPtr(other).swap(*this);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        RefPtr(std::move(other)).swap(*this);
        return *this;
    }
    RefPtr& operator=(T* object)
    {
        RefPtr(object).swap(*this);
        return *this;
    }
    RefPtr& operator=(std::nullptr_t)
    {
        reset();
        return *this;
    }

    void reset()
    {
        releasePtr();
        ptr_ = nullptr;
    }
    void swap(RefPtr& other) noexcept { std::swap(ptr_, other.ptr_); }

    [[nodiscard]] T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    operator T*() const { return ptr_; }

    // Takes over the reference an object was born with, without retaining.
    static RefPtr adopt(T* object)
    {
        RefPtr handle;
        handle.ptr_ = object;
        return handle;
    }

private:
    void retainPtr()
    {
        if (ptr_)
            ptr_->retain();
    }
    void releasePtr()
    {
        if (ptr_)
            ptr_->release();
    }

    T* ptr_ = nullptr;
};

// Creates an object the engine way (allocate, init, autorelease) and returns it, or
// null when init fails. Every `T::create(...)` is written with it.
template <typename T, typename... Args>
T* makeNode(Args&&... args)
{
    T* object = new T();
    if (object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    object->release();
    return nullptr;
}

// The same create pattern for an object one owner holds alone, as one handed to another
// thread: its born reference goes to the returned handle, not to the frame's pool, so no
// other thread ever shares its count.
template <typename T, typename... Args>
RefPtr<T> makeOwned(Args&&... args)
{
    RefPtr<T> object = RefPtr<T>::adopt(new T());
    if (object->init(std::forward<Args>(args)...))
        return object;
    return nullptr;
}

} // namespace k2d
