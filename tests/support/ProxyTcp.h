#pragma once
#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>

// A TCP relay on 127.0.0.1 between the program and a server (a Firebird
// server of the test), in a thread of its own, that can cut the link at the
// moment a test chooses: the next thing the program sends either reaches the
// server and its answer is lost, or never reaches it, or reaches it and the
// link goes a moment later, while the server is still at work on it (seen
// go by the server or, as a network that went quiet, by the program alone).
class ProxyTcp {
public:
    enum class Corte {
        Nenhum,
        EntregaSemResposta, // the data reaches the server; its answer is dropped and the link cut
        NaoEntrega,         // the link is cut with the data undelivered
        // The data reaches the server, its answer is dropped, and `depois`
        // later the link is cut on both sides, answered or not.
        EntregaECorta,
        // The same, but only the program's side is cut: the server's stays
        // open, as when the network between them goes quiet, and what the
        // server sends on it goes nowhere.
        EntregaECaiARede,
        // The link goes silent: packets dropped, nothing reset. From the
        // data on nothing passes either way, and both sides stay open, as
        // when a cable or a router between them fails: the program hears
        // nothing, not even that the link is gone. The data itself reaches
        // the server (`Entrega...`) or not (`Silencia`).
        Silencia,
        EntregaESilencia,
    };

    explicit ProxyTcp(int portaDestino);
    ~ProxyTcp();
    ProxyTcp(const ProxyTcp &) = delete;
    ProxyTcp &operator=(const ProxyTcp &) = delete;

    // 0 when it could not listen.
    int porta() const { return m_porta; }
    // For the next data the program sends, on any of its links.
    void armaCorte(Corte corte, std::chrono::milliseconds depois = {})
    {
        m_depois = int(depois.count());
        m_corte = corte;
    }
    // New links are cut as they come (the server out of reach) while set.
    void recusaLigacoes(bool recusa) { m_recusa = recusa; }
    // New links are taken and then never answered (a server behind a
    // silent network) while set.
    void silenciaLigacoes(bool silencia) { m_silenciaNovas = silencia; }
    // How many links were cut so far.
    int cortes() const { return m_cortes; }
    // The links gone silent are closed on both sides: the server, too, sees
    // them go (and undoes what they left open).
    void fechaSilenciadas();

private:
    class Rele;
    QThread m_linha;
    std::unique_ptr<Rele> m_rele;
    int m_porta = 0;
    std::atomic<Corte> m_corte{Corte::Nenhum};
    std::atomic<int> m_depois{0};
    std::atomic<int> m_cortes{0};
    std::atomic<bool> m_recusa{false};
    std::atomic<bool> m_silenciaNovas{false};
};
