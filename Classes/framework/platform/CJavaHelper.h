// CJavaHelper: the typed bridge from the game to the static methods of one Java class of
// the app, and the game's one way to call Java. The two facades, the platform's
// (PlatformHelper) and the game service's (GameCenterPlatform), hold one for their class as
// the member `mJavaHelper`, for as long as they live; the ad, analytics, consent and
// remote-data SDK bridges of this folder keep one for theirs, a local static behind a small
// accessor of their own, made at the first call; the ads facade makes one for its single
// question. It holds the class path and nothing else; every call looks the class and the
// method up afresh through the engine's JNI door (java/JniHelper.h), which fixes the JNI
// signature from the C++ types and answers the default when the class or method is missing
// or the method throws. The named wrappers (call_Java_<result>_<arguments>) are the typed
// call under the names the bridges know.
//
// This header is free of JNI, so that a facade can hold its helper by value in a header the
// whole game includes; the typed calls (`call`, `callWithObjects`) are defined in
// CJavaHelperCalls.h, which the platform's files that use them include.
// Used on the game thread only.
#pragma once

#include <cstdint>
#include <string>

class CJavaHelper {
public:
    // `classPath` in the slash form, "com/korvane/game/sdk/OrvelloDelegate", copied: the
    // helper owns its text, whatever the caller's lasts.
    explicit CJavaHelper(const char* classPath);

    // The typed call: the signature follows from R and the arguments' types.
    template <typename R = void, typename... Args>
    R call(const char* method, const Args&... args) const;
    // A static void method whose arguments are Java objects (maps, bundles), with its
    // signature written out: `build` makes them inside a frame of `locals` local
    // references (JavaObjects::callStaticVoid).
    template <typename Build>
    void callWithObjects(const char* method, const char* signature, int32_t locals, Build build) const;
    // Whether the class has the static method, for a call that an app may leave out.
    [[nodiscard]] bool has(const char* method, const char* signature) const;

    // Every text goes by value, as the bridge's interface gives it.
    void call_Java_Void_Void(std::string method) const;
    void call_Java_Void_Bool(std::string method, bool value) const;
    void call_Java_Void_Int(std::string method, int value) const;
    void call_Java_Void_String(std::string method, std::string text) const;
    void call_Java_Void_String2(std::string method, std::string text1, std::string text2) const;
    void call_Java_Void_String3(std::string method, std::string text1, std::string text2,
                                std::string text3) const;
    void call_Java_Void_StringInt(std::string method, std::string text, int value) const;
    bool call_Java_Bool_Void(std::string method) const;
    bool call_Java_Bool_Int(std::string method, int value) const;
    bool call_Java_Bool_String(std::string method, std::string text) const;
    bool call_Java_Bool_String2(std::string method, std::string text1, std::string text2) const;
    std::string call_Java_String_Void(std::string method) const;
    std::string call_Java_String_String(std::string method, std::string text) const;
    int call_Java_Int_Void(std::string method) const;
    int call_Java_Int_String(std::string method, std::string text) const;
    int call_Java_Int_StringInt(std::string method, std::string text, int value) const;
    float call_Java_Float_Void(std::string method) const;
    float call_Java_Float_String(std::string method, std::string text) const;

private:
    std::string mClassPath;
};
