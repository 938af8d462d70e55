// The analytics sender against a collector this test starts on 127.0.0.1.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/analytics/local_analytics.h"
#include "engine/core/log.h"
#include "tests/engine/analytics/test_collector.h"
#include "tests/kit/hostile_files.h"
#include "tests/kit/param_name.h"
#include "tests/kit/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_collector::TestCollector;
using Requests = std::vector<TestCollector::Request>;
using namespace std::chrono_literals;

// Twenty upper-case letters and digits, the form the sender accepts. expect_key_kept_secret
// searches files and log for this exact text, so it must stay something that could not turn up
// there by chance.
constexpr const char* kKey = "QZ7K2M9X4B8N1V6C3L5P";

// Any 2xx counts as taken. A redirect does not: with 302 the batch is still owed and has to come
// again.
bool taken(const TestCollector::Request& r) {
    return r.answered >= 200 && r.answered < 300;
}

// The seq of every event in every batch a collector took, in the order they came.
std::vector<uint64_t> taken_seqs(const Requests& requests) {
    std::vector<uint64_t> out;
    for (const auto& r : requests) {
        // The events of a refused batch arrive again in a later request, so counting them here
        // would make a proper retry look like a duplicate.
        if (!taken(r)) continue;
        // parse and at throw on a malformed body or a missing field, so a taken batch of the wrong
        // shape fails the test instead of being passed over.
        const nlohmann::json body = nlohmann::json::parse(r.body);
        for (const auto& e : body.at("events")) out.push_back(e.at("seq").get<uint64_t>());
    }
    return out;
}

