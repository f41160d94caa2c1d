#include "platform/Document.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TestDocument : public CDocument {};

// Records what it receives into a log shared with the other views.
class LoggingView : public CView {
public:
    LoggingView(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void OnDocumentMessage(unsigned message, int value) override {
        m_log.push_back(m_name + ":" + std::to_string(message) + ":" + std::to_string(value));
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// Removes itself from the document when it receives a message.
class LeavingView : public CView {
public:
    explicit LeavingView(CDocument& doc) : m_doc(doc) {}
    void OnDocumentMessage(unsigned, int) override { m_doc.RemoveView(*this); }

private:
    CDocument& m_doc;
};

} // namespace

TEST(Document, SendsToEveryViewInOrder) {
    TestDocument doc;
    std::vector<std::string> log;
    LoggingView page("page", log), memo("memo", log);
    doc.AddView(page);
    doc.AddView(memo);
    doc.SendToViews(0x52F, 2);
    doc.SendToViews(0x531, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"page:1327:2", "memo:1327:2", "page:1329:0", "memo:1329:0"}));
    doc.RemoveView(page);
    log.clear();
    doc.SendToViews(0x52F, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"memo:1327:1"}));
}

TEST(Document, AViewMayLeaveWhileAMessageIsDelivered) {
    TestDocument doc;
    std::vector<std::string> log;
    LeavingView leaving(doc);
    LoggingView memo("memo", log);
    doc.AddView(leaving);
    doc.AddView(memo);
    doc.SendToViews(0x530, 0);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(doc.views().size(), 1u);
}

TEST(Document, ModifiedFlagAndPathStartClear) {
    TestDocument doc;
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.GetPathName().empty());
    doc.SetModifiedFlag();
    EXPECT_TRUE(doc.IsModified());
    doc.SetModifiedFlag(false);
    EXPECT_FALSE(doc.IsModified());
}

TEST(MemoryProfileStore, AMissingOrOtherTypedValueReadsAsTheDefault) {
    CMemoryProfileStore store;
    EXPECT_EQ(store.GetProfileInt("Settings", "joutai", 7), 7);
    EXPECT_EQ(store.GetProfileString("Settings", "name", CString("x")).bytes(), "x");
    store.WriteProfileInt("Settings", "joutai", 2);
    store.WriteProfileString("Settings", "name", CString("abc"));
    EXPECT_EQ(store.GetProfileInt("Settings", "joutai", 7), 2);
    EXPECT_EQ(store.GetProfileString("Settings", "name", CString()).bytes(), "abc");
    EXPECT_EQ(store.GetProfileInt("Settings", "name", 5), 5);
    EXPECT_EQ(store.GetProfileInt("Window size", "joutai", 5), 5);
}
