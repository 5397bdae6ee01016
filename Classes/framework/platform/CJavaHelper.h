// CJavaHelper: the typed bridge from the game to the static methods of one Java class of
// the app, and the game's one way to call Java. Every bridge in this folder (the platform
// facade, the game service, the ad, analytics, consent and remote-data SDKs) keeps one for
// its class, a local static behind a small accessor of its own: made at the first call, so
// none comes before it, and gone only with the process's statics, when none comes any more
// (only the game thread calls; the Java threads' natives just queue). The ads facade makes
// one for its single question. It holds the class path and nothing else; every call looks
// the class and the method up afresh through the engine's JNI door (java/JniHelper.h),
// which fixes the JNI signature from the C++ types and answers the default when the class
// or method is missing or the method throws. The named wrappers
// (call_Java_<result>_<arguments>) are the typed call under the names the bridges know.
// Used on the game thread only; only the platform's files include it.
#pragma once

#include <string>

#include "framework/platform/JavaObjects.h"
#include "java/JniHelper.h"

class CJavaHelper {
public:
    // `classPath` in the slash form, "com/korvane/game/sdk/OrvelloDelegate", copied: the
    // helper owns its text, whatever the caller's lasts.
    explicit CJavaHelper(const char* classPath);

    // The typed call: the signature follows from R and the arguments' types.
    template <typename R = void, typename... Args>
    R call(const char* method, const Args&... args) const
    {
        return k2d::JniHelper::callStatic<R>(mClassPath.c_str(), method, args...);
    }
    // A static void method whose arguments are Java objects (maps, bundles), with its
    // signature written out: `build` makes them inside a frame of `locals` local
    // references (JavaObjects::callStaticVoid).
    template <typename Build>
    void callWithObjects(const char* method, const char* signature, jint locals, Build build) const
    {
        JavaObjects::callStaticVoid(mClassPath.c_str(), method, signature, locals, build);
    }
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
