// The employee table on a PostgreSQL server shared by several PCs: where the
// address comes from, two PCs editing the same record, concurrent saves and
// deletes, a server that is down, a wrong password, a connection lost half
// way through a save, and the start-up offer to make the table.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "DbTestHelpers.h"
#include "app/Frmemployee1.h"
#include "data/Connections.h"
#include "data/DataControl.h"
#include "data/ServerAddress.h"
#include "db/EmployeeFields.h"
#include "db/Numbering.h"
#include "db/ServerSetup.h"
#include "platform/MessageBox.h"
#include "support/ChildProcess.h"
#include "support/ServerDatabase.h"
#include "support/TestSupport.h"

namespace {
QString message(const std::exception& e) { return QString::fromUtf8(e.what()); }

// What a record set on that database name says when it cannot open.
QString openFailure(const QString& databaseName) {
  RecordSet rs;
  try {
    rs.open(databaseName, "Employees");
  } catch (const DbError& e) {
    return message(e);
  }
  return {};
}

// A second PC: its own data folder naming the same database, and so its own
// connection to the server.
struct OtherPc {
  QTemporaryDir dir;
  explicit OtherPc(const ServerDatabase& server) {
    QFile f(dir.filePath(db::kServerFile));
    f.open(QIODevice::WriteOnly);
    f.write((server.uri() + "?application_name=other_pc\n").toUtf8());
  }
  QString database() const { return dir.filePath("employee.mdb"); }
};

// Saves and deletes as the employee window does them: the write and the
// renumbering in one transaction.
void saveNew(RecordSet& rs, const QString& name) {
  db::Transaction saving(rs.databasePath());
  rs.open("employee.mdb", "Employees");
  const int number = numbering::nextNumber(rs);
  rs.AddNew();
  rs.setField(fields::Number, number);
  rs.setField(fields::Fullname, name);
  rs.Update();
  numbering::renumber(rs);
  saving.commit();
}

void deleteFirst(RecordSet& rs) {
  db::Transaction deleting(rs.databasePath());
  rs.open("employee.mdb", "Employees");
  if (rs.RecordCount() == 0) return;
  rs.MoveFirst();
  rs.Delete();
  numbering::renumber(rs);
  deleting.commit();
}

// A child process: one PC saving twelve employees and deleting four.
const bool kBusyPc = registerChildAction("busy-pc", [] {
  try {
    RecordSet rs;
    rs.open("employee.mdb", "Employees");
    const QString who = qEnvironmentVariable("ROTAWISE_PC");
    for (int k = 0; k < 12; ++k) {
      saveNew(rs, QString("%1 %2").arg(who).arg(k));
      if (k % 3 == 2) deleteFirst(rs);
    }
  } catch (const std::exception& e) {
    qWarning("busy pc: %s", e.what());
    return 1;
  }
  return 0;
});
}  // namespace

TEST(ServerAddress, ReadsTheAddressAndNeverShowsThePassword) {
  struct Case {
    const char* uri;
    const char* display;  // empty: refused
  };
  const Case cases[] = {
      {"postgresql://ann:s3cret@db.example:6543/rota", "db.example:6543/rota"},
      {"postgres://ann@db.example/rota", "db.example:5432/rota"},
      {"postgresql:///rota?host=/run/postgresql", "/run/postgresql:5432/rota"},
      {"postgresql://ann@db.example:5432/rota?sslmode=require", "db.example:5432/rota"},
      {"postgresql://ann@db.example:5432/", ""},
      {"mysql://ann@db.example/rota", ""},
      {"db.example/rota", ""},
      {"postgresql://ann@db.example/rota?bad key=1", ""},
  };
  for (const Case& c : cases) {
    QString why;
    const auto a = db::parseServerUri(c.uri, &why);
    if (*c.display == 0) {
      EXPECT_FALSE(a) << c.uri;
      EXPECT_FALSE(why.isEmpty()) << c.uri;
      continue;
    }
    ASSERT_TRUE(a) << c.uri << ": " << why.toStdString();
    EXPECT_EQ(a->display(), c.display);
    EXPECT_FALSE(a->display().contains("s3cret"));
    EXPECT_FALSE(a->key().contains("s3cret"));
  }
  QString why;
  EXPECT_TRUE(db::parseServerUri("postgresql://a@h/d?sslmode=require", &why)->options.contains("sslmode='require'"));
}

