// ResLease: the images, sprite sheets and skeletal-animation files one screen, dialog or
// node needs, held for as long as it lives, as a RefPtr holds a node. A lease loads what it
// is given at once (through ResManager) and lets go of all of it when it is destroyed,
// with ResManager's delayed forms: at the next frame, once the owner's sprites have let go
// of the textures. A sheet's load count makes two leases of one sheet safe: the sheet stays
// until the last of them lets go.
//
// The owner declares the lease as a member, with what it loads in its constructor:
//     ResLease mSheets{ResLease::sheet(kSheet), ResLease::image(kPanel)};
// and adds what it loads later, on first use (`mSheets.add(ResLease::sheet(kOpenSheet))`);
// a lease holds each file once, however often it is added.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace k2d {
class Texture2D;
}

class ResLease {
public:
    enum class Kind { kImage, kSheet, kArmature };
    struct Entry {
        Kind kind;
        std::string name;
    };
    static Entry image(std::string path) { return {Kind::kImage, std::move(path)}; }
    static Entry sheet(std::string plist) { return {Kind::kSheet, std::move(plist)}; }
    static Entry armature(std::string file) { return {Kind::kArmature, std::move(file)}; }

    ResLease() = default;
    // Loads each entry now, in order.
    ResLease(std::initializer_list<Entry> entries);
    explicit ResLease(const std::vector<Entry>& entries);
    ~ResLease();

    ResLease(ResLease&& other) noexcept;
    // Lets go of what this lease held and takes over what `other` held.
    ResLease& operator=(ResLease&& other) noexcept;
    ResLease(const ResLease&) = delete;
    ResLease& operator=(const ResLease&) = delete;

    // Loads the entry unless this lease holds it already. The image's texture for an
    // image (null when it cannot be loaded), else null.
    k2d::Texture2D* add(const Entry& entry);
    // Takes over what `other` holds and this lease does not; `other` lets go of the rest.
    void take(ResLease&& other);
    // Lets go of everything at the next frame, in the order it was loaded; the lease is
    // empty afterwards.
    void release();

    // Forgets what it holds without letting go of it: only for a lease whose files the caches
    // have dropped as a whole (the run's, when the engine's caches were emptied at the end
    // of the run before).
    void forget() { mHeld.clear(); }

    [[nodiscard]] bool holds(const std::string& name) const;
    [[nodiscard]] bool empty() const { return mHeld.empty(); }

private:
    std::vector<Entry> mHeld;
};
