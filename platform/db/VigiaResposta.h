#pragma once
#include <QString>

#include <chrono>
#include <memory>

namespace db {

class Connection;

// How long a call to a database server (a statement, a row of a read, a
// transaction begun, committed or undone) waits for its answer. The client
// library waits for ever: a link that goes silent (packets dropped, nothing
// reset, as when a cable or a router fails) would freeze the program with no
// message. Past the limit the call is cancelled (fb_cancel_operation, which
// a server that still hears us answers at once); a server that has not
// answered kGracaCancelamento later is taken as out of reach, and the link is
// dropped on this side, so the call fails as on a link lost and the callers
// find out what happened as they do then (a commit: by its mark,
// EmTransacao).
inline constexpr std::chrono::milliseconds kLimiteResposta{15000};
inline constexpr std::chrono::milliseconds kGracaCancelamento{2000};

// What the call's error then begins with: the limit, in whole seconds.
QString MsgSemResposta(std::chrono::milliseconds limite);

// One call to the server watched while the object lives (a connection to a
// local file has no link to watch; a call inside another watched call of the
// same connection is watched by that one). `minimo`: a call that itself
// waits on the server for a set time (a lock wait asked for) is given that
// much at least, plus kGracaCancelamento.
//
// Should the watcher have stepped in, the connection's LastError gets
// MsgSemResposta in front, and Connection::SemResposta says so until the
// next watched call.
class VigiaResposta {
public:
    explicit VigiaResposta(Connection &c, std::chrono::milliseconds minimo = {});
    ~VigiaResposta();
    VigiaResposta(const VigiaResposta &) = delete;
    VigiaResposta &operator=(const VigiaResposta &) = delete;

    struct Vigiada;

private:
    Connection &m_c;
    bool m_contou = false;              // counted among the connection's watched calls
    std::unique_ptr<Vigiada> m_vigiada; // null: this call is not watched here
};

} // namespace db
