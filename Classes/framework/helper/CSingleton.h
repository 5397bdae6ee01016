// CSingleton: the one-line singleton of the game's plain managers: the instance is made
// on the first getInstance() and kept until the process ends, like every manager.
#pragma once

template <typename T>
class CSingleton {
public:
    static T* getInstance()
    {
        if (!m_this)
            m_this = new T();
        return m_this;
    }

    static inline T* m_this = nullptr;
};
