#pragma once
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

namespace testsupport {

// A data root of its own for a test: $MARVETTA_HOME points at a fresh
// temporary folder while the object lives.
class TempRoot {
public:
    TempRoot();
    ~TempRoot();
    QString path() const { return m_dir.path(); }
    QString file(const QString &relative) const { return m_dir.path() + QLatin1Char('/') + relative; }
    // Writes bytes to a file below the root, creating folders.
    void write(const QString &relative, const QByteArray &bytes) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

// The source tree (for db/ scripts).
QString sourceDir();

// Creates a main and a local database with db/create-databases.sh.
// withDemo=false gives the empty schema. Returns "" or the error output.
QString createDatabases(const QString &mainPath, const QString &localPath, bool withDemo = true);
// The same as the previous release made them: its scripts, kept unchanged
// in tests/support/banco-anterior. What an upgraded shop starts from.
QString createPreviousDatabases(const QString &mainPath, const QString &localPath, bool withDemo = true);
// The same at the shop's own places below a data root
// (c/kestrum/tamsa/dovrakestrum22.fdb and dovralocal22.fdb).
QString createShopDatabases(const TempRoot &root, bool withDemo = true);

// Creates an empty database file (dialect 3, WIN1252) with isql-fb.
// Returns "" or the error output.
QString createEmptyDatabase(const QString &path);

// Points FIREBIRD_LOCK/FIREBIRD_TMP at a folder of this test process, so
// the embedded engine works for any user and outlives each TempRoot.
void prepareFirebirdEnvironment();

// Runs several Qt Test classes in one executable; returns non-zero when any failed.
int runAll(int argc, char **argv, const std::initializer_list<QObject *> &tests);
int runTests(int argc, char **argv, const std::vector<QObject *> &tests);

// Test classes that register themselves (MARVETTA_REGISTER_TEST in their own
// file), run in link order by MARVETTA_TEST_MAIN_REGISTERED.
int registerTest(QObject *(*make)());
int runRegistered(int argc, char **argv);

} // namespace testsupport

#define MARVETTA_TEST_MAIN(APP, ...)                                              \
    int main(int argc, char **argv)                                               \
    {                                                                             \
        APP app(argc, argv);                                                      \
        return testsupport::runAll(argc, argv, {__VA_ARGS__});                    \
    }

#define MARVETTA_REGISTER_TEST(CLASS)                                             \
    static const int marvetta_registered_##CLASS =                                \
        testsupport::registerTest([]() -> QObject * { return new CLASS; });

#define MARVETTA_TEST_MAIN_REGISTERED(APP)                                        \
    int main(int argc, char **argv)                                               \
    {                                                                             \
        APP app(argc, argv);                                                      \
        return testsupport::runRegistered(argc, argv);                            \
    }
