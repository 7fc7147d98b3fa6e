// The tests' own support must fail a test cleanly, never crash it or leave traces behind.
#include "ProgramFolder.h"
#include "ScriptedMessages.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

TEST(ScriptedMessages, TheLastBoxOfAnEmptyLogFailsTheTest)
{
    test::ScriptedMessages messages;
    // EXPECT_NONFATAL_FAILURE passes only if the inner check records exactly one non-fatal failure
    // whose message contains this text, so last() on an empty log must fail the test rather than
    // crash it.
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(messages.last().text.isEmpty()), "No message box was shown");
}

TEST(ProgramFolder, NamesThatLeaveTheFolderLandInTheTestsOwnFolder)
{
    QString outside;
    {
        test::ProgramFolder folder;
        // outsidePath is the test's own folder, which holds the program folder; it is kept so the
        // test can check that it is removed afterwards.
        outside = folder.outsidePath();
        EXPECT_TRUE(folder.path().startsWith(outside));
        EXPECT_TRUE(folder.filesOutside().isEmpty());
        folder.writeFile(QStringLiteral("interno.txt"), "x");
        EXPECT_TRUE(folder.filesOutside().isEmpty());

        // ".." climbs out of the program folder; filesOutside then lists what landed in the test's
        // folder, relative to it.
        for (const char* name : {"../uno.txt", "../../due.txt"})
            folder.writeFile(QString::fromLatin1(name), "x");
        EXPECT_EQ(folder.filesOutside(), (QStringList{QStringLiteral("due.txt"), QStringLiteral("fuori/uno.txt")}));
    }
    EXPECT_FALSE(QDir(outside).exists()) << "the test's folder goes with it";
}

} // namespace
