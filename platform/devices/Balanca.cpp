#include "platform/devices/Balanca.h"

#include <QSerialPort>
#include <QTimer>

namespace devices {

namespace {

constexpr char STX = '\x02';
constexpr char ETX = '\x03';
constexpr char ENQ = '\x05';
constexpr char CR = '\r';

// Longest reply any supported model sends; anything longer without its end
// is noise and is dropped so the buffer stays small.
constexpr int kMaiorResposta = 32;

const char *const kNomesBalanca[kQuantidadeModelosBalanca] = {
    "Nenhuma", "Filizola", "Toledo", "Toledo2180", "Urano", "LucasTec",
    "Magna",   "Digitron", "Magellan", "UranoPOP", "Lider",
};

LeituraBalanca semLeitura(const QString &motivo)
{
    LeituraBalanca l;
    l.estado = LeituraBalanca::SemLeitura;
    l.motivo = motivo;
    return l;
}

LeituraBalanca estado(LeituraBalanca::Estado e, const QString &motivo)
{
    LeituraBalanca l;
    l.estado = e;
    l.motivo = motivo;
    return l;
}

LeituraBalanca peso(double kg)
{
    LeituraBalanca l;
    l.estado = LeituraBalanca::Peso;
    l.peso = kg;
    return l;
}

const QString kInvalida = QStringLiteral("Resposta inválida da balança.");
const QString kInstavel = QStringLiteral("Peso instável.");
const QString kNegativo = QStringLiteral("Peso negativo.");
const QString kSobrecarga = QStringLiteral("Peso acima da capacidade da balança.");

bool soDigitos(const QByteArray &b)
{
    if (b.isEmpty())
        return false;
    for (char c : b)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Grams as five digits without a decimal point: "01250" is 1,250 kg.
double quilos(const QByteArray &digitos)
{
    return digitos.toLongLong() / 1000.0;
}

// Toledo and Filizola counter scales: ENQ asks; the scale answers STX, five
// weight digits (kg, three decimals, no point) and ETX, or five letters for
// a state: I unstable, N negative, S overload.
class ProtocoloEnq : public ProtocoloBalanca {
public:
    QByteArray Pedido() const override { return QByteArray(1, ENQ); }

    bool Interpreta(QByteArray &r, LeituraBalanca &leitura) const override
    {
        for (;;) {
            const int fim = r.indexOf(ETX);
            if (fim < 0) {
                // Keep a reply that has begun; what came before it is noise.
                const int inicio = r.lastIndexOf(STX);
                if (inicio < 0)
                    r.clear();
                else
                    r.remove(0, inicio);
                if (r.size() > kMaiorResposta)
                    r.clear();
                return false;
            }
            // The last start before the end: a half reply followed by a
            // whole one reads as the whole one.
            const int inicio = r.lastIndexOf(STX, fim);
            if (inicio < 0) {
                r.remove(0, fim + 1);
                continue;
            }
            const QByteArray corpo = r.mid(inicio + 1, fim - inicio - 1);
            r.remove(0, fim + 1);
            leitura = interpreta(corpo);
            return true;
        }
    }

private:
    static LeituraBalanca interpreta(const QByteArray &corpo)
    {
        if (corpo.size() != 5)
            return semLeitura(kInvalida);
        if (soDigitos(corpo))
            return peso(quilos(corpo));
        if (corpo == "IIIII")
            return estado(LeituraBalanca::Instavel, kInstavel);
        if (corpo == "NNNNN")
            return estado(LeituraBalanca::Negativo, kNegativo);
        if (corpo == "SSSSS")
            return estado(LeituraBalanca::Sobrecarga, kSobrecarga);
        return semLeitura(kInvalida);
    }
};

// Magellan scanner-scales on their serial "single cable" interface, scale
// monitor request: "S14" CR asks; the answer is "S14", a status digit and,
// for a stable weight, five digits (kg, three decimals, no point), then CR.
// Status: 0 cannot find zero, 1 unstable, 2 over capacity, 3 stable zero,
// 4 stable weight, 5 under zero.
class ProtocoloMagellan : public ProtocoloBalanca {
public:
    QByteArray Pedido() const override { return QByteArrayLiteral("S14\r"); }

    bool Interpreta(QByteArray &r, LeituraBalanca &leitura) const override
    {
        static const QByteArray kInicio = QByteArrayLiteral("S14");
        for (;;) {
            const int fim = r.indexOf(CR);
            if (fim < 0) {
                // Keep a reply that has begun, or what may be its start.
                const int inicio = r.lastIndexOf(kInicio);
                if (inicio >= 0)
                    r.remove(0, inicio);
                else if (r.size() > 2)
                    r.remove(0, r.size() - 2);
                if (r.size() > kMaiorResposta)
                    r.clear();
                return false;
            }
            const int inicio = r.lastIndexOf(kInicio, fim);
            if (inicio < 0) {
                r.remove(0, fim + 1);
                continue;
            }
            const QByteArray corpo = r.mid(inicio + kInicio.size(), fim - inicio - kInicio.size());
            r.remove(0, fim + 1);
            leitura = interpreta(corpo);
            return true;
        }
    }

private:
    static LeituraBalanca interpreta(const QByteArray &corpo)
    {
        if (corpo.isEmpty())
            return semLeitura(kInvalida);
        const QByteArray resto = corpo.mid(1);
        switch (corpo.at(0)) {
        case '4':
            return resto.size() == 5 && soDigitos(resto) ? peso(quilos(resto)) : semLeitura(kInvalida);
        case '3':
            return resto.isEmpty() || (resto.size() == 5 && soDigitos(resto)) ? peso(0) : semLeitura(kInvalida);
        case '1':
            return resto.isEmpty() ? estado(LeituraBalanca::Instavel, kInstavel) : semLeitura(kInvalida);
        case '2':
            return resto.isEmpty() ? estado(LeituraBalanca::Sobrecarga, kSobrecarga) : semLeitura(kInvalida);
        case '5':
            return resto.isEmpty() ? estado(LeituraBalanca::Negativo, kNegativo) : semLeitura(kInvalida);
        case '0':
            return resto.isEmpty() ? semLeitura(QStringLiteral("A balança não encontra o zero.")) : semLeitura(kInvalida);
        default:
            return semLeitura(kInvalida);
        }
    }
};

} // namespace

QString NomeModeloBalanca(int modelo)
{
    if (modelo < 0 || modelo >= kQuantidadeModelosBalanca)
        return {};
    return QString::fromLatin1(kNomesBalanca[modelo]);
}

bool ModeloBalancaSuportado(int modelo)
{
    return modelo == balFilizola || modelo == balToledo || modelo == balMagellan;
}

QString AvisoModeloBalanca(int modelo)
{
    if (modelo <= balNenhum || modelo >= kQuantidadeModelosBalanca || ModeloBalancaSuportado(modelo))
        return {};
    return QStringLiteral("Protocolo da balança %1 não suportado: o peso não será lido.")
        .arg(NomeModeloBalanca(modelo));
}

std::unique_ptr<ProtocoloBalanca> ProtocoloBalanca::Cria(int modelo)
{
    switch (modelo) {
    case balFilizola:
    case balToledo:
        return std::make_unique<ProtocoloEnq>();
    case balMagellan:
        return std::make_unique<ProtocoloMagellan>();
    default:
        return nullptr;
    }
}

TACBrBAL::TACBrBAL(QObject *parent)
    : QObject(parent), m_porta(new QSerialPort(this)), m_limite(new QTimer(this)), m_proximo(new QTimer(this))
{
    static const int registro = qRegisterMetaType<devices::LeituraBalanca>();
    Q_UNUSED(registro);
    m_limite->setSingleShot(true);
    m_limite->setTimerType(Qt::PreciseTimer);
    m_proximo->setSingleShot(true);
    connect(m_limite, &QTimer::timeout, this, &TACBrBAL::esgotado);
    connect(m_proximo, &QTimer::timeout, this, [this] {
        if (m_monitorar)
            SolicitarPeso(m_tempoLimite);
    });
    connect(m_porta, &QSerialPort::readyRead, this, &TACBrBAL::recebe);
    connect(m_porta, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        if (e == QSerialPort::ResourceError)
            falhaPorta();
    });
}

TACBrBAL::~TACBrBAL()
{
    Desativar();
}

bool TACBrBAL::Ativar(QString *erro)
{
    Desativar();
    if (m_modelo <= balNenhum || m_modelo >= kQuantidadeModelosBalanca) {
        if (erro)
            *erro = QStringLiteral("Nenhum modelo de balança escolhido.");
        return false;
    }
    m_protocolo = ProtocoloBalanca::Cria(m_modelo);
    if (!m_protocolo) {
        if (erro)
            *erro = AvisoModeloBalanca(m_modelo);
        return false;
    }
    return AbreSerial(*m_porta, m_serial, erro);
}

void TACBrBAL::Desativar()
{
    m_limite->stop();
    m_proximo->stop();
    m_aguardando = false;
    m_recebido.clear();
    if (m_porta->isOpen())
        m_porta->close();
}

bool TACBrBAL::Ativo() const
{
    return m_porta->isOpen() && m_protocolo;
}

bool TACBrBAL::SolicitarPeso(int tempoLimiteMs)
{
    if (!Ativo() || m_aguardando)
        return false;
    m_proximo->stop();
    m_tempoLimite = tempoLimiteMs > 0 ? tempoLimiteMs : 2000;
    // A late answer to an earlier request must not pass for this one.
    m_porta->readAll();
    m_porta->clear(QSerialPort::Input);
    m_recebido.clear();
    m_algoChegou = false;
    const QByteArray pedido = m_protocolo->Pedido();
    m_aguardando = true;
    if (m_porta->write(pedido) != pedido.size()) {
        // Reported through LePeso like any other failed reading.
        m_erroEnvio = QStringLiteral("A porta da balança não aceitou o pedido: %1").arg(m_porta->errorString());
        m_limite->start(0);
        return true;
    }
    m_erroEnvio.clear();
    m_limite->start(m_tempoLimite);
    return true;
}

void TACBrBAL::setMonitorarBalanca(bool ligado)
{
    m_monitorar = ligado;
    if (!ligado)
        m_proximo->stop();
}

void TACBrBAL::recebe()
{
    const QByteArray chegou = m_porta->readAll();
    if (!m_aguardando)
        return;
    m_recebido += chegou;
    if (!chegou.isEmpty())
        m_algoChegou = true;
    LeituraBalanca leitura;
    if (m_protocolo->Interpreta(m_recebido, leitura))
        conclui(leitura);
}

void TACBrBAL::esgotado()
{
    if (!m_aguardando)
        return;
    if (!m_erroEnvio.isEmpty())
        conclui(semLeitura(m_erroEnvio));
    else if (m_algoChegou)
        conclui(semLeitura(QStringLiteral("A balança não completou a resposta.")));
    else
        conclui(semLeitura(QStringLiteral("A balança não respondeu.")));
}

void TACBrBAL::falhaPorta()
{
    const QString motivo = QStringLiteral("A porta da balança deixou de responder: %1").arg(m_porta->errorString());
    const bool aguardava = m_aguardando;
    m_monitorar = false;
    // Closed outside the port's own signal.
    QTimer::singleShot(0, this, [this] { Desativar(); });
    m_limite->stop();
    m_proximo->stop();
    if (aguardava)
        conclui(semLeitura(motivo));
}

void TACBrBAL::conclui(const LeituraBalanca &leitura)
{
    m_limite->stop();
    m_aguardando = false;
    m_ultima = leitura;
    ++m_leituras;
    emit LePeso(leitura);
    if (m_monitorar && Ativo() && !m_aguardando)
        m_proximo->start(m_intervalo);
}

} // namespace devices
