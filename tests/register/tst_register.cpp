#include "core/base/configpaths.h"
#include "core/document/documentfile.h"
#include "core/document/documentsession.h"
#include "core/register/meterregister.h"
#include "core/register/registererror.h"
#include "core/register/registerrecorder.h"
#include "tests/support/core/registerfixture.h"
#include "tests/support/core/testmain.h"
#include "tests/support/core/testservices.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtEndian>

#include <zlib.h>

#include <memory>

namespace {

struct Run
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The data of one verification document: its meter, its amplitude points,
// and, with a date, the certificate data of an extension block.
struct Sheet
{
    QString name;
    QString number;
    QString verifiedOn = {}; // none: no extension block at all
    int interval = 0;        // months; 0 gives none
    QString standard = QStringLiteral("K-1");
    int pass = 2;
    int fail = 0;
};

QByteArray documentBytes(const Sheet &sheet)
{
    TDaneSprawdzania record;
    record.setNazwa(sheet.name);
    record.setNumer(sheet.number);
    record.setTyp(QStringLiteral("Cyfrowy"));
    auto measure = [](auto range, int points, long double error) {
        range.setZak(10);
        range.setJm(QStringLiteral("V"));
        range.setZmierzony(true);
        // One point more, entered but never measured: it has no decision.
        for (int j = 1; j <= points + 1; ++j) {
            auto point = range.Punkty(j);
            point.setJmBk(QStringLiteral("V"));
            point.setBmd(0.05L);
            point.setBmr(error);
            point.setWpisany(true);
            point.setZmierzony(j <= points);
        }
    };
    // Passes on the amplitude range 1, fails on range 2; one pass on the
    // frequency array of a "Cyfrowy" meter, and a fail on the other array,
    // which is not this document's.
    measure(record.ZakresyAmpl(1), sheet.pass, 0.01L);
    measure(record.ZakresyAmpl(2), sheet.fail, -0.5L);
    measure(record.ZakresyCzDN(1), 1, 0.02L);
    measure(record.ZakresyCzDO(1), 1, 0.5L);
    QByteArray bytes = record.toBytes();
    if (sheet.verifiedOn.isEmpty())
        return bytes;
    QJsonObject certificate{{"number", "S/" + sheet.name}, {"verified_on", sheet.verifiedOn}};
    if (sheet.interval)
        certificate.insert("interval_months", sheet.interval);
    const QByteArray json =
        QJsonDocument(QJsonObject{{"version", 1},
                                  {"certificate", certificate},
                                  {"standard", QJsonObject{{"serial", sheet.standard}}}})
            .toJson(QJsonDocument::Compact);
    auto le32 = [](quint32 value) {
        QByteArray bytes(4, Qt::Uninitialized);
        qToLittleEndian(value, bytes.data());
        return bytes;
    };
    return bytes + "O707EXT1" + le32(json.size()) + json +
           le32(crc32(0, reinterpret_cast<const Bytef *>(json.constData()), json.size()));
}

// A document of the older layout, 3108 bytes: many of them make an archive
// quickly.
QByteArray smallDocument(const QByteArray &name)
{
    QByteArray bytes(DocumentFile::LegacySize, '\0');
    bytes.replace(0, name.size() + 1, char(name.size()) + name);
    bytes.replace(31, 2, QByteArray("\x01") + "1");
    bytes.replace(52, 8, QByteArray("\x07") + "Cyfrowy");
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The test's own connection to a register, to look under the program.
struct Connection
{
    explicit Connection(const QString &url)
        : database(RegisterLocation::parse(url).addConnection(QStringLiteral("test")))
    {
        database.open();
    }
    ~Connection()
    {
        database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("test"));
    }
    QVariant value(const QString &sql)
    {
        QSqlQuery query(database);
        return query.exec(sql) && query.next() ? query.value(0) : QVariant();
    }
    QSqlDatabase database;
};

} // namespace

class RegisterTest : public RegisterFixture
{
    Q_OBJECT

private Q_SLOTS:

