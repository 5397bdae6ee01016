// The Java end of the platform tests: lists every native method that the host's classes
// declare, and calls the game's native callbacks from threads of its own.
package com.korvane.platformtest;

import com.vorn.gamesdk.BaseSdk.BaseSdk;
import com.vorn.gamesdk.BaseSdk.GameEngineAdapter;
import java.io.IOException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.Enumeration;
import java.util.List;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.jar.JarEntry;
import java.util.jar.JarFile;

public final class NativeCatalog {
    public static final AtomicInteger RUNS = new AtomicInteger();

    private NativeCatalog() {}

    // "com/vorn/gamesdk/BaseSdk/BaseSdk|nativeRunOnGLThread|(Ljava/lang/Runnable;)V", one a method.
    public static String[] natives(String jar) throws IOException, ClassNotFoundException {
        List<String> found = new ArrayList<>();
        try (JarFile file = new JarFile(jar)) {
            for (Enumeration<JarEntry> entries = file.entries(); entries.hasMoreElements();) {
                String name = entries.nextElement().getName();
                if (!name.endsWith(".class")) {
                    continue;
                }
                String path = name.substring(0, name.length() - ".class".length());
                Class<?> type = Class.forName(path.replace('/', '.'), false, NativeCatalog.class.getClassLoader());
                for (Method method : type.getDeclaredMethods()) {
                    if (Modifier.isNative(method.getModifiers())) {
                        found.add(path + "|" + method.getName() + "|" + descriptor(method));
                    }
                }
            }
        }
        return found.toArray(new String[0]);
    }

    private static String descriptor(Method method) {
        StringBuilder text = new StringBuilder("(");
        for (Class<?> parameter : method.getParameterTypes()) {
            text.append(descriptor(parameter));
        }
        return text.append(')').append(descriptor(method.getReturnType())).toString();
    }

    private static String descriptor(Class<?> type) {
        if (type.isArray()) {
            return type.getName().replace('.', '/');
        }
        if (!type.isPrimitive()) {
            return "L" + type.getName().replace('.', '/') + ";";
        }
        return switch (type.getName()) {
            case "void" -> "V";
            case "boolean" -> "Z";
            case "byte" -> "B";
            case "char" -> "C";
            case "short" -> "S";
            case "int" -> "I";
            case "long" -> "J";
            case "float" -> "F";
            case "double" -> "D";
            default -> throw new IllegalArgumentException(type.getName());
        };
    }

    // The paid-event callback `count` times from each of two threads, each thread in its order.
    public static void paidEvents(int count) throws InterruptedException {
        Thread first = new Thread(() -> {
            for (int i = 0; i < count; ++i) {
                GameEngineAdapter.onPaidEventNative("first", "", "", i);
            }
        });
        Thread second = new Thread(() -> {
            for (int i = 0; i < count; ++i) {
                GameEngineAdapter.onPaidEventNative("second", "", "", i);
            }
        });
        first.start();
        second.start();
        first.join();
        second.join();
    }

    // Two threads each hand `count` runnables to the game thread.
    public static void runnables(int count) throws InterruptedException {
        Runnable post = () -> {
            for (int i = 0; i < count; ++i) {
                BaseSdk.runOnGLThread(RUNS::incrementAndGet);
            }
        };
        Thread first = new Thread(post);
        Thread second = new Thread(post);
        first.start();
        second.start();
        first.join();
        second.join();
    }

    public static void rankData(byte[] data) {
        GameEngineAdapter.onGetRankDataNative(true, 0, data);
    }

    public static void closedAd(int code) {
        GameEngineAdapter.onFullAdClosedNative(code);
    }
}
