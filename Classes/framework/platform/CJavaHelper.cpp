/*
 * Gives the typed Java call a set of plain, non-template entry points for fixed combinations of
 * result and arguments. Each wrapper hands its arguments on unchanged, and their C++ types
 * together with the result type choose the Java overload that is looked up. Nothing is cached
 * between calls, so the stored class path is the only state.
 */
#include "framework/platform/CJavaHelperCalls.h"

// A null path becomes an empty one, since a std::string must not be built from null.
CJavaHelper::CJavaHelper(const char* classPath) : mClassPath(classPath ? classPath : "") {}

// The match is exact, result type included: a method with the same name but other types answers
// false.
bool CJavaHelper::has(const char* method, const char* signature) const
{
    k2d::JniHelper::MethodInfo info;
    if (!k2d::JniHelper::getStaticMethodInfo(info, mClassPath.c_str(), method, signature))
        return false;
    // A successful lookup leaves a local reference to the class, which would otherwise stay in the
    // thread's table until control returns to Java.
    info.env->DeleteLocalRef(info.classId);
    return true;
}

// The interface takes its texts by value; they are only read.
// NOLINTBEGIN(performance-unnecessary-value-param)
void CJavaHelper::call_Java_Void_Void(std::string method) const
{
    call<void>(method.c_str());
}

// A bool stays a Java boolean (Z), so a method declared with an int (I) is not found from here.
void CJavaHelper::call_Java_Void_Bool(std::string method, bool value) const
{
    call<void>(method.c_str(), value);
}

void CJavaHelper::call_Java_Void_Int(std::string method, int value) const
{
    call<void>(method.c_str(), value);
}

void CJavaHelper::call_Java_Void_String(std::string method, std::string text) const
{
    call<void>(method.c_str(), text);
}

void CJavaHelper::call_Java_Void_String2(std::string method, std::string text1, std::string text2) const
{
    call<void>(method.c_str(), text1, text2);
}

void CJavaHelper::call_Java_Void_String3(std::string method, std::string text1, std::string text2,
                                         std::string text3) const
{
    call<void>(method.c_str(), text1, text2, text3);
}

void CJavaHelper::call_Java_Void_StringInt(std::string method, std::string text, int value) const
{
    call<void>(method.c_str(), text, value);
}

// The default for a missing or throwing method looks like a real answer; has() can tell beforehand
// whether the method exists.
bool CJavaHelper::call_Java_Bool_Void(std::string method) const
{
    return call<bool>(method.c_str());
}

bool CJavaHelper::call_Java_Bool_Int(std::string method, int value) const
{
    return call<bool>(method.c_str(), value);
}

bool CJavaHelper::call_Java_Bool_String(std::string method, std::string text) const
{
    return call<bool>(method.c_str(), text);
}

bool CJavaHelper::call_Java_Bool_String2(std::string method, std::string text1, std::string text2) const
{
    return call<bool>(method.c_str(), text1, text2);
}

std::string CJavaHelper::call_Java_String_Void(std::string method) const
{
    return call<std::string>(method.c_str());
}

std::string CJavaHelper::call_Java_String_String(std::string method, std::string text) const
{
    return call<std::string>(method.c_str(), text);
}

int CJavaHelper::call_Java_Int_Void(std::string method) const
{
    return call<int>(method.c_str());
}

int CJavaHelper::call_Java_Int_String(std::string method, std::string text) const
{
    return call<int>(method.c_str(), text);
}

// The order counts: this reaches (Ljava/lang/String;I)I, not a method taking the int first.
int CJavaHelper::call_Java_Int_StringInt(std::string method, std::string text, int value) const
{
    return call<int>(method.c_str(), text, value);
}

float CJavaHelper::call_Java_Float_Void(std::string method) const
{
    return call<float>(method.c_str());
}

float CJavaHelper::call_Java_Float_String(std::string method, std::string text) const
{
    return call<float>(method.c_str(), text);
}
// NOLINTEND(performance-unnecessary-value-param)