    void archiveGivesDueListHistoriesAndTraces();
    void olderSchemaIsBroughtUpToDate();
    void newerSchemaIsRefused();
    void killedScanIsCompletedByTheNext();
    void concurrentScannersLoseNoRow();
    void saveWithTheRegisterUnreachable();
    void urlsReadAsLibpqReadsThem_data();
    void urlsReadAsLibpqReadsThem();
    void configuredUrlIsReadWhole();

private:
    QProcess *startTool(const QStringList &arguments)
    {
        auto *process = new QProcess(this);
        process->start(CALTOOL_PATH, QStringList{"register", "--db", m_url} + arguments);
        return process;
    }
    Run tool(const QStringList &arguments)
    {
        std::unique_ptr<QProcess> process(startTool(arguments));
        process->waitForFinished(120000);
        return {process->exitCode(), process->readAllStandardOutput(),
                process->readAllStandardError()};
    }
    qint64 rows()
    {
        return Connection(m_url).value("SELECT COUNT(*) FROM verifications").toLongLong();
    }
};

void RegisterTest::archiveGivesDueListHistoriesAndTraces()
{
    const QList<std::pair<QString, Sheet>> archive = {
        {"v640-2023", {"V640", "001", "2023-03-15", 12, "K-1", 3, 0}},
        {"v640-2024", {"V640", "001", "2024-03-20", 12, "K-1", 2, 1}},
        // Names and numbers are trimmed; a month end of a leap year.
        {"l7", {"  Miernik Ł ", " 7 ", "2024-01-31", 1, "K-2"}},
        {"sub/b9", {"B", "9", "2024-02-29", 12}},
        {"c5", {"C", "5", "2026-12-31", 2, "K-3"}},
        // Due on the last day of the window, and a day after it.
        {"f30", {"F", "30", "2024-03-30", 12, "K-2"}},
        {"f31", {"F", "31", "2024-03-31", 12, "K-2"}},
        // Overdue once, but its latest verification has no interval.
        {"e-2023", {"E", "1", "2023-01-10", 12}},
        {"e-2024", {"E", "1", "2024-01-05", 0}},
        // No certificate data: verified on the day of the file.
        {"a1", {"A-1", "X"}},
    };
    for (const auto &[name, sheet] : archive)
        writeFile(path("a/" + name + ".cal"), documentBytes(sheet));
    QFile a1(path("a/a1.cal"));
    QVERIFY(a1.open(QIODevice::ReadWrite) &&
            a1.setFileTime(QDateTime(QDate(2024, 2, 10), QTime(12, 0)),
                           QFileDevice::FileModificationTime));
    a1.close();
    writeFile(path("a/junk.cal"), "nie dokument");
    // A document naming no meter could not be told from any other.
    writeFile(path("a/nameless.cal"), documentBytes({" ", ""}));

    Run run = tool({"scan", path("a")});
    QCOMPARE(run.out, QByteArray("{\"added\":10,\"unchanged\":0,\"refused\":2}\n"));
    QVERIFY(run.status == 0 && run.err.contains("junk.cal") && run.err.contains("nameless.cal"));
    QCOMPARE(tool({"scan", path("a")}).out,
             QByteArray("{\"added\":0,\"unchanged\":10,\"refused\":2}\n"));

    // The lines expected, keys in order: the meter, its dates, then the
    // rest; a file's name stands for its path.
    auto lines = [this](const QStringList &rows) {
        QByteArray text;
        for (const QString &row : rows) {
            const QStringList f = row.split(QLatin1Char('|'));
            const QString tail =
                f.size() == 6 ? QStringLiteral(R"("overdue":%1,"path":"%2"})")
                                    .arg(f[4], path("a/" + f[5] + ".cal"))
                              : QStringLiteral(R"("certificate":%1,"standard":%2,"path":"%3",)"
                                               R"("pass":%4,"conditional":0,"fail":%5})")
                                    .arg(f[4], f[5], path("a/" + f[6] + ".cal"), f[7], f[8]);
            text += QStringLiteral(R"({"name":"%1","number":"%2","verified_on":"%3","due_on":%4,)")
                        .arg(f[0], f[1], f[2], f[3])
                        .toUtf8() +
                    tail.toUtf8() + '\n';
        }
        return text;
    };
    run = tool({"due", "--days", "30", "--today", "2025-02-28"});
    QCOMPARE(run.out, lines({R"(Miernik Ł|7|2024-01-31|"2024-02-29"|true|l7)",
                             R"(B|9|2024-02-29|"2025-02-28"|false|sub/b9)",
                             R"(V640|001|2024-03-20|"2025-03-20"|false|v640-2024)",
                             R"(F|30|2024-03-30|"2025-03-30"|false|f30)"}));
    // Every meter with an interval, the last one due that very day.
    run = tool({"due", "--today", "2027-02-28", "--days", "0"});
    QVERIFY(run.out.count('\n') == 6 &&
            run.out.contains(R"("due_on":"2027-02-28","overdue":false)"));

    const QString v2023 = R"(V640|001|2023-03-15|"2024-03-15"|"S/V640"|"K-1"|v640-2023|4|0)";
    QCOMPARE(tool({"history", "V640", "001"}).out,
             lines({R"(V640|001|2024-03-20|"2025-03-20"|"S/V640"|"K-1"|v640-2024|3|1)", v2023}));
    QCOMPARE(tool({"history", "A-1", "X"}).out,
             lines({R"(A-1|X|2024-02-10|null|null|null|a1|3|0)"}));
    QCOMPARE(tool({"trace", "K-1", "2023-03-15", "2024-02-29"}).out,
             lines({v2023, R"(E|1|2024-01-05|null|"S/E"|"K-1"|e-2024|3|0)",
                    R"(B|9|2024-02-29|"2025-02-28"|"S/B"|"K-1"|sub/b9|3|0)"}));

    // Saved again with the same date: the row is updated, not added.
    Sheet again = archive[1].second;
    again.fail = 2;
    writeFile(path("a/v640-2024.cal"), documentBytes(again));
    QCOMPARE(tool({"add", path("a/v640-2024.cal")}).out,
             QByteArray("{\"added\":1,\"unchanged\":0}\n"));
    QCOMPARE(tool({"add", path("a/v640-2024.cal")}).out,
             QByteArray("{\"added\":0,\"unchanged\":1}\n"));
    QCOMPARE(tool({"history", "V640", "001"}).out,
             lines({R"(V640|001|2024-03-20|"2025-03-20"|"S/V640"|"K-1"|v640-2024|3|2)", v2023}));
    run = tool({"add", path("a/junk.cal")});
    QVERIFY(run.status == 1 && run.err.contains("junk.cal"));
}

