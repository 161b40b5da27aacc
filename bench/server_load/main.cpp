// server_load: the game server under the load of 200 players on 127.0.0.1, each sending one signed
// request every 500 ms for 60 s. Halfway through, the server is killed with SIGKILL and started
// again on the same store; at the end every change the server acknowledged must be in the store.
// Prints requests per second and latency percentiles; budget p99 20 ms on SQLite. Stops by itself.
// Usage: server_load [seconds] (60 by default; shorter runs for a quick look).
#include "server/RequestSignature.h"
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <httplib.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
using Json = nlohmann::ordered_json;
// 200 players at two requests a second aim at 400 requests per second, or 24,000 in the default 60
// s.
constexpr int kPlayers = 200;
constexpr auto kInterval = std::chrono::milliseconds(500);
// Decides only between "met" and "MISSED" in the report; the exit code does not depend on it.
constexpr double kBudgetP99Ms = 20.0;

/// A port nobody listens on now: bound to 0, read back and closed again.
int FreePort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = -1;
    // Port 0 lets the system choose; getsockname then tells which port it was. If either call
    // fails, the result stays -1.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

pid_t StartServer(int port, const std::string& database)
{
    // Used for the first start and for the restart after the kill. The parent returns the child's
    // pid once a request is answered, whatever the status, or -1 after 500 tries with 10 ms
    // pauses.
    pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        execl(QUILLORY_SERVER_BINARY, QUILLORY_SERVER_BINARY, "--port", std::to_string(port).c_str(), "--sqlite", database.c_str(),
            "--threads", "256", static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and buffered output copied
        // from the parent.
        _exit(127);
    }
    // Up once it answers anything.
    httplib::Client client("127.0.0.1", port);
    for (int i = 0; i < 500; ++i) {
        if (client.Post("/api/shop", "{}", "application/json"))
            return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::fprintf(stderr, "server_load: the server did not start\n");
    return -1;
}

// Each element is written by its own thread alone and read by main after the join, so it needs no
// lock. Secret stays empty until the server hands one out.
struct Player {
    std::string Uuid;
    std::string Secret;
    int64_t Acknowledged { 0 };
    int64_t Unanswered { 0 };
};

std::string Body(const Player& player)
{
    // The ordered JSON type keeps the keys as written here. The caller signs and sends this same
    // string, so it must not be serialised again in between.
    return Json { { "UUID", player.Uuid }, { "LOCAL_DT", "0" }, { "API_TYPE", 4 }, { "SERVER_VERSION", 0 }, { "NAME", "LOAD" },
        { "REWARD", 1 } }.dump();
}

/// The gems of every player as stored.
std::vector<int64_t> StoredGems(const std::string& database, const std::vector<Player>& players)
{
    // A player without a row keeps -1, which is below even zero acknowledged changes and so counts
    // as lost. A row without item 200 gives 0.
    std::vector<int64_t> gems(players.size(), -1);
    sqlite3* db = nullptr;
    sqlite3_open(database.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT record FROM players WHERE uuid = ?", -1, &statement, nullptr);
    for (size_t i = 0; i < players.size(); ++i) {
        sqlite3_bind_text(statement, 1, players[i].Uuid.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            Json record = Json::parse(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            gems[i] = 0;
            for (const Json& item : record["ITEM"])
                if (item["ITEM_CODE"] == 200)
                    gems[i] = item["QTY"].get<int64_t>();
        }
        // A statement must be reset before it can be bound again. The column text is valid only
        // until then, which is why it is parsed first.
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return gems;
}
}

int main(int argc, char** argv)
{
    // Text that is not a number reads as 0 and, like any value below 4, becomes 4 seconds.
    const int seconds = argc > 1 ? std::max(4, std::atoi(argv[1])) : 60;
    const std::string database = "/tmp/quillory-server-load-" + std::to_string(getpid()) + ".db";
    const int port = FreePort();
    std::atomic<pid_t> server = StartServer(port, database);
    if (server < 0)
        return 1;

    std::vector<Player> players(kPlayers);
    std::mutex latencyMutex;
    std::vector<double> latencies;
    std::atomic<int64_t> failed { 0 };
    // Taken once the server answers, so its first start is not part of the measured time.
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + std::chrono::seconds(seconds);

    std::vector<std::thread> threads;
    for (int p = 0; p < kPlayers; ++p)
        threads.emplace_back([&, p] {
            // The vector has its full size before any thread starts and never grows, so this
            // reference stays valid.
            Player& player = players[size_t(p)];
            player.Uuid = game::signature::RandomHex(16);
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            // As libcurl on the device does; otherwise every request waits on a delayed acknowledgement.
            client.set_tcp_nodelay(true);
            // Spread the players over the interval.
            Clock::time_point next = start + kInterval * p / kPlayers;
            std::vector<double> mine;
            for (int n = 0; Clock::now() < end; ++n) {
                std::this_thread::sleep_until(next);
                // Advances from the schedule, not from the current time. If an answer takes 1.2 s,
                // the slots at 0.5 s and 1.0 s have passed and their requests follow without a
                // pause, so a stall does not lower the intended load.
                next += kInterval;
                const std::string body = Body(player);
                // n also grows after a failure, so each request of a player has its own id and
                // none is a repeat of a failed one.
                const std::string id = "load" + std::to_string(n);
                httplib::Headers headers { { std::string(game::signature::kHEADER_REQUEST_ID), id } };
                // The first request goes out unsigned, because the secret arrives in an answer.
                if (!player.Secret.empty())
                    headers.emplace(std::string(game::signature::kHEADER_SIGNATURE), game::signature::Sign(player.Secret, id, "/api/shop", body));
                const Clock::time_point sent = Clock::now();
                httplib::Result result = client.Post("/api/shop", headers, body, "application/json");
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
                if (!result || result->status != 200) {
                    // No answer: the change may or may not be there.
                    ++player.Unanswered;
                    ++failed;
                    continue;
                }
                // With exceptions turned off, a malformed body gives a discarded value; an
                // exception leaving this thread would end the whole program.
                Json answer = Json::parse(result->body, nullptr, false);
                if (answer.is_discarded() || answer.contains("ERROR")) {
                    // A refusal counts as failed but not as unanswered, so it does not widen the
                    // range of gems accepted at the end.
                    ++failed;
                    continue;
                }
                if (answer.contains("DEVICE_SECRET"))
                    player.Secret = answer["DEVICE_SECRET"].get<std::string>();
                ++player.Acknowledged;
                mine.push_back(ms);
            }
            // Each thread collects its own times and merges them once, so the players do not wait
            // for each other's lock while measuring.
            std::lock_guard lock(latencyMutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });

    // Halfway: killed without warning, started again on the same file.
    std::this_thread::sleep_until(start + std::chrono::seconds(seconds) / 2);
    // SIGKILL cannot be caught, so the server gets no chance to flush or close anything. Waiting
    // for it makes sure the old process is gone before the new one takes the same port and file,
    // while the players keep sending.
    kill(server, SIGKILL);
    waitpid(server, nullptr, 0);
    const Clock::time_point killed = Clock::now();
    server = StartServer(port, database);
    const double downMs = std::chrono::duration<double, std::milli>(Clock::now() - killed).count();
    for (std::thread& thread : threads)
        thread.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    // After a failed restart the pid is -1, and kill with -1 would signal every process this user
    // may signal.
    if (server > 0) {
        kill(server, SIGTERM);
        // The store is read below only after the server has exited.
        waitpid(server, nullptr, 0);
    }

    std::ranges::sort(latencies);
    // Needs the sorted list: with 1000 samples, q = 0.5 picks index 500. The index is capped at
    // the last element.
    auto percentile = [&](double q) { return latencies.empty() ? 0.0 : latencies[std::min(latencies.size() - 1, size_t(q * double(latencies.size())))]; };
    int lost = 0, extra = 0;
    const std::vector<int64_t> stored = StoredGems(database, players);
    for (size_t i = 0; i < players.size(); ++i) {
        // Each acknowledged request added one gem; an unanswered one may have been applied or not.
        if (stored[i] < players[i].Acknowledged)
            ++lost;
        else if (stored[i] > players[i].Acknowledged + players[i].Unanswered)
            ++extra;
    }
    std::printf("server_load: %d players, one signed request each every %lld ms, %d s, SQLite, SIGKILL at %d s (down %.0f ms)\n",
        kPlayers, static_cast<long long>(kInterval.count()), seconds, seconds / 2, downMs);
    std::printf("  answered %zu requests (%.1f requests/s), %lld without an answer or refused\n", latencies.size(),
        double(latencies.size()) / elapsed, static_cast<long long>(failed.load()));
    std::printf("  latency ms: p50 %.2f  p90 %.2f  p99 %.2f  max %.2f  (budget p99 %.0f ms: %s)\n", percentile(0.5), percentile(0.9),
        percentile(0.99), latencies.empty() ? 0.0 : latencies.back(), kBudgetP99Ms, percentile(0.99) <= kBudgetP99Ms ? "met" : "MISSED");
    std::printf("  after the kill: %d players lost an acknowledged change, %d hold more than was sent\n", lost, extra);
    std::remove(database.c_str());
    // SQLite keeps these two files beside the database in write-ahead mode; removing one that does
    // not exist does no harm.
    std::remove((database + "-wal").c_str());
    std::remove((database + "-shm").c_str());
    return lost == 0 && extra == 0 ? 0 : 1;
}
