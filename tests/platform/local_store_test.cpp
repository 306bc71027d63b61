/*
 * Exercises the local store through real files in a temporary data folder, chosen by pointing
 * XDG_DATA_HOME at it. Calls that answer through a callback only queue the answer, so each test
 * drains the main thread before it looks at the result. Building a second store over the same
 * folder stands in for a restart and shows what was kept on disk. The event tests read the log
 * file back as text and check its size, its line starts and its newest entry.
 */
#include "platform/store/local_store.h"

#include "engine/core/timers.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/save_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

class LocalStoreTest : public testing::Test {
protected:
    void SetUp() override {
        home = std::filesystem::temp_directory_path() / ("local_store_" + std::to_string(::getpid()));
        std::filesystem::create_directories(home);
        // An optional tells a variable that was not set from one set to an empty string, so
        // TearDown can restore either state exactly.
        if (const char* before = std::getenv("XDG_DATA_HOME")) saved = before;
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        // Callbacks left by an earlier test run now, before this one starts counting answers.
        MainThread::Drain();
    }
    void TearDown() override {
        // Anything still queued runs while the temporary folder exists and the variable still
        // points to it.
        MainThread::Drain();
        if (saved)
            setenv("XDG_DATA_HOME", saved->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(home);
    }
    static std::string EventsText() { return SaveStore::Read(DataFolder::File(LocalStore::EventsFile)); }

    std::filesystem::path home;
    std::optional<std::string> saved;
};

TEST_F(LocalStoreTest, AnswersOnALaterFrameAndRemembersTheAccountAcrossStarts) {
    // Declared outside the block so that the login result outlives the first store and can be
    // compared with what the second one reads.
    std::optional<StoreAccountResult> first;
    {
        LocalStore store;
        store.CachedAccount([&first](const StoreAccountResult& r) { first = r; });
        EXPECT_FALSE(first) << "a store answers later, never inside the call";
        MainThread::Drain();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->kind, StoreAccountResult::Kind::None);

        std::optional<StoreAccountResult> login;
        store.Login({"profile"}, [&login](const StoreAccountResult& r) { login = r; });
        MainThread::Drain();
        ASSERT_TRUE(login && login->kind == StoreAccountResult::Kind::Account);
        first = login;

        int code = 0;
        store.SetComplianceCallback([&code](int c, const std::string&) { code = c; });
        store.StartCompliance(login->account.openId);
        // The code is still 0 here because compliance, too, is answered on the drain and not
        // inside the call.
        EXPECT_EQ(code, 0);
        MainThread::Drain();
        EXPECT_EQ(code, 500);
    }

    LocalStore again;
    std::optional<StoreAccountResult> cached;
    again.CachedAccount([&cached](const StoreAccountResult& r) { cached = r; });
    MainThread::Drain();
    ASSERT_TRUE(cached && cached->kind == StoreAccountResult::Kind::Account);
    // The same openId from a new store object means the account came from disk, not from memory.
    EXPECT_EQ(cached->account.openId, first->account.openId);

    again.Logout();
    again.CachedAccount([&cached](const StoreAccountResult& r) { cached = r; });
    MainThread::Drain();
    // The variable still held the account from the earlier answer, so None proves that the
    // callback ran again after the logout.
    EXPECT_EQ(cached->kind, StoreAccountResult::Kind::None);
}

TEST_F(LocalStoreTest, ADamagedAccountFileIsAFailureNotACrash) {
    SaveStore::Write(DataFolder::File(LocalStore::AccountFile), "{not json");
    LocalStore store;
    std::optional<StoreAccountResult> cached;
    store.CachedAccount([&cached](const StoreAccountResult& r) { cached = r; });
    MainThread::Drain();
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->kind, StoreAccountResult::Kind::Failed);
}

TEST_F(LocalStoreTest, TheEventsFileKeepsWholeNewestLinesUnderItsCap) {
    constexpr std::size_t Cap = 600;
    {
        LocalStore store(Cap);
        store.SetCommonProperties([] { return AnalyticsProps{{"chapter", 2}}; });
        store.SetEventUser("open-1");
        // Forty lines of over 80 bytes each make more than 3,200 bytes, over five times the cap,
        // so older lines have to be dropped.
        for (int i = 0; i < 40; ++i) store.LogEvent("building_place", {{"n", i}, {"tower", i % 2 == 0}});
        MainThread::Drain();
    }
    const std::string text = EventsText();
    EXPECT_LE(text.size(), Cap);
    std::istringstream lines(text);
    std::string line;
    int count = 0;
    std::string last;
    while (std::getline(lines, line)) {
        ++count;
        // Every line must begin with the whole prefix, so a trim that cut through the middle of a
        // line would fail here. The common property comes ahead of the event's own.
        EXPECT_EQ(line.rfind("{\"event\":\"building_place\",\"user\":\"open-1\",\"props\":{\"chapter\":2,", 0), 0u)
            << line;
        last = line;
    }
    // At fewer than 100 bytes a line, 600 bytes hold several, so this catches a trim that throws
    // away far more than it needs to.
    EXPECT_GT(count, 3);
    EXPECT_NE(last.find("\"n\":39"), std::string::npos) << "the newest event is kept";

    // A later start appends to what is there and still honours the cap.
    LocalStore later(Cap);
    later.UpdateUserProperties({{"gold", 5}});
    later.Flush();
    const std::string after = EventsText();
    EXPECT_LE(after.size(), Cap);
    EXPECT_NE(after.find("\"n\":39"), std::string::npos);
    // The user is empty because it was set on the first store only and is not kept across starts.
    // The closing newline shows that the line was written whole.
    EXPECT_NE(after.find("{\"user\":\"\",\"user_properties\":{\"gold\":5}}\n"), std::string::npos);
}

}  // namespace
