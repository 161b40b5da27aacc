#pragma once
// SingletonObject<T>: a plain manager object, default-constructed on first access as T::Instance() and
// kept for the whole run (it is never disposed).
namespace game {

template<class T> class SingletonObject {
public:
    static T* Instance()
    {
        static T instance;
        return &instance;
    }

protected:
    SingletonObject() = default;
    SingletonObject(const SingletonObject&) = delete;
    SingletonObject& operator=(const SingletonObject&) = delete;
};

}