void RegisterTest::olderSchemaIsBroughtUpToDate()
{
    writeFile(path("a/v640.cal"), documentBytes({"V640", "001", "2024-03-20", 12, "K-1", 3, 0}));
    {
        // Version 1, as a register written before summaries were kept.
        Connection v1(m_url);
        for (const char *sql :
             {"CREATE TABLE schema_version (version INTEGER NOT NULL)",
              "INSERT INTO schema_version (version) VALUES (1)",
              "CREATE TABLE meters (name TEXT NOT NULL, number TEXT NOT NULL, kind TEXT NOT NULL, "
              "PRIMARY KEY (name, number))",
              "CREATE TABLE verifications (name TEXT NOT NULL, number TEXT NOT NULL, "
              "verified_on DATE NOT NULL, due_on DATE, interval_months INTEGER, path TEXT NOT "
              "NULL, "
              "sha256 TEXT NOT NULL, certificate TEXT, standard TEXT, "
              "PRIMARY KEY (name, number, verified_on), "
              "FOREIGN KEY (name, number) REFERENCES meters (name, number))",
              "INSERT INTO meters VALUES ('V640', '001', 'Cyfrowy')",
              "INSERT INTO verifications VALUES ('V640', '001', '2024-03-20', '2025-03-20', 12, "
              "'/old/v640.cal', 'ab', 'S/V640', 'K-1')"})
            QVERIFY2(QSqlQuery(v1.database).exec(QLatin1String(sql)), sql);
    }
    {
        MeterRegister opened(RegisterLocation::parse(m_url));
        const QList<Verification> history = opened.history("V640", "001");
        QCOMPARE(history.size(), 1);
        QCOMPARE(history[0].path, QStringLiteral("/old/v640.cal"));
        QVERIFY(!history[0].summary);
    }
    QCOMPARE(Connection(m_url).value("SELECT MAX(version) FROM schema_version").toInt(), 2);
    // A scan fills in the summary the older register lacked.
    QCOMPARE(tool({"scan", path("a")}).out,
             QByteArray("{\"added\":1,\"unchanged\":0,\"refused\":0}\n"));
    const QList<Verification> history =
        MeterRegister(RegisterLocation::parse(m_url)).history("V640", "001");
    QCOMPARE(history.size(), 1);
    QCOMPARE(history[0].summary->total(), (DecisionCounts{4, 0, 0, 0}));
}

