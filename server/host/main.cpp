// quillory-server: the game server. Serves the request protocol of server/README.md on HTTP and keeps
// the players in SQLite (default) or PostgreSQL. Usage in server/README.md ("The game server").
#include "engine/core/Log.h"
#include "server/host/HttpFrontEnd.h"
#include "server/host/RuleTables.h"
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <httplib.h>
#include <string>
#include <thread>

namespace {

// Start-up options with the values that hold when a flag is absent. An empty Postgres selects the
// SQLite file.
struct Arguments {
    std::string Host { "127.0.0.1" };
    int Port { 8080 };
    std::string Sqlite { "quillory-server.db" };
    std::string Postgres;
    std::string Resources { QUILLORY_SOURCE_DIR "/assets/resources" };
    int Threads { 256 };
};

void Usage()
{
    std::fprintf(stderr, "usage: quillory-server [--host ADDRESS] [--port N (0: any free port)] [--sqlite FILE] "
                         "[--postgres CONNECTION] [--resources FOLDER] [--threads N]\n"
                         "environment: QUILLORY_ADMIN_KEY (the table tools' key), QUILLORY_POSTGRES (instead of --postgres)\n");
}

bool Parse(int argc, char** argv, Arguments& args)
{
    // Each flag takes the argument after it, so a pass consumes two. With `--port 9000 --host`,
    // Port becomes 9000, then nothing follows --host and parsing fails. A repeated flag keeps its
    // last value, and `--threads 0` is raised to 1.
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (i + 1 >= argc)
            return false;
        std::string value = argv[++i];
        if (flag == "--host")
            args.Host = value;
        else if (flag == "--port")
            args.Port = std::atoi(value.c_str());
        else if (flag == "--sqlite")
            args.Sqlite = value;
        else if (flag == "--postgres")
            args.Postgres = value;
        else if (flag == "--resources")
            args.Resources = value;
        else if (flag == "--threads")
            args.Threads = std::max(1, std::atoi(value.c_str()));
        else
            return false;
    }
    return true;
}
}

int main(int argc, char** argv)
{
    Arguments args;
    // Read before the flags are parsed, so that --postgres overrides the environment.
    if (const char* postgres = std::getenv("QUILLORY_POSTGRES"))
        args.Postgres = postgres;
    if (!Parse(argc, argv, args)) {
        Usage();
        return 2;
    }
    game::GameTables tables;
    if (!game::host::LoadRuleTables(args.Resources, tables))
        return 1;
    // A connection string wins even when --sqlite is given too.
    std::unique_ptr<game::host::RecordStore> store
        = args.Postgres.empty() ? game::host::OpenSqliteStore(args.Sqlite) : game::host::OpenPostgresStore(args.Postgres);
    if (!store)
        return 1;
    const char* adminKey = std::getenv("QUILLORY_ADMIN_KEY");
    game::host::GameService service(*store, { .Tables = &tables, .AdminKey = adminKey ? adminKey : "" });

    // SIGINT and SIGTERM stop the server after the requests under way; they are waited for on a
    // thread of their own, so no handler runs inside the server's threads.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A new thread inherits the signal mask, so the block has to come before the waiter and the
    // server's threads start. Otherwise a signal could reach a thread that does not block it and
    // end the process by default action.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    httplib::Server server;
    const int threads = args.Threads;
    // The server calls this factory when it starts listening and owns the pool it returns.
    server.new_task_queue = [threads] { return new httplib::ThreadPool(size_t(threads)); };
    game::host::ServeGame(server, service);
    // Both ways of binding end in one number: the bound port, or -1 on failure. If 8080 is
    // requested but taken, port is -1 and main returns 1.
    int port = args.Port == 0 ? server.bind_to_any_port(args.Host) : (server.bind_to_port(args.Host, args.Port) ? args.Port : -1);
    if (port <= 0) {
        engine::Log::Error("quillory-server - cannot listen on {}:{}", args.Host, args.Port);
        return 1;
    }
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // Makes listen_after_bind return, which lets main finish.
        server.stop();
    });
    waiter.detach();
    std::printf("quillory-server listening on %s:%d (%s)\n", args.Host.c_str(), port, args.Postgres.empty() ? "SQLite" : "PostgreSQL");
    // Output to a pipe or file is buffered and the next call blocks, so without the flush a reader
    // waiting for the port would not see the line.
    std::fflush(stdout);
    server.listen_after_bind();
    return 0;
}