TEST(ServerAddress, TheFolderFileNamesTheServerAndTheEnvironmentWins) {
  DataFolder folder;
  EXPECT_FALSE(db::configuredServer()) << "a folder without database.url keeps employee.mdb";
  folder.write("database.url", "# the shared staff list\n\n  postgresql://ann@office:5432/rota  \n");
  ASSERT_TRUE(db::configuredServer());
  EXPECT_EQ(db::configuredServer()->display(), "office:5432/rota");
  EXPECT_TRUE(db::serverFor("EMPLOYEE.MDB"));
  EXPECT_FALSE(db::serverFor("Backup.mdb")) << "other files stay files";

  qputenv("ROTAWISE_DATABASE", "postgresql://bob@floor:5433/rota2");
  EXPECT_EQ(db::configuredServer()->display(), "floor:5433/rota2");
  qunsetenv("ROTAWISE_DATABASE");

  for (const QByteArray& bad : {QByteArray("\n# nothing\n"), QByteArray("C:\\rota\\employee.mdb\n")}) {
    folder.write("database.url", bad);
    const QString why = openFailure("employee.mdb");
    EXPECT_TRUE(why.contains("database.url")) << why.toStdString();
    EXPECT_FALSE(folder.exists("employee.mdb")) << "nothing is made in the server's place";
  }
}

class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ROTAWISE_NEED_SERVER();
    server = std::make_unique<ServerDatabase>();
    server->pointFolderAt(folder);
    server->createTable();
  }
  void TearDown() override { deleteAllWindows(); }

  QString firstArea() const {
    QSqlQuery q = server->exec("SELECT area FROM \"Employees\" ORDER BY row_id LIMIT 1");
    return q.next() ? q.value(0).toString() : QString();
  }

  DataFolder folder;
  MessageBoxQueue boxes;
  std::unique_ptr<ServerDatabase> server;
};

TEST_F(ServerTest, AnEditOfARecordAnotherPcChangedOrDeletedIsRefusedNamingTheEmployee) {
  dbtest::addEmployees(folder.file("employee.mdb"), {"Smith, Ann", "Jones, Bob", "Lee, Cy"});
  QWidget form;
  auto* data = new DataControl("Data1", &form);
  auto* name = new QLineEdit(&form);
  auto* area = new QLineEdit(&form);
  data->bind(name, "Fullname");
  data->bind(area, "area");
  data->Refresh();
  ASSERT_EQ(name->text(), "Smith, Ann");

  OtherPc other(*server);
  RecordSet there;
  there.open(other.database(), "Employees");
  there.Edit();
  there.setField("area", "Kitchen");
  there.Update();

  area->setText("Bar 2");
  try {
    data->MoveNext();
    FAIL() << "an edit of a record changed on another PC was written";
  } catch (const DbConflict& e) {
    EXPECT_TRUE(message(e).contains("Smith, Ann")) << e.what();
    EXPECT_TRUE(message(e).contains("another PC")) << e.what();
  }
  EXPECT_EQ(firstArea(), "Kitchen") << "the other PC's change stands";
  data->MoveNext();  // the refused edit is dropped: the move goes on
  EXPECT_EQ(name->text(), "Jones, Bob");
  data->MoveFirst();
  EXPECT_EQ(area->text(), "Kitchen") << "moving shows the record as it now is";

  // A change made elsewhere shows on the next move, without opening again.
  there.MoveLast();
  there.Edit();
  there.setField("Fullname", "Lee, Cyril");
  there.Update();
  data->MoveLast();
  EXPECT_EQ(name->text(), "Lee, Cyril");

  // An edit of a record deleted on another PC.
  data->MovePrevious();
  ASSERT_EQ(name->text(), "Jones, Bob");
  there.MoveFirst();
  there.MoveNext();
  there.Delete();
  name->setText("Jones, Robert");
  try {
    data->MoveFirst();
    FAIL() << "an edit of a deleted record was written";
  } catch (const DbConflict& e) {
    EXPECT_TRUE(message(e).contains("Jones, Bob")) << e.what();
    EXPECT_TRUE(message(e).contains("deleted")) << e.what();
  }
  EXPECT_EQ(dbtest::names(folder.file("employee.mdb")), (QStringList{"Smith, Ann", "Lee, Cyril"}));

  // This PC's own edits go on being written, one after the other.
  data->MoveFirst();
  area->setText("Hall");
  data->MoveLast();
  data->MoveFirst();
  area->setText("Hall 2");
  data->MoveLast();
  EXPECT_EQ(firstArea(), "Hall 2");
}

