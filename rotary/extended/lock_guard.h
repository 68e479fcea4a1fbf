#pragma once

#include <mutex>

// Holds a mutex, if it is given one, for as long as it lives.
class Lock_GUARD {
public:
    explicit Lock_GUARD(std::mutex* mutex)
    {
        if (mutex)
            m_lock = std::unique_lock(*mutex);
    }
    virtual ~Lock_GUARD() = default;

private:
    std::unique_lock<std::mutex> m_lock;
};
