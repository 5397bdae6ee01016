#include "framework/platform/CJavaHelper.h"

#include "java/JniHelper.h"

CJavaHelper::CJavaHelper(const char* classPath) : mClassPath(classPath ? classPath : "") {}

template <typename R, typename... Args>
R CJavaHelper::call(const std::string& method, const Args&... args)
{
    return k2d::JniHelper::callStatic<R>(mClassPath.c_str(), method.c_str(), args...);
}

// The interface takes its texts by value; they are only read.
// NOLINTBEGIN(performance-unnecessary-value-param)
void CJavaHelper::call_Java_Void_Void(std::string method)
{
    call<void>(method);
}

void CJavaHelper::call_Java_Void_Bool(std::string method, bool value)
{
    call<void>(method, value);
}

void CJavaHelper::call_Java_Void_Int(std::string method, int value)
{
    call<void>(method, value);
}

void CJavaHelper::call_Java_Void_String(std::string method, std::string text)
{
    call<void>(method, text);
}

void CJavaHelper::call_Java_Void_String2(std::string method, std::string text1, std::string text2)
{
    call<void>(method, text1, text2);
}

void CJavaHelper::call_Java_Void_String3(std::string method, std::string text1, std::string text2,
                                         std::string text3)
{
    call<void>(method, text1, text2, text3);
}

void CJavaHelper::call_Java_Void_StringInt(std::string method, std::string text, int value)
{
    call<void>(method, text, value);
}

bool CJavaHelper::call_Java_Bool_Void(std::string method)
{
    return call<bool>(method);
}

bool CJavaHelper::call_Java_Bool_Int(std::string method, int value)
{
    return call<bool>(method, value);
}

bool CJavaHelper::call_Java_Bool_String(std::string method, std::string text)
{
    return call<bool>(method, text);
}

bool CJavaHelper::call_Java_Bool_String2(std::string method, std::string text1, std::string text2)
{
    return call<bool>(method, text1, text2);
}

std::string CJavaHelper::call_Java_String_Void(std::string method)
{
    return call<std::string>(method);
}

std::string CJavaHelper::call_Java_String_String(std::string method, std::string text)
{
    return call<std::string>(method, text);
}

int CJavaHelper::call_Java_Int_Void(std::string method)
{
    return call<int>(method);
}

int CJavaHelper::call_Java_Int_String(std::string method, std::string text)
{
    return call<int>(method, text);
}

int CJavaHelper::call_Java_Int_StringInt(std::string method, std::string text, int value)
{
    return call<int>(method, text, value);
}

float CJavaHelper::call_Java_Float_Void(std::string method)
{
    return call<float>(method);
}

float CJavaHelper::call_Java_Float_String(std::string method, std::string text)
{
    return call<float>(method, text);
}
// NOLINTEND(performance-unnecessary-value-param)