// A file that cannot be opened reads as an empty string.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Common ground for tests that run a real sender over a temporary directory. The usual order is
// configure(), open(), log events, wait on the collector or the log, then reset the analytics
// object before judging the requests, so that they can no longer change. That object works with
// log_ and the files under dir_, so each test holds it as a local, which is destroyed before the
// fixture's members.
class SenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        log_.set_echo(false);
        // A proxy set for the machine must not stand between the sender and its collector.
        setenv("no_proxy", "127.0.0.1", 1);
    }

    // Short waits keep the retry tests fast: with pauses of at most 40 ms, even six refusals in a
    // row cost about a quarter of a second. The limit of 4 events makes ten events need at least
    // three batches.
    static eng::SenderOptions quick() {
        eng::SenderOptions o;
        o.linger_ms = 0;
        o.first_retry_ms = 10;
        o.max_retry_ms = 40;
        o.connect_timeout_ms = 1000;
        o.request_timeout_ms = 2000;
        o.final_flush_ms = 300;
        o.max_batch_events = 4;
        return o;
    }
    // Call this before open(). A test that opens twice in the same directory needs it only once,
    // since the file stays.
    void configure(const std::string& collector, const std::string& key = kKey) {
        // Each inner pair starts with a string, so nlohmann::json builds an object here and not an
        // array of arrays.
        dir_.write("analytics.json",
                   nlohmann::json{{"api_key", key}, {"collector", collector}}.dump());
    }
    // Starting the session writes an event of its own, so the events file holds one line more than
    // the test logs: 9 calls to log_event give 10 lines. The counts expected throughout these
    // tests include it.
    std::unique_ptr<eng::LocalAnalytics> open(eng::SenderOptions options = quick(),
                                              size_t cap = eng::EventLogFile::kDefaultCap) {
        auto a = std::make_unique<eng::LocalAnalytics>(log_, dir_.path(),
                                                       eng::LocalAnalytics::Clock{}, cap);
        // The options go in before start_session, because the session's first event already gives
        // the sender something to send.
        a->set_sender_options(options);
        eng::AnalyticsSessionConfig config;
        config.continue_session_ms = 6000;
        a->start_session(config, {});
        return a;
    }
    fs::path events_path() const { return dir_.path() / "analytics" / "events.jsonl"; }
    // Throws on a line that is not JSON, so this and file_seqs serve only files written whole by
    // the analytics object. A missing file gives an empty list.
    std::vector<nlohmann::json> file_lines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(events_path());
        for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l));
        return out;
    }
    std::vector<uint64_t> file_seqs() const {
        std::vector<uint64_t> out;
        for (const auto& l : file_lines()) out.push_back(l.at("seq").get<uint64_t>());
        return out;
    }
    // Every line of the events file has been taken.
    std::function<bool(const Requests&)> all_of_file_taken() const {
        // The file is read afresh on each call, so events logged after the predicate was made
        // count too. It asks only that the file's seqs are among those taken: file {1, 2} with {1}
        // taken is false, while file {5, 6} with {1, 5, 6} taken is true. Repeats and extras need
        // checks of their own.
        return [this](const Requests& r) {
            std::vector<uint64_t> got = taken_seqs(r);
            std::set<uint64_t> have(got.begin(), got.end());
            for (uint64_t s : file_seqs())
                if (!have.count(s)) return false;
            return true;
        };
    }
    // Counts lines, not occurrences: a line holding the text twice adds one.
    int log_count(const std::string& text) const {
        int n = 0;
        for (const auto& l : log_.lines()) n += l.find(text) != std::string::npos;
        return n;
    }
    // Passes the sender's news on until a line holding `text` is in the log (ten seconds at most).
    bool wait_for_news(eng::LocalAnalytics& a, const std::string& text) {
        const auto end = std::chrono::steady_clock::now() + 10s;
        // The comma operator runs pass_on_news before every look at the log. Without it the loop
        // could watch a log that the sender's news had not reached.
        while (a.pass_on_news(), log_count(text) == 0) {
            // The deadline is checked after the log, so a line that arrives in the last round
            // still counts.
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    void expect_key_kept_secret() const {
        EXPECT_EQ(slurp(events_path()).find(kKey), std::string::npos);
        EXPECT_EQ(slurp(dir_.path() / "analytics" / "sent.json").find(kKey), std::string::npos);
        for (const auto& l : log_.lines()) EXPECT_EQ(l.find(kKey), std::string::npos) << l;
    }
    // Finds repeats only; an event that never arrived leaves no trace here. Callers therefore also
    // compare the seqs, or their number, with what the file should hold.
    static void expect_each_once(const std::vector<uint64_t>& seqs) {
        std::map<uint64_t, int> times;
        for (uint64_t s : seqs) ++times[s];
        for (auto [seq, n] : times) EXPECT_EQ(n, 1) << "seq " << seq;
    }

    kit::TempDir dir_{"mg-sender"};
    eng::Log log_;
};

TEST_F(SenderTest, BatchesCarryTheFileLinesOnceWithTheKeyInAHeaderOnly) {
    TestCollector collector;
    ASSERT_TRUE(collector.listening());
    configure(collector.url());
    auto a = open();
    ASSERT_TRUE(a->sending());
    for (int i = 0; i < 9; ++i) a->log_event("Level", {{"Started", std::to_string(i + 1)}});
    // The result is kept and asserted two lines further down, so that the sender's news is in the
    // log by the time a failure prints it.
    bool ok = collector.wait_until(all_of_file_taken());
    a->pass_on_news();
    ASSERT_TRUE(ok) << ::testing::PrintToString(log_.lines());
    a.reset();  // stops the sender: nothing more may arrive
    const Requests requests = collector.requests();
    std::vector<nlohmann::json> got;
    for (const auto& r : requests) {
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.target, "/events");
        EXPECT_EQ(r.headers.at("content-type"), "application/json");
        EXPECT_EQ(r.headers.at("x-api-key"), kKey);
        // With exceptions turned off, a bad body becomes a discarded value. It is not an object,
        // so the next check fails and prints the body, and body["events"] is not evaluated.
        nlohmann::json body = nlohmann::json::parse(r.body, nullptr, false);
        ASSERT_TRUE(body.is_object() && body["events"].is_array()) << r.body;
        EXPECT_GE(body["events"].size(), 1u);
        // The limit is max_batch_events from quick().
        EXPECT_LE(body["events"].size(), 4u);
        for (const auto& e : body["events"]) got.push_back(e);
    }
    // Compares whole events, not just their seqs, so a changed field, a wrong order, a gap and a
    // repeat all fail here.
    EXPECT_EQ(got, file_lines()) << "every line once, in order, as written";
    EXPECT_EQ(got.size(), 10u);
    // The marker holds only the seq of the last event taken. The extra parentheses keep the commas
    // inside the braces from splitting the macro's arguments.
    EXPECT_EQ(nlohmann::json::parse(slurp(dir_.path() / "analytics" / "sent.json")),
              (nlohmann::json{{"seq", got.back()["seq"]}}));
    expect_key_kept_secret();
    EXPECT_EQ(log_.warning_count(), 0u);
}

