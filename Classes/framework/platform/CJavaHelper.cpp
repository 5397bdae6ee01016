#include "framework/platform/CJavaHelper.h"

#include "java/JniHelper.h"

CJavaHelper::CJavaHelper(const char* classPath) : mClassPath(classPath ? classPath : "") {}

template <typename R, typename... Args>
R CJavaHelper::call(const std::string& method, const Args&... args)
{
    return k2d::JniHelper::callStatic<R>(mClassPath.c_str(), method.c_str(), args...);
}

void CJavaHelper::call_Java_Void_Void(const std::string& method)
{
    call<void>(method);
}

void CJavaHelper::call_Java_Void_Bool(const std::string& method, bool value)
{
    call<void>(method, value);
}

void CJavaHelper::call_Java_Void_Int(const std::string& method, int value)
{
    call<void>(method, value);
}

void CJavaHelper::call_Java_Void_String(const std::string& method, const std::string& text)
{
    call<void>(method, text);
}

void CJavaHelper::call_Java_Void_String2(const std::string& method, const std::string& text1,
                                         const std::string& text2)
{
    call<void>(method, text1, text2);
}

void CJavaHelper::call_Java_Void_String3(const std::string& method, const std::string& text1,
                                         const std::string& text2, const std::string& text3)
{
    call<void>(method, text1, text2, text3);
}

void CJavaHelper::call_Java_Void_StringInt(const std::string& method, const std::string& text, int value)
{
    call<void>(method, text, value);
}

bool CJavaHelper::call_Java_Bool_Void(const std::string& method)
{
    return call<bool>(method);
}

bool CJavaHelper::call_Java_Bool_Int(const std::string& method, int value)
{
    return call<bool>(method, value);
}

bool CJavaHelper::call_Java_Bool_String(const std::string& method, const std::string& text)
{
    return call<bool>(method, text);
}

bool CJavaHelper::call_Java_Bool_String2(const std::string& method, const std::string& text1,
                                         const std::string& text2)
{
    return call<bool>(method, text1, text2);
}

std::string CJavaHelper::call_Java_String_Void(const std::string& method)
{
    return call<std::string>(method);
}

std::string CJavaHelper::call_Java_String_String(const std::string& method, const std::string& text)
{
    return call<std::string>(method, text);
}

int CJavaHelper::call_Java_Int_Void(const std::string& method)
{
    return call<int>(method);
}

int CJavaHelper::call_Java_Int_String(const std::string& method, const std::string& text)
{
    return call<int>(method, text);
}

int CJavaHelper::call_Java_Int_StringInt(const std::string& method, const std::string& text, int value)
{
    return call<int>(method, text, value);
}

float CJavaHelper::call_Java_Float_Void(const std::string& method)
{
    return call<float>(method);
}

float CJavaHelper::call_Java_Float_String(const std::string& method, const std::string& text)
{
    return call<float>(method, text);
}
