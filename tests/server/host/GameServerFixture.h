#pragma once
// Fixtures of the game-server tests: the device side (a signed-in player, NetworkManager with the
// signing transport) talking over 127.0.0.1 to a game server running in the test process on a real
// store — a SQLite file of the test's own, or a PostgreSQL server that the fixture initialises in a
// temporary folder, starts on a free port and stops at the end.
#include "../ServerFixture.h"
#include "data/UserData.h"
#include "engine/core/Random.h"
#include "server/DeviceSigner.h"
#include "server/RequestSignature.h"
#include "server/host/GameService.h"
#include "server/host/HttpFrontEnd.h"
#include "server/host/RecordStore.h"
#include "shell/UtilManagerExtension.h"
#include <httplib.h>
#include <libdeflate.h>

namespace servertest {

QUILL_ENUM(kSTORE, Sqlite, Postgres)

inline void PrintTo(kSTORE store, std::ostream* os) { *os << engine::EnumName(store); }

/// What the answers carry of a record: the temporary favour and rewards stay on the server, the
/// times of bought choices and episodes are not sent, and the new illustrations are the device's
/// list (`newIllust`, for a device's record; null for the server's).
game::UserData Carried(game::UserData user, const std::list<int32_t>* newIllust);

/// `plain` compressed as a Content-Encoding of that name sends it: "gzip" or "deflate" (zlib).
inline std::string Compressed(std::string_view coding, std::string_view plain)
{
    std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor(libdeflate_alloc_compressor(6),
        &libdeflate_free_compressor);
    const bool gzip = coding == "gzip";
    std::string out(gzip ? libdeflate_gzip_compress_bound(compressor.get(), plain.size())
                         : libdeflate_zlib_compress_bound(compressor.get(), plain.size()), '\0');
    out.resize(gzip ? libdeflate_gzip_compress(compressor.get(), plain.data(), plain.size(), out.data(), out.size())
                    : libdeflate_zlib_compress(compressor.get(), plain.data(), plain.size(), out.data(), out.size()));
    return out;
}

/// A PostgreSQL server of the test's own; `Error()` says why it could not start.
class PostgresInstance {
public:
    PostgresInstance();
    ~PostgresInstance();
    bool Started() const { return m_Error.empty(); }
    const std::string& Error() const { return m_Error; }
    std::string Connection() const;

private:
    std::string Run(const std::string& tool, const std::string& arguments) const;

    std::string m_Bin;
    std::string m_Folder;
    int m_Port { 0 };
    bool m_Running { false };
    std::string m_Error;
};

/// The game server in this process: the service on the rule tables the device uses, its HTTP
/// front on a free port of 127.0.0.1, the clock of the device.
class LiveGameServer {
public:
    LiveGameServer(game::host::RecordStore& store, const game::GameTables& tables);
    ~LiveGameServer();
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_Port); }
    int Port() const { return m_Port; }

private:
    game::host::GameService m_Service;
    httplib::Server m_Http;
    std::thread m_Thread;
    int m_Port { 0 };
};

/// The device and the server over one store; the device's player is registered on the server with
/// a known secret, which the device keeps.
class GameServerTest : public ServerTest {
protected:
    void StartServer(kSTORE kind);
    /// The device's operations go to the game server (as with a configured server), or stay on the
    /// device (none configured).
    void PlayOnServer();
    void PlayOnDevice();
    void TearDown() override;

    /// Puts `record` as the server's record of the device's player.
    void PutServerRecord(const game::UserData& record);
    std::optional<game::UserData> ServerRecord(const std::string& uuid);
    std::optional<game::host::PlayerRow> ServerRow(const std::string& uuid);

    /// A raw request signed with `secret` (none: unsigned) and the given request id.
    httplib::Result Post(const std::string& group, const std::string& body, const std::string& secret, const std::string& requestId);
    /// The same with `body` compressed in `coding` on its way (the signature is the body's own).
    httplib::Result PostCompressed(const std::string& group, const std::string& body, const std::string& coding,
        const std::string& secret, const std::string& requestId);

    std::string m_Uuid;
    std::string m_Secret;
    std::optional<PostgresInstance> m_Postgres;
    std::unique_ptr<game::host::RecordStore> m_Store;
    std::unique_ptr<LiveGameServer> m_Game;
};

}
