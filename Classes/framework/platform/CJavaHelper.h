// CJavaHelper: the typed bridge from the game to the static methods of one Java class of
// the app. It holds the class path and nothing else; every call looks the class and the
// method up afresh through the engine's JNI door (java/JniHelper.h), which fixes the JNI
// signature from the wrapper's types and answers the default when the class or method
// is missing or the method throws. Used on the game thread only.
#pragma once

#include <string>

class CJavaHelper {
public:
    // `classPath` in the slash form, "com/korvane/game/sdk/OrvelloDelegate".
    explicit CJavaHelper(const char* classPath);

    void call_Java_Void_Void(const std::string& method);
    void call_Java_Void_Bool(const std::string& method, bool value);
    void call_Java_Void_Int(const std::string& method, int value);
    void call_Java_Void_String(const std::string& method, const std::string& text);
    void call_Java_Void_String2(const std::string& method, const std::string& text1,
                                const std::string& text2);
    void call_Java_Void_String3(const std::string& method, const std::string& text1, const std::string& text2,
                                const std::string& text3);
    void call_Java_Void_StringInt(const std::string& method, const std::string& text, int value);
    bool call_Java_Bool_Void(const std::string& method);
    bool call_Java_Bool_Int(const std::string& method, int value);
    bool call_Java_Bool_String(const std::string& method, const std::string& text);
    bool call_Java_Bool_String2(const std::string& method, const std::string& text1,
                                const std::string& text2);
    std::string call_Java_String_Void(const std::string& method);
    std::string call_Java_String_String(const std::string& method, const std::string& text);
    int call_Java_Int_Void(const std::string& method);
    int call_Java_Int_String(const std::string& method, const std::string& text);
    int call_Java_Int_StringInt(const std::string& method, const std::string& text, int value);
    float call_Java_Float_Void(const std::string& method);
    float call_Java_Float_String(const std::string& method, const std::string& text);

    [[nodiscard]] const std::string& classPath() const { return mClassPath; }

private:
    template <typename R, typename... Args>
    R call(const std::string& method, const Args&... args);

    std::string mClassPath;
};
