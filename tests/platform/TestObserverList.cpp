/*
 * Checks a list of observers that calls a given member function, with its arguments, on each
 * observer in the order they were added. The observers write to a shared log, so the order of
 * delivery across them can be compared as one sequence. The list holds plain pointers to the
 * observers, so a test keeps them alive while they are notified.
 */
#include "platform/ObserverList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Observer {
public:
    virtual ~Observer() = default;
    virtual void OnChanged(int value) = 0;
    virtual void OnReset() {}
};

// Records what it receives into a log shared with the other observers.
class LoggingObserver : public Observer {
public:
    LoggingObserver(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void OnChanged(int value) override { m_log.push_back(m_name + ":changed " + std::to_string(value)); }
    void OnReset() override { m_log.push_back(m_name + ":reset"); }

private:
    std::string m_name;
    // A reference, so the log has to outlive the observer.
    std::vector<std::string>& m_log;
};

// Leaves the list when it is notified.
class LeavingObserver : public Observer {
public:
    explicit LeavingObserver(CObserverList<Observer>& list) : m_list(list) {}
    // Runs inside Notify(), so the list changes while it is being walked.
    void OnChanged(int) override { m_list.Remove(*this); }

private:
    CObserverList<Observer>& m_list;
};

} // namespace

TEST(ObserverList, NotifiesEveryObserverInTheOrderTheyJoined) {
    CObserverList<Observer> list;
    std::vector<std::string> log;
    LoggingObserver page("page", log), memo("memo", log);
    list.Add(page);
    list.Add(memo);
    list.Notify(&Observer::OnChanged, 2);
    list.Notify(&Observer::OnReset);
    // The same Notify() serves member functions with and without arguments, and one notification
    // reaches both observers before the next begins.
    EXPECT_EQ(log, (std::vector<std::string>{"page:changed 2", "memo:changed 2", "page:reset", "memo:reset"}));
    list.Remove(page);
    log.clear();
    list.Notify(&Observer::OnChanged, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"memo:changed 1"}));
}

TEST(ObserverList, AnObserverMayLeaveWhileANotificationIsDelivered) {
    CObserverList<Observer> list;
    std::vector<std::string> log;
    LeavingObserver leaving(list);
    LoggingObserver memo("memo", log);
    list.Add(leaving);
    list.Add(memo);
    list.Notify(&Observer::OnChanged, 0);
    // leaving stands first and removes itself. A plain index loop would then find memo moved to
    // index 0, go on to index 1 and skip it; memo must still be told.
    EXPECT_EQ(log, std::vector<std::string>{"memo:changed 0"});
    EXPECT_EQ(list.observers(), std::vector<Observer*>{&memo});
}
