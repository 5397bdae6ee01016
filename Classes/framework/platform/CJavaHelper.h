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

    // Every text goes by value, as the bridge's interface gives it.
    void call_Java_Void_Void(std::string method);
    void call_Java_Void_Bool(std::string method, bool value);
    void call_Java_Void_Int(std::string method, int value);
    void call_Java_Void_String(std::string method, std::string text);
    void call_Java_Void_String2(std::string method, std::string text1, std::string text2);
    void call_Java_Void_String3(std::string method, std::string text1, std::string text2, std::string text3);
    void call_Java_Void_StringInt(std::string method, std::string text, int value);
    bool call_Java_Bool_Void(std::string method);
    bool call_Java_Bool_Int(std::string method, int value);
    bool call_Java_Bool_String(std::string method, std::string text);
    bool call_Java_Bool_String2(std::string method, std::string text1, std::string text2);
    std::string call_Java_String_Void(std::string method);
    std::string call_Java_String_String(std::string method, std::string text);
    int call_Java_Int_Void(std::string method);
    int call_Java_Int_String(std::string method, std::string text);
    int call_Java_Int_StringInt(std::string method, std::string text, int value);
    float call_Java_Float_Void(std::string method);
    float call_Java_Float_String(std::string method, std::string text);

private:
    template <typename R, typename... Args>
    R call(const std::string& method, const Args&... args);

    std::string mClassPath;
};
