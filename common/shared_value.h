#pragma once

#include <atomic>

// A field that one thread writes while another reads it, in a record that must stay copyable.
template <class T>
class SharedValue {
public:
    SharedValue(T value = {}) : m_value(value) {}
    SharedValue(const SharedValue& other) : m_value(other) {}
    SharedValue& operator=(const SharedValue& other)
    {
        m_value = other;
        return *this;
    }
    operator T() const { return m_value; }

private:
    std::atomic<T> m_value;
};
