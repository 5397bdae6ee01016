// The typed calls of CJavaHelper, apart from the class so that its header stays free of
// JNI: the platform's files that call through `call` or `callWithObjects` include this one.
#pragma once

#include "framework/platform/CJavaHelper.h"
#include "framework/platform/JavaObjects.h"
#include "java/JniHelper.h"

template <typename R, typename... Args>
R CJavaHelper::call(const char* method, const Args&... args) const
{
    return k2d::JniHelper::callStatic<R>(mClassPath.c_str(), method, args...);
}

template <typename Build>
void CJavaHelper::callWithObjects(const char* method, const char* signature, int32_t locals,
                                  Build build) const
{
    JavaObjects::callStaticVoid(mClassPath.c_str(), method, signature, jint(locals), build);
}
