/*
 * Builds and takes down the shop that the sale tests run in, and gives them ways to reach it: SQL
 * on the main database, the receipt settings file, the open sale screen and a pseudo-terminal for
 * a printer port. The constructor copies the databases before opening the modules on them, then
 * logs in and registers the screens. The free functions find the sale screen among the
 * application's windows, so they work however it was opened. Set-up errors end the program through
 * qFatal, since no test could go on without a shop.
 */
#include "tests/sale/apoio/ApoioVenda.h"

#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/Telas.h"
#include "platform/db/Query.h"
#include "platform/ui/Modal.h"
#include "sale/TelasVenda.h"

#include "platform/files/Paths.h"
#include "platform/regional/Regional.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTest>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

AmbienteVenda::AmbienteVenda()
{
    ui::clearHandlers();
    ui::clearShownLog();
    if (const QString erro = lojateste::CopiaBancos(root, lojateste::Dados::Demo); !erro.isEmpty())
        qFatal("%s", qPrintable(erro));
    if (const QString erro = lojateste::AbreModulos(logon); !erro.isEmpty())
        qFatal("%s", qPrintable(erro));
    lojateste::SessaoMaster();
    lojateste::RegistraTelas();
    cupom({"S", "S", "M", "V", "N", "15", "N", "N", "1"});
}

// The order matters: the sale screen was built on the session of *logon, so it goes first, and
// logon goes before the data root, which is destroyed after this body as a member. The global
// clock, handlers and port overrides are reset for the next test.
AmbienteVenda::~AmbienteVenda()
{
    fatura.reset();
    ui::clearHandlers();
    logon.reset();
    regional::Clock::reset();
    files::clearPortOverrides();
    RetomaPrograma();
}

bool AmbienteVenda::principal(const QString &sql)
{
    return lojateste::Executa(logon->Conecta, sql);
}

// The session number is kept in two places, in memory and in the local table, and both must agree.
// The result tells only whether the table update worked.
bool AmbienteVenda::abreCaixa(int caixa)
{
    logon->Valores.caixa = caixa;
    return logon->ConLocal.ExecuteDirect(QStringLiteral("update CONTCAIXA set CAIXA = %1").arg(caixa));
}

// The fixture keeps ownership; the pointer returned is valid until fatura is reset or replaced.
TFormFatura *AmbienteVenda::abreFatura()
{
    fatura = std::make_unique<TFormFatura>(SessaoDe(*logon));
    fatura->show();
    QApplication::setActiveWindow(fatura.get());
    return fatura.get();
}

// Lines count from zero, so the mark is the fourth. Short lists are padded first: {"S"} is written
// as S, two blank lines and V, with CRLF endings in Latin-1.
void AmbienteVenda::cupom(const QStringList &linhas)
{
    QStringList l = linhas;
    while (l.size() < 4)
        l << QString();
    l[3] = QStringLiteral("V");
    root.write("c/kestrum/tamsa/cupom.ini", l.join("\r\n").toLatin1() + "\r\n");
}

QList<QVariantMap> AmbienteVenda::linhas(const QString &sql)
{
    return lojateste::Linhas(logon->Conecta, sql);
}

QVariant AmbienteVenda::valor(const QString &sql)
{
    return lojateste::Valor(logon->Conecta, sql);
}

// A step of 0 reads the generator without advancing it.
qint64 AmbienteVenda::gerador(const QString &nome)
{
    return valor(QString("select gen_id(%1, 0) from rdb$database").arg(nome)).toLongLong();
}

