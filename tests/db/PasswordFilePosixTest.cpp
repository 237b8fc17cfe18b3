// A password in a database.url that other users may read is refused, as
// libpq refuses its own password file; Windows keeps no such modes (a file
// takes the rights of its folder), so these run where POSIX modes exist.
#include <gtest/gtest.h>

#include <QFile>
#include <sys/stat.h>

#include "data/DbError.h"
#include "data/ServerAddress.h"
#include "support/TestSupport.h"

TEST(ServerAddress, APasswordInADatabaseUrlOthersMayReadIsRefusedSayingHowToFixIt) {
  ScopedVariable noSetting("ROTAWISE_DATABASE", QByteArray());
  DataFolder folder;
  const struct {
    const char* address;
    int mode;
    bool refused;
  } cases[] = {
      {"postgresql://rota:s3cret@db.example.com/rotawise", 0644, true},
      {"postgresql://rota:s3cret@db.example.com/rotawise", 0640, true},
      {"postgresql://rota@db.example.com/rotawise?password=s3cret", 0604, true},
      {"postgresql://rota:s3cret@db.example.com/rotawise", 0600, false},
      {"postgresql://rota:s3cret@db.example.com/rotawise", 0400, false},
      {"postgresql://rota@db.example.com/rotawise", 0644, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("%1 %2").arg(c.address).arg(c.mode, 0, 8).toStdString());
    folder.write("database.url", QByteArray(c.address) + "\n");
    QFile::setPermissions(folder.file("database.url"), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(::chmod(QFile::encodeName(folder.file("database.url")).constData(), mode_t(c.mode)), 0);
    try {
      EXPECT_TRUE(db::configuredServer().has_value());
      EXPECT_FALSE(c.refused) << "used although others may read the password";
    } catch (const DbError& e) {
      const QString why = QString::fromUtf8(e.what());
      EXPECT_TRUE(c.refused) << why.toStdString();
      EXPECT_TRUE(why.contains(QString("chmod 600 \"%1\"").arg(folder.file("database.url")))) << why.toStdString();
      EXPECT_TRUE(why.contains("~/.pgpass")) << why.toStdString();
      EXPECT_TRUE(why.contains(QString("0%1").arg(c.mode, 0, 8))) << why.toStdString();
      EXPECT_FALSE(why.contains("s3cret"));
    }
  }
  // The environment is the user's own: an address there is taken as it is.
  ScopedVariable setting("ROTAWISE_DATABASE", "postgresql://rota:s3cret@db.example.com/rotawise");
  ::chmod(QFile::encodeName(folder.file("database.url")).constData(), 0644);
  EXPECT_NO_THROW(db::configuredServer());
}