struct AnswersCase {
    std::vector<int> answers;  // before the collector answers 200
    // Names the first answer only. With 503, 429, 404 the log speaks of 503 and stays quiet about
    // the other two, because they belong to the same run of failures.
    std::string first_news;
};
std::string describe(const AnswersCase& c) {
    std::string s = "answers";
    for (int a : c.answers) s.append(" ").append(std::to_string(a));
    return s;
}
// GoogleTest finds this overload by the argument's type and uses it to show the parameter in
// failure messages; otherwise it would print raw bytes.
void PrintTo(const AnswersCase& c, std::ostream* os) {
    *os << describe(c);
}

// SenderTest already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class SenderAnswers : public SenderTest, public ::testing::WithParamInterface<AnswersCase> {};

// Only a 2xx answer takes a batch; anything else is sent again after a back-off, and the log
// hears of it once per run of failures, never with the key.
TEST_P(SenderAnswers, EveryEventArrivesExactlyOnceWhateverCameBefore) {
    const AnswersCase& c = GetParam();
    TestCollector collector;
    // Set before open(), so that the sender's very first request already meets the first listed
    // answer.
    collector.answer_with(c.answers);
    configure(collector.url());
    auto a = open();
    for (int i = 0; i < 5; ++i) a->log_event("Video", {{"rewardedVideo", std::to_string(i)}});
    ASSERT_TRUE(collector.wait_until(all_of_file_taken())) << "lines: " << file_seqs().size();
    // The collector records a batch as taken before the sender has dealt with the answer. Without
    // this wait the recovery line might not be in the log when it is counted below.
    ASSERT_TRUE(wait_for_news(*a, "the collector takes events again"));
    a.reset();
    const Requests requests = collector.requests();
    expect_each_once(taken_seqs(requests));
    // Five videos and the session's own event.
    EXPECT_EQ(taken_seqs(requests).size(), 6u);
    size_t refused = 0;
    for (const auto& r : requests) refused += !taken(r);
    // Each listed answer is used up by exactly one request, so the sender neither gives up early
    // nor sends extra requests that get refused.
    EXPECT_EQ(refused, c.answers.size());
    EXPECT_EQ(log_count(c.first_news), 1);
    EXPECT_EQ(log_count("events are kept and sent again later"), 1);
    EXPECT_EQ(log_count("the collector takes events again"), 1);
    EXPECT_EQ(log_.warning_count(), 1u) << "the recovery is news, not a warning";
    expect_key_kept_secret();
}

INSTANTIATE_TEST_SUITE_P(
    Table, SenderAnswers,
    ::testing::Values(AnswersCase{{500, 500, 500}, "the collector answered 500"},
                      AnswersCase{{503, 429, 404}, "the collector answered 503"},
                      AnswersCase{{302}, "the collector answered 302"},
                      AnswersCase{{401, 500, 500, 500, 500, 500}, "the collector answered 401"}),
    kit::named_by<AnswersCase>(describe));

TEST_F(SenderTest, NothingIsLostWhileOfflineAndAllGoesOnceWhenTheCollectorComesUp) {
    TestCollector collector(TestCollector::Start::Offline);
    // The address is already settled while the collector is offline, so the same configuration
    // still holds once it comes up.
    configure(collector.url());
    auto a = open();
    for (int i = 0; i < 6; ++i) a->log_event("Level", {{"Completed", std::to_string(i)}});
    ASSERT_TRUE(wait_for_news(*a, "cannot reach the collector"));
    // With pauses of at most 40 ms, this leaves room for further failed tries, which must not add
    // a second line to the log.
    std::this_thread::sleep_for(100ms);  // more tries, refused
    a->pass_on_news();
    EXPECT_EQ(log_count("cannot reach the collector"), 1);
    EXPECT_EQ(file_lines().size(), 7u);
    // No marker appears until a batch has been taken.
    EXPECT_FALSE(fs::exists(dir_.path() / "analytics" / "sent.json"));

    collector.come_online();
    ASSERT_TRUE(collector.listening());
    ASSERT_TRUE(collector.wait_until(all_of_file_taken()));
    ASSERT_TRUE(wait_for_news(*a, "the collector takes events again"));
    a.reset();
    expect_each_once(taken_seqs(collector.requests()));
    // Stronger than the check above: the backlog arrives complete and in file order.
    EXPECT_EQ(taken_seqs(collector.requests()), file_seqs());
    expect_key_kept_secret();
}

