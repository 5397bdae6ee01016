/*
 * Keeps the names it loaded in load order and pairs each with one unload through ResManager.
 * Moving a lease hands over that record without loading or unloading anything.
 */
#include "framework/helper/ResLease.h"

#include <algorithm>
#include <utility>

#include "framework/helper/ResManager.h"

ResLease::ResLease(std::initializer_list<Entry> entries)
{
    for (const Entry& entry : entries)
        add(entry);
}

ResLease::ResLease(const std::vector<Entry>& entries)
{
    for (const Entry& entry : entries)
        add(entry);
}

ResLease::~ResLease()
{
    release();
}

ResLease::ResLease(ResLease&& other) noexcept : mHeld(std::exchange(other.mHeld, {})) {}

ResLease& ResLease::operator=(ResLease&& other) noexcept
{
    if (this != &other) {
        release();
        mHeld = std::exchange(other.mHeld, {});
    }
    return *this;
}

k2d::Texture2D* ResLease::add(const Entry& entry)
{
    ResManager* res = ResManager::getInstance();
    // A repeated image is requested again just to return its texture. A repeated sheet is not
    // loaded again, so this lease adds one to its load count and release takes one off.
    if (holds(entry.name))
        return entry.kind == Kind::kImage ? res->toloadImage(entry.name) : nullptr;
    mHeld.push_back(entry);
    switch (entry.kind) {
    case Kind::kImage:
        return res->toloadImage(entry.name);
    case Kind::kSheet:
        res->toloadPlist(entry.name);
        break;
    case Kind::kArmature:
        res->toloadArmature(entry.name);
        break;
    }
    return nullptr;
}

void ResLease::take(ResLease&& other)
{
    // Names both leases hold stay with `other`, whose release gives back its own load: a sheet
    // loaded by both goes from two loads to one.
    std::vector<Entry> kept;
    for (Entry& entry : other.mHeld)
        (holds(entry.name) ? kept : mHeld).push_back(std::move(entry));
    other.mHeld = std::move(kept);
    other.release();
}

void ResLease::release()
{
    ResManager* res = ResManager::getInstance();
    // The list is emptied before the loop, so a later release, or the destructor after an explicit
    // one, finds nothing to unload twice.
    for (const Entry& entry : std::exchange(mHeld, {})) {
        switch (entry.kind) {
        case Kind::kImage:
            res->unloadImageDelay(entry.name);
            break;
        case Kind::kSheet:
            res->unloadPlistDelay(entry.name);
            break;
        case Kind::kArmature:
            res->unloadArmatureDelay(entry.name);
            break;
        }
    }
}

bool ResLease::holds(const std::string& name) const
{
    return std::any_of(mHeld.begin(), mHeld.end(), [&](const Entry& held) { return held.name == name; });
}