TEST_F(ServerTest, ConcurrentSavesAndDeletesFromTwoPcsKeepTheNumbersOneToN) {
  OtherPc second(*server);
  QList<QProcess*> pcs;
  for (const QString& who : {QString("first"), QString("second")}) {
    auto* pc = new QProcess;
    QProcessEnvironment env = childEnvironment("busy-pc");
    env.insert("ROTAWISE_PC", who);
    pc->setProcessEnvironment(env);
    pc->setWorkingDirectory(who == "first" ? folder.path() : second.dir.path());
    pc->setProcessChannelMode(QProcess::ForwardedChannels);
    pc->start(QCoreApplication::applicationFilePath(), {});
    pcs << pc;
  }
  for (QProcess* pc : pcs) {
    ASSERT_TRUE(pc->waitForFinished(120000));
    EXPECT_EQ(pc->exitCode(), 0);
    delete pc;
  }
  const auto numbers = dbtest::numbersAndNames(folder.file("employee.mdb"));
  ASSERT_EQ(numbers.size(), 2 * (12 - 4));
  for (int k = 0; k < numbers.size(); ++k) EXPECT_EQ(numbers[k].first, k + 1) << numbers[k].second.toStdString();
}

TEST_F(ServerTest, ADownServerAWrongPasswordAndALostConnectionAreSaidAndLoseNothing) {
  // Nothing listens on this port (the test server's own port, one up).
  db::ServerAddress down = server->address();
  folder.write("database.url", QString("postgresql://rotawise:topsecret@127.0.0.1:%1/%2\n")
                                   .arg(down.port + 1000)
                                   .arg(down.database)
                                   .toUtf8());
  // A password in the file is taken only while no one else may read it.
  const auto yoursAlone = [&] {
    QFile::setPermissions(folder.file("database.url"), QFile::ReadOwner | QFile::WriteOwner);
  };
  yoursAlone();
  QString why = openFailure("employee.mdb");
  EXPECT_TRUE(why.contains(QString("127.0.0.1:%1/%2").arg(down.port + 1000).arg(down.database))) << why.toStdString();
  EXPECT_TRUE(why.contains("cannot be reached")) << why.toStdString();
  // libpq's lines kept as sentences (Windows' libpq adds the socket error's number).
  EXPECT_TRUE(why.contains(QRegularExpression(R"(refused( \(\S+\))?\.\s+Is the server running)")))
      << why.toStdString();
  EXPECT_FALSE(why.contains("topsecret"));

  if (const QString locked = qEnvironmentVariable("ROTAWISE_TEST_PG_LOCKED_URI"); !locked.isEmpty()) {
    folder.write("database.url", QString(locked).replace("locked@", "locked:wrong@").toUtf8());
    yoursAlone();
    why = openFailure("employee.mdb");
    EXPECT_TRUE(why.contains("password authentication failed")) << why.toStdString();
    EXPECT_FALSE(why.contains("wrong@"));
  }

  // The connection dies in the middle of a save: the server drops its half.
  server->pointFolderAt(folder);
  dbtest::addEmployees(folder.file("employee.mdb"), {"Smith, Ann"});
  server->exec("CREATE FUNCTION cut() RETURNS trigger AS $$ BEGIN PERFORM "
               "pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$ LANGUAGE plpgsql");
  server->exec("CREATE TRIGGER cut BEFORE INSERT ON \"Employees\" FOR EACH ROW EXECUTE FUNCTION cut()");
  RecordSet rs;
  rs.open("employee.mdb", "Employees");
  try {
    saveNew(rs, "Jones, Bob");
    FAIL() << "a save over a lost connection reported success";
  } catch (const DbError& e) {
    EXPECT_TRUE(message(e).contains(server->address().display())) << e.what();
  }
  EXPECT_EQ(dbtest::numbersAndNames(folder.file("employee.mdb")),
            (QVector<QPair<int, QString>>{{0, "Smith, Ann"}}));
  // The next action connects again.
  server->exec("DROP TRIGGER cut ON \"Employees\"");
  saveNew(rs, "Jones, Bob");
  EXPECT_EQ(dbtest::numbersAndNames(folder.file("employee.mdb")),
            (QVector<QPair<int, QString>>{{1, "Smith, Ann"}, {2, "Jones, Bob"}}));
}