// The first run's collector takes some events and then refuses the rest; the next run sends
// exactly those it had not taken, and numbers its own after them.
TEST_F(SenderTest, ARestartSendsWhatTheLastRunLeftAndNothingTwice) {
    TestCollector collector;
    configure(collector.url());
    {
        // The inner scope ends the first run, including its final flush, before anything is
        // counted or the collector is changed.
        auto a = open();
        a->log_event("Level", {{"Started", "1"}});
        ASSERT_TRUE(collector.wait_until(all_of_file_taken()));
        // Far more refusals than the first run can use up, so its final flush is refused as well
        // and events 3 and 4 stay owed.
        collector.answer_with(std::vector<int>(100000, 500));
        a->log_event("Level", {{"Completed", "1"}});
        a->log_event("Level", {{"Started", "2"}});
        // Makes sure that the first run really tried the new events and was refused, rather than
        // stopping before it sent them.
        ASSERT_TRUE(collector.wait_until([](const Requests& r) {
            for (const auto& x : r)
                if (x.answered == 500) return true;
            return false;
        }));
    }
    const size_t sent_before = taken_seqs(collector.requests()).size();
    EXPECT_EQ(sent_before, 2u);
    EXPECT_EQ(file_lines().size(), 4u);
    // Clears the remaining refusals between the runs; the second run must meet a collector that
    // answers 200 from the start.
    collector.answer_with({});
    auto b = open();
    b->log_event("Level", {{"Failed", "2"}});
    ASSERT_TRUE(collector.wait_until(all_of_file_taken()));
    b.reset();
    const std::vector<uint64_t> seqs = taken_seqs(collector.requests());
    expect_each_once(seqs);
    EXPECT_EQ(seqs, file_seqs());
    // 1 and 2 were taken in the first run, 3 and 4 were refused and left over, 5 comes from
    // opening the second session and 6 is the Failed event.
    EXPECT_EQ(seqs, (std::vector<uint64_t>{1, 2, 3, 4, 5, 6}));
}

struct CapCase {
    bool online_during_burst;
};
std::string describe(const CapCase& c) {
    return c.online_during_burst ? "online during the burst" : "offline during the burst";
}
void PrintTo(const CapCase& c, std::ostream* os) {
    *os << describe(c);
}

class SenderCap : public SenderTest, public ::testing::WithParamInterface<CapCase> {};