QString AmbienteVenda::difere(const QVariantMap &real, const QVariantMap &esperado)
{
    QStringList d;
    // QVariantMap keeps its keys sorted, so the order of columns in the SELECT does not matter.
    if (QStringList(real.keys()) != QStringList(esperado.keys()))
        d << QString("columns %1 / expected %2").arg(real.keys().join(','), esperado.keys().join(','));
    for (auto it = esperado.begin(); it != esperado.end(); ++it) {
        const QVariant r = real.value(it.key());
        const QVariant e = it.value();
        // The expected value's type picks the comparison. Doubles may differ by less than 0.0001:
        // 9.12 matches 9.12004 but not 9.1202. A NULL matches only an invalid expected value,
        // never 0 or an empty string.
        bool igual;
        if (!e.isValid())
            igual = r.isNull();
        else if (r.isNull())
            igual = false;
        else if (e.typeId() == QMetaType::Double)
            igual = qAbs(r.toDouble() - e.toDouble()) < 1e-4;
        else if (e.typeId() == QMetaType::Int || e.typeId() == QMetaType::LongLong)
            igual = r.toLongLong() == e.toLongLong();
        else if (e.typeId() == QMetaType::QDate)
            igual = r.toDate() == e.toDate();
        else
            igual = r.toString() == e.toString();
        if (!igual)
            d << QString("%1: %2, expected %3").arg(it.key(), r.toString(), e.toString());
    }
    return d.join("; ");
}

// topLevelWidgets() includes hidden windows, so a screen that exists but is not shown counts too.
TFormFatura *TelaDeVendaAberta()
{
    TFormFatura *aberta = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<TFormFatura *>(w)) {
            if (aberta)
                qFatal("more than one sale screen is open");
            aberta = f;
        }
    return aberta;
}

// The reference belongs to the screen and must not outlive it.
Venda &VendaAberta()
{
    TFormFatura *f = TelaDeVendaAberta();
    if (!f)
        qFatal("no sale screen is open");
    return f->Dados();
}

int LinhasNaVenda()
{
    TFormFatura *f = TelaDeVendaAberta();
    return f ? int(f->Itens().size()) : 0;
}

void AmbienteVenda::linha(Venda &v, const Item &i)
{
    ItemVenda l;
    l.linha = i.linha;
    l.codigo = i.codigo;
    // Item entry stores the name padded to 39; a service-order line its own text.
    l.nome = i.codigo.startsWith('\\') ? i.nome : AjustaTexto(i.nome, 39);
    l.unidade = i.unidade;
    l.quantidade = i.quantidade;
    l.valor = i.valor;
    l.semDesconto = i.semDesconto;
    l.ativaProm = i.ativaProm;
    l.promocao = i.promocao;
    l.limite = i.limite;
    // Item has no seller field; every line built here belongs to seller 1.
    l.vendedor = 1;
    l.gcol = i.gcol;
    l.grow = i.grow;
    v.AcrescentaLinha(l);
}

QStringList mensagensMostradas()
{
    QStringList l;
    for (const ui::Shown &s : ui::shownLog())
        l << s.text;
    return l;
}

// If no terminal can be had, both descriptors stay at -1 and aberta() answers false.
PortaPty::PortaPty()
{
    char nome[256];
    if (openpty(&m_mestre, &m_escravo, nome, nullptr, nullptr) != 0) {
        m_mestre = m_escravo = -1;
        return;
    }
    // Raw bytes, no line translation on the terminal side.
    struct termios t;
    tcgetattr(m_escravo, &t);
    cfmakeraw(&t);
    tcsetattr(m_escravo, TCSANOW, &t);
    // Reads on the master return at once when nothing is waiting; le() depends on this to poll
    // instead of hanging.
    fcntl(m_mestre, F_SETFL, O_NONBLOCK);
    m_nome = QString::fromLocal8Bit(nome);
}

PortaPty::~PortaPty()
{
    if (m_mestre >= 0)
        ::close(m_mestre);
    if (m_escravo >= 0)
        ::close(m_escravo);
}

// Makes up to 100 tries, pausing 10 ms after each that finds nothing while the ending is still
// missing. The ending is tested only once no more bytes are waiting, so data already queued behind
// it is included. qWait keeps the event loop running meanwhile. On timeout, whatever arrived is
// returned.
QByteArray PortaPty::le(const QByteArray &fim)
{
    QByteArray recebido;
    char buf[4096];
    for (int i = 0; i < 100; ++i) {
        const ssize_t n = ::read(m_mestre, buf, sizeof buf);
        if (n > 0)
            recebido.append(buf, int(n));
        else if (recebido.endsWith(fim))
            break;
        else
            QTest::qWait(10);
    }
    return recebido;
}