TEST(ServerSetup, OffersOnceToMakeTheTableWithTheLocalEmployeesNumberedInOrder) {
  ROTAWISE_NEED_SERVER();
  DataFolder folder;
  MessageBoxQueue boxes;
  folder.install("employee.mdb");
  dbtest::addEmployees(folder.file("employee.mdb"), {"O'Brien, Al", "Łukasz, Zoë", "Smith, Ann"});
  ServerDatabase server;
  server.pointFolderAt(folder);

  boxes.answer(msg::Cancel);
  EXPECT_EQ(db::prepareServerTable(), db::ServerStart::Cancelled);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].title, "Warning question");
  EXPECT_TRUE(boxes.shown()[0].text.contains("3 employees")) << boxes.shown()[0].text.toStdString();
  QSqlQuery table = server.exec("SELECT to_regclass('\"Employees\"') IS NULL");
  EXPECT_TRUE(table.next() && table.value(0).toBool()) << "Cancel makes nothing";

  boxes.clear();
  EXPECT_EQ(db::prepareServerTable(), db::ServerStart::Created);
  EXPECT_EQ(boxes.shown().size(), 2u) << "the question and the notice";
  EXPECT_EQ(dbtest::numbersAndNames(folder.file("employee.mdb")),
            (QVector<QPair<int, QString>>{{1, "O'Brien, Al"}, {2, "Łukasz, Zoë"}, {3, "Smith, Ann"}}));
  boxes.clear();
  EXPECT_EQ(db::prepareServerTable(), db::ServerStart::Ready);
  EXPECT_TRUE(boxes.shown().empty());

  folder.write("database.url", "postgresql://rotawise@127.0.0.1:1/nowhere\n");
  EXPECT_EQ(db::prepareServerTable(), db::ServerStart::Unreachable);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].title, "Opps!");
  EXPECT_TRUE(boxes.shown()[0].text.contains("127.0.0.1:1/nowhere"));
}

TEST_F(ServerTest, CompactRepairAndBackupFromTheMenuWorkOnTheServerTable) {
  dbtest::addEmployees(folder.file("employee.mdb"), {"Adams, Zoe", "O'Brien, Pat", "Stone, Bob"});
  server->exec("DELETE FROM \"Employees\" WHERE \"Fullname\" = 'O''Brien, Pat'");
  Frmemployee1 window;

  window.MnuCompact_Click();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text,
            "Database has been compacted and renumbered.  Old database renamed as BACKUP.MDB")
      << boxes.shown()[0].text.toStdString();
  EXPECT_EQ(dbtest::numbersAndNames(folder.file("employee.mdb")),
            (QVector<QPair<int, QString>>{{1, "Adams, Zoe"}, {2, "Stone, Bob"}}));
  // Backup.mdb holds the employees as they were, in a file any PC opens.
  EXPECT_EQ(dbtest::numbersAndNames(folder.file("Backup.mdb")),
            (QVector<QPair<int, QString>>{{0, "Adams, Zoe"}, {0, "Stone, Bob"}}));
  EXPECT_FALSE(folder.exists("compact.mdb"));

  boxes.clear();
  window.MnuRepair_Click();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].title, "Ok!");
  EXPECT_EQ(boxes.shown()[0].text,
            "Employee Database has been checked for errors.  You should now compact it!");

  QTemporaryDir floppy;
  qputenv("ROTAWISE_DRIVE_A", floppy.path().toLocal8Bit());
  boxes.clear();
  window.Backup_Click();
  qunsetenv("ROTAWISE_DRIVE_A");
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(boxes.shown()[1].text, "Employee database saved to floppy.");
  RecordSet copy;
  copy.open(floppy.filePath("employee.mdb"), "Employees");
  EXPECT_EQ(copy.allTexts({"Number", "Fullname"}),
            (QVector<QStringList>{{"1", "Adams, Zoe"}, {"2", "Stone, Bob"}}));
  copy.close();

  // The server gone: each action says so, naming it, and changes nothing.
  folder.write("database.url", "postgresql://rotawise@127.0.0.1:1/gone\n");
  for (auto action : {&Frmemployee1::MnuCompact_Click, &Frmemployee1::MnuRepair_Click}) {
    boxes.clear();
    (window.*action)();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Opps!");
    EXPECT_TRUE(boxes.shown()[0].text.contains("127.0.0.1:1/gone")) << boxes.shown()[0].text.toStdString();
  }
  EXPECT_EQ(dbtest::numbersAndNames(folder.file("Backup.mdb")).size(), 2);
}