// The events file is rewritten past its cap, under the sender: what is left of it still goes
// once, the drop note with it, and nothing that went before goes again.
TEST_P(SenderCap, TheCapsRewriteNeitherRepeatsNorSkipsALine) {
    TestCollector collector(GetParam().online_during_burst ? TestCollector::Start::Online
                                                           : TestCollector::Start::Offline);
    configure(collector.url());
    auto a = open(quick(), 4096);
    // Even at some 60 bytes a line, 150 events come to about 9000 bytes, well past the cap of
    // 4096, so the file is rewritten during the burst.
    for (int i = 0; i < 150; ++i) a->log_event("Burst", {{"n", std::to_string(i)}});
    // This matters for the offline case, where the whole burst is over before the first batch can
    // be taken.
    collector.come_online();
    ASSERT_TRUE(collector.wait_until(all_of_file_taken()));
    a.reset();
    const std::vector<uint64_t> seqs = taken_seqs(collector.requests());
    expect_each_once(seqs);
    EXPECT_EQ(seqs.back(), file_seqs().back());
    // Rising, but not necessarily without gaps: lines dropped before the sender read them never
    // arrive.
    for (size_t i = 1; i < seqs.size(); ++i) EXPECT_LT(seqs[i - 1], seqs[i]);
    int drop_notes = 0;
    for (const auto& l : file_lines()) drop_notes += l["event"] == "events_dropped";
    EXPECT_GE(drop_notes, 1);
    // Whatever went that the file no longer has was read before the cap dropped it.
    const std::vector<uint64_t> kept = file_seqs();
    // Say the file kept 90 to 151. A taken 20 is fine, since it went before the cap dropped it; a
    // taken 100 that the file lacks would mean a line vanished from the middle. binary_search
    // relies on the file's seqs being in rising order.
    for (uint64_t seq : seqs) {
        if (!std::binary_search(kept.begin(), kept.end(), seq)) {
            EXPECT_LT(seq, kept.front());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SenderCap, ::testing::Values(CapCase{true}, CapCase{false}),
                         kit::named_by<CapCase>(describe));

struct AddressCase {
    std::string name;
    std::string config;  // analytics.json; PORT stands for a port held, with nothing listening
    bool sending;
    std::string warning;  // the one warning expected, "" for none
};
std::string describe(const AddressCase& c) {
    return c.name;
}
void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << c.name << ": " << c.config;
}

class SenderAddresses : public SenderTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(SenderAddresses, OnlyHttpAndHttpsCollectorsWithAGoodKeyAreSentTo) {
    const AddressCase& c = GetParam();
    TestCollector offline(TestCollector::Start::Offline);
    std::string config = c.config;
    // Cases without PORT keep their text unchanged.
    if (size_t at = config.find("PORT"); at != std::string::npos)
        config.replace(at, 4, std::to_string(offline.port()));
    dir_.write("analytics.json", config);
    auto a = open();
    a->log_event("Level", {{"Started", "1"}});
    // sending() tells whether the configuration was accepted, not whether the collector can be
    // reached: it is true for the http case although nothing listens.
    EXPECT_EQ(a->sending(), c.sending);
    a.reset();
    EXPECT_EQ(log_.warning_count(), c.warning.empty() ? 0u : 1u)
        << ::testing::PrintToString(log_.lines());
    // An empty text is found in every line, so log_count("") would count the whole log.
    if (!c.warning.empty()) {
        EXPECT_EQ(log_count(c.warning), 1);
    }
    // Events are written to the file whether or not they can be sent.
    EXPECT_EQ(file_lines().size(), 2u);
    // The first ten characters are shared by the good key and the malformed one, so this also
    // catches a warning that quotes the key it rejects.
    for (const auto& l : log_.lines()) EXPECT_EQ(l.find("ABCDEFGHIJ"), std::string::npos) << l;
}

// A missing key or collector means sending is simply off, without a warning. A value that is
// present but unusable gives exactly one.
INSTANTIATE_TEST_SUITE_P(
    Table, SenderAddresses,
    ::testing::Values(
        AddressCase{"http",
                    R"({"api_key":"ABCDEFGHIJ0123456789","collector":"http://127.0.0.1:PORT/e"})",
                    true, ""},
        AddressCase{"https in capitals",
                    R"({"api_key":"ABCDEFGHIJ0123456789","collector":"HTTPS://127.0.0.1:PORT"})",
                    true, ""},
        AddressCase{"ftp", R"({"api_key":"ABCDEFGHIJ0123456789","collector":"ftp://127.0.0.1/e"})",
                    false, "is not http:// or https://"},
        AddressCase{"file",
                    R"({"api_key":"ABCDEFGHIJ0123456789","collector":"file:///etc/passwd"})", false,
                    "is not http:// or https://"},
        AddressCase{"no scheme",
                    R"({"api_key":"ABCDEFGHIJ0123456789","collector":"127.0.0.1:8080"})", false,
                    "is not http:// or https://"},
        AddressCase{"nothing after the scheme",
                    R"({"api_key":"ABCDEFGHIJ0123456789","collector":"http://"})", false,
                    "is not http:// or https://"},
        AddressCase{"not a string", R"({"api_key":"ABCDEFGHIJ0123456789","collector":5})", false,
                    "\"collector\" is not a string"},
        AddressCase{"bad key",
                    R"({"api_key":"ABCDEFGHIJ012345678x","collector":"http://127.0.0.1:PORT"})",
                    false, "is not 20 upper-case letters and digits"},
        AddressCase{"no key", R"({"collector":"http://127.0.0.1:PORT"})", false, ""},
        AddressCase{"no collector", R"({"api_key":"ABCDEFGHIJ0123456789"})", false, ""}),
    kit::named_by<AddressCase>(describe));

struct StopCase {
    bool silent_collector;  // takes the request and never answers; else nothing listens
};
std::string describe(const StopCase& c) {
    return c.silent_collector ? "a collector that never answers" : "nothing listening";
}
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << describe(c);
}

class SenderStop : public SenderTest, public ::testing::WithParamInterface<StopCase> {};

// Shutting down waits for no collector: with long time-outs and back-offs, the sender still
// stops within its short final allowance.
TEST_P(SenderStop, ShuttingDownNeverHangsOnTheCollector) {
    const bool silent = GetParam().silent_collector;
    TestCollector collector(silent ? TestCollector::Start::Online : TestCollector::Start::Offline);
    collector.set_silent(true);
    configure(collector.url());
    eng::SenderOptions slow = quick();
    // Each of these waits lasts 30 seconds or more, so a shutdown that sat through any one of them
    // would overshoot the 3 second limit below by far.
    slow.first_retry_ms = slow.max_retry_ms = 60000;
    slow.connect_timeout_ms = 30000;
    slow.request_timeout_ms = 60000;
    slow.final_flush_ms = 200;
    auto a = open(slow);
    a->log_event("Level", {{"Started", "1"}});
    // Each branch first brings the sender into the wait that shutdown must break: an open request
    // without an answer, or the pause after a refused connection. Resetting earlier could miss
    // that state.
    if (silent)
        ASSERT_TRUE(collector.wait_until([](const Requests& r) { return !r.empty(); }));
    else  // refused, now waiting out the back-off
        ASSERT_TRUE(wait_for_news(*a, "cannot reach the collector"));
    const auto start = std::chrono::steady_clock::now();
    a.reset();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, 3s) << "the exit waited for the collector";
    // The unsent events are still in the file for a later run.
    EXPECT_EQ(file_lines().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Table, SenderStop, ::testing::Values(StopCase{true}, StopCase{false}),
                         kit::named_by<StopCase>(describe));

struct EndlessCase {
    std::string name;
    kit::Hostile form;
    bool sends;  // the last line reaches the collector
};
std::string describe(const EndlessCase& c) {
    return c.name;
}
void PrintTo(const EndlessCase& c, std::ostream* os) {
    *os << describe(c);
}

class SenderEndless : public SenderTest, public ::testing::WithParamInterface<EndlessCase> {};

// The events file is endless (a device), blocks on open (a pipe) or is 8 GB of nothing before
// its one line, and the collector takes the request and never answers: the sender reads only
// what is bounded, and its end still comes within final_flush_ms and a second.
TEST_P(SenderEndless, ShutdownEndsInTimeWhateverTheEventsFileIs) {
    const EndlessCase& c = GetParam();
    // No analytics object is there to create the directory, and the hostile file needs it.
    fs::create_directories(events_path().parent_path());
    kit::place_hostile(c.form, events_path());
    // The leading newline ends the stretch of nothing, so that the JSON after it stands on a line
    // of its own.
    if (c.form == kit::Hostile::Huge) {
        std::ofstream(events_path(), std::ios::app)
            << "\n{\"event\":\"last\",\"params\":{},\"seq\":7,\"session\":\"s\"}\n";
    }
    TestCollector collector;
    collector.set_silent(true);
    eng::SenderOptions options;
    options.linger_ms = 0;
    auto sender = std::make_unique<eng::EventSender>(
        events_path(), dir_.path() / "analytics" / "sent.json", collector.url(), kKey, options);
    // No event is logged in this test, so it has to prompt the sender itself.
    sender->notify();
    if (c.sends) {
        ASSERT_TRUE(collector.wait_until([](const Requests& r) { return !r.empty(); }));
        // Shows that the sender got past the empty stretch to the line at the very end.
        EXPECT_NE(collector.requests()[0].body.find("\"last\""), std::string::npos);
    } else {
        const auto end = std::chrono::steady_clock::now() + 10s;
        std::vector<eng::EventSender::News> news;
        // There is no log here, so the news is taken straight from the sender. The loop stops at
        // the first news or after ten seconds, and the assertion below then tells which.
        while (news.empty() && std::chrono::steady_clock::now() < end) {
            news = sender->take_news();
            std::this_thread::sleep_for(2ms);
        }
        ASSERT_EQ(news.size(), 1u);
        EXPECT_NE(news[0].line.find("not a regular file; nothing is sent"), std::string::npos)
            << news[0].line;
    }
    const auto start = std::chrono::steady_clock::now();
    sender.reset();
    // The bound is built from the sender's own limits, plus half a second for a slow machine.
    EXPECT_LT(
        std::chrono::steady_clock::now() - start,
        std::chrono::milliseconds(options.final_flush_ms + eng::EventSender::kStopSlackMs) + 500ms);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SenderEndless,
    ::testing::Values(EndlessCase{"dev_zero", kit::Hostile::DevZero, false},
                      EndlessCase{"dev_urandom", kit::Hostile::DevUrandom, false},
                      EndlessCase{"fifo", kit::Hostile::Fifo, false},
                      EndlessCase{"eight_gb_of_holes", kit::Hostile::Huge, true}),
    kit::named_by<EndlessCase>(describe));

struct LeftoverCase {
    std::string name;
    std::string marker;  // sent.json as a last run left it, "" for none
    // Includes 3, the event that open() adds, numbered after the highest seq in the prepared file.
    // A marker of 1 therefore leaves 2 and 3 to send, and a marker of 2 leaves only 3.
    std::vector<uint64_t> sent;
    // The number of log lines that mention sent.json. A missing marker is normal and gives none;
    // one that is cut, negative or too large gives one.
    int marker_warnings;
};
std::string describe(const LeftoverCase& c) {
    return c.name;
}
void PrintTo(const LeftoverCase& c, std::ostream* os) {
    *os << describe(c);
}

class SenderLeftovers : public SenderTest, public ::testing::WithParamInterface<LeftoverCase> {};

// A file with lines that are not ours whole (cut, edited, older) and a marker as a last run
// left it: ours go once from past the marker; a marker that cannot be read sends them all
// again rather than losing any.
TEST_P(SenderLeftovers, TheMarkerAndForeignLinesDecideWhatGoes) {
    const LeftoverCase& c = GetParam();
    // Only the first and last lines are whole. Between them are a line cut short, an object
    // without a seq and a JSON array, none of which may be sent or stop the sender from reaching
    // the last line.
    dir_.write("analytics/events.jsonl",
               "{\"event\":\"a\",\"params\":{},\"seq\":1,\"session\":\"s\",\"time_ms\":1}\n"
               "{\"event\":\"cut\",\"par\n"
               "{\"event\":\"old\",\"params\":{},\"session\":\"s\",\"time_ms\":2}\n"
               "[1,2]\n"
               "{\"event\":\"b\",\"params\":{},\"seq\":2,\"session\":\"s\",\"time_ms\":3}\n");
    if (!c.marker.empty()) dir_.write("analytics/sent.json", c.marker);
    TestCollector collector;
    configure(collector.url());
    auto a = open();
    // all_of_file_taken cannot serve here, since it would throw on the cut line. Seq 3 is the
    // newest event, so once it is taken the older ones have had their turn.
    ASSERT_TRUE(collector.wait_until(
        [](const Requests& r) { return !taken_seqs(r).empty() && taken_seqs(r).back() == 3; }));
    // Brings what the sender had to say about the marker into the log before it is counted.
    a->pass_on_news();
    a.reset();
    EXPECT_EQ(taken_seqs(collector.requests()), c.sent);
    EXPECT_EQ(log_count("sent.json"), c.marker_warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SenderLeftovers,
    ::testing::Values(LeftoverCase{"no marker", "", {1, 2, 3}, 0},
                      LeftoverCase{"one sent", "{\"seq\":1}\n", {2, 3}, 0},
                      LeftoverCase{"two sent", "{\"seq\":2}\n", {3}, 0},
                      LeftoverCase{"marker cut", "{\"seq\":", {1, 2, 3}, 1},
                      LeftoverCase{"marker negative", "{\"seq\":-4}", {1, 2, 3}, 1},
                      // Taken, the next number would wrap to 0 and every line would seem sent:
                      // reset instead, said once.
                      LeftoverCase{"marker 2^64-1", "{\"seq\":18446744073709551615}", {1, 2, 3}, 1},
                      LeftoverCase{"marker 2^53", "{\"seq\":9007199254740992}", {1, 2, 3}, 1}),
    kit::named_by<LeftoverCase>(describe));

}  // namespace