void RegisterTest::newerSchemaIsRefused()
{
    MeterRegister(RegisterLocation::parse(m_url));
    QVERIFY(QSqlQuery(Connection(m_url).database).exec("UPDATE schema_version SET version = 3"));
    QVERIFY_THROWS_EXCEPTION(ERegisterError, MeterRegister(RegisterLocation::parse(m_url)));
    const Run run = tool({"due"});
    QVERIFY2(run.status == 1 && run.err.contains("wersji 3") && run.err.contains("wersji 2"),
             run.err.constData());
}

void RegisterTest::killedScanIsCompletedByTheNext()
{
    // Name order: 40 documents, a file that is not one, 1960 documents. The
    // scan reports the refused file as it meets it, and is killed there,
    // with most of its work still ahead of it.
    constexpr int Documents = 2000;
    for (int i = 0; i < Documents; ++i) {
        const QByteArray name = (i < 40 ? "a" : "c") + QByteArray::number(i).rightJustified(4, '0');
        writeFile(path("a/" + name + ".cal"), smallDocument(name));
    }
    writeFile(path("a/b.cal"), "nie dokument");
    std::unique_ptr<QProcess> scan(startTool({"scan", path("a")}));
    scan->setReadChannel(QProcess::StandardError);
    QByteArray err;
    while (!err.contains("b.cal") && scan->waitForReadyRead(60000))
        err += scan->readAllStandardError();
    scan->kill();
    scan->waitForFinished();
    QCOMPARE(scan->exitStatus(), QProcess::CrashExit);
    const qint64 recorded = rows();
    QVERIFY2(recorded >= 40 && recorded < Documents, qPrintable(QString::number(recorded)));

    QFETCH_GLOBAL(QString, backend);
    if (backend == QLatin1String("sqlite"))
        QCOMPARE(Connection(m_url).value("PRAGMA integrity_check").toString(),
                 QStringLiteral("ok"));
    const Run run = tool({"scan", path("a")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QStringLiteral("{\"added\":%1,\"unchanged\":%2,\"refused\":1}\n")
                          .arg(Documents - recorded)
                          .arg(recorded)
                          .toUtf8());
    QCOMPARE(rows(), Documents);
}

void RegisterTest::concurrentScannersLoseNoRow()
{
    // Two scanners, each with a folder of its own and one they share, on a
    // register neither has made yet.
    for (int i = 0; i < 300; ++i) {
        const QByteArray name = "m" + QByteArray::number(i);
        writeFile(path(QStringLiteral("%1/%2.cal").arg("pqs"[i / 120]).arg(name)),
                  smallDocument(name));
    }
    std::unique_ptr<QProcess> first(startTool({"scan", path("p"), path("s")}));
    std::unique_ptr<QProcess> second(startTool({"scan", path("q"), path("s")}));
    for (QProcess *scan : {first.get(), second.get()}) {
        QVERIFY(scan->waitForFinished(120000));
        QVERIFY2(scan->exitCode() == 0, scan->readAllStandardError().constData());
        QVERIFY(scan->readAllStandardOutput().endsWith(",\"refused\":0}\n"));
    }
    QCOMPARE(rows(), 300);
}

void RegisterTest::saveWithTheRegisterUnreachable()
{
    QFETCH_GLOBAL(QString, backend);
    QString where = backend == QLatin1String("sqlite")
                        ? QStringLiteral("sqlite:") + path("missing/rejestr.sqlite")
                        : QStringLiteral("postgresql://orvane@/r?host=") + path("no-server");
    RegisterRecorder recorder;
    recorder.location = [&where] { return RegisterLocation::parse(where); };
    recorder.today = [] { return QDate(2025, 5, 6); };
    TestServices t;
    DocumentSession session(t.prompts);
    session.setRecentIniFile(path("orvane2.ini"));
    session.setVerificationRecorder(&recorder);
    session.setMeterDialog([&session](bool) {
        session.record().setNazwa(QStringLiteral("V640"));
        session.record().setNumer(QStringLiteral("77"));
        session.record().setTyp(QStringLiteral("Cyfrowy"));
        return true;
    });
    session.newDocument();
    t.prompts.saveNames.push_back(path("d.cal"));
    session.save();
    session.save();
    QVERIFY(session.isSaved());
    QCOMPARE(DocumentFile::read(path("d.cal")), session.record());
    QCOMPARE(t.prompts.messages.size(), 1);
    QCOMPARE(t.prompts.messages[0].caption, QStringLiteral("Rejestr mierników"));
    QVERIFY(t.prompts.messages[0].text.startsWith("Dokument został zapisany"));

    where = m_url;
    session.save();
    QCOMPARE(t.prompts.messages.size(), 1);
    const QList<Verification> history =
        MeterRegister(RegisterLocation::parse(m_url)).history("V640", "77");
    QCOMPARE(history.size(), 1);
    QCOMPARE(history[0].verifiedOn, QDate(2025, 5, 6));
    QCOMPARE(history[0].path, path("d.cal"));
}

void RegisterTest::urlsReadAsLibpqReadsThem_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("read"); // driver|database|user|host|port|options; empty: refused
    QTest::newRow("sqlite") << "sqlite:/var/r.sqlite"
                            << "QSQLITE|/var/r.sqlite|||-1|";
    QTest::newRow("socket") << "postgresql://orvane@/rejestr?host=/tmp/pg"
                            << "QPSQL|rejestr|orvane|/tmp/pg|-1|connect_timeout=5";
    QTest::newRow("host") << "postgresql://lab@db.lab:5433/rej"
                          << "QPSQL|rej|lab|db.lab|5433|connect_timeout=5";
    QTest::newRow("options") << "postgres://db.lab/r%C3%B3j?port=6000&sslmode=require"
                             << "QPSQL|rój||db.lab|6000|sslmode=require;connect_timeout=5";
    QTest::newRow("password") << "postgresql://lab:secret@db.lab/rej"
                              << "";
    QTest::newRow("quoting") << "postgresql://db.lab/rej?sslmode=a%20b"
                             << "";
    QTest::newRow("scheme") << "mysql://db.lab/rej"
                            << "";
}

void RegisterTest::urlsReadAsLibpqReadsThem()
{
    QFETCH(QString, url);
    QFETCH(QString, read);
    try {
        const RegisterLocation l = RegisterLocation::parse(url);
        QCOMPARE(QStringList({l.driverName(), l.databaseName(), l.userName(), l.hostName(),
                              QString::number(l.port()), l.connectOptions()})
                     .join('|'),
                 read);
    } catch (const ERegisterError &error) {
        QVERIFY2(read.isEmpty(), qPrintable(error.detail()));
    }
}

void RegisterTest::configuredUrlIsReadWhole()
{
    // A comma makes an INI value a list; the URL is still the whole text.
    QSettings(ConfigPaths::file("orvane.ini"), QSettings::IniFormat)
        .setValue("Rejestr/URL", "sqlite:" + path("a,b.sqlite"));
    QCOMPARE(RegisterLocation::configured().databaseName(), path("a,b.sqlite"));
    QFile::remove(ConfigPaths::file("orvane.ini"));
    QCOMPARE(RegisterLocation::configured().databaseName(), RegisterLocation::defaultSqlitePath());
}

ORVANE_TEST_MAIN(RegisterTest)
#include "tst_register.moc"
