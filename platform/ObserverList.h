// CObserverList: the observers of one subject, in the order they joined,
// with each notification delivered to all of them synchronously in that order.
#pragma once

#include <algorithm>
#include <vector>

template <class Observer>
class CObserverList {
public:
    // Observers are not owned; an observer leaves before it is destroyed.
    void Add(Observer& observer) { m_observers.push_back(&observer); }
    void Remove(Observer& observer) { std::erase(m_observers, &observer); }
    const std::vector<Observer*>& observers() const { return m_observers; }

    // Calls notification with args on every observer. The delivery runs over
    // the list as it stood when it began, so that an observer may leave (or
    // another join) while it is notified.
    template <class... Params, class... Args>
    void Notify(void (Observer::*notification)(Params...), const Args&... args) const {
        for (Observer* observer : std::vector<Observer*>(m_observers)) (observer->*notification)(args...);
    }

private:
    std::vector<Observer*> m_observers;
};
