// The channel through which a later start hands its pages to the running
// program: what it takes, what it refuses, and a socket left by a crash.
#include "WaitFor.h"
#include "platform/LaunchChannel.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Sends a request from a client of this process and returns the answer
// ("" when the channel closed without one).
QByteArray exchange(const QByteArray& request, int timeoutMs = 2000)
{
    QLocalSocket socket;
    socket.connectToServer(LaunchChannel::socketPath());
    // Channel and client share this thread, so a blocking wait on the client would keep the
    // channel from answering. Polling the state lets both sides move on.
    if (!waitFor([&] { return socket.state() == QLocalSocket::ConnectedState; }, timeoutMs))
        return "<no connection>";
    socket.write(request);
    QByteArray reply;
    // The reply may come in pieces, so they are gathered until a newline or until the channel
    // closes. A timeout is not reported: the caller just gets what had arrived.
    waitFor([&] {
        reply += socket.readAll();
        return reply.contains('\n') || socket.state() == QLocalSocket::UnconnectedState;
    }, timeoutMs);
    // Takes bytes still in the buffer when the wait ended, such as an answer followed at once by
    // the close.
    return reply + socket.readAll();
}

// Builds a request: the header, one address to a line, then an empty line that ends it.
// {"page.html"} gives "orlavo-open 1\npage.html\n\n", and an empty list gives just the header and
// the empty line.
QByteArray requestFor(const QByteArrayList& lines)
{
    QByteArray r = "orlavo-open 1\n";
    for (const QByteArray& line : lines)
        r += line + '\n';
    return r + '\n';
}

struct Case {
    const char* name;
    QByteArray request;
    QList<QUrl> pages;   // empty: refused, unless taken
    // Tells the one accepted request with no pages from the refused ones, whose list is empty too.
    bool taken = false;
};

TEST(LaunchChannel, TakesWellFormedPagesAndRefusesEverythingElse)
{
    LaunchChannel channel;
    ASSERT_TRUE(channel.listen());
    // Neither group nor others may read or write the socket; the owner's bits are not looked at.
    EXPECT_EQ(QFileInfo(LaunchChannel::socketPath()).permissions() & (QFile::ReadOther | QFile::WriteOther
                                                                      | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions());
    QByteArrayList tooMany;
    // The loop includes kMaxPages itself, so the list holds exactly one address more than the
    // channel takes.
    for (int i = 0; i <= LaunchChannel::kMaxPages; ++i)
        tooMany << "http://127.0.0.1/" + QByteArray::number(i);

    // In the size case the letters alone fill kMaxRequestBytes, and the header and the two
    // newlines push the request 16 bytes over. A single bad address refuses the whole request, the
    // good ones beside it included.
    const std::vector<Case> cases{
        {"one page", requestFor({"http://127.0.0.1:8080/page.html"}), {QUrl("http://127.0.0.1:8080/page.html")}},
        {"a file and an encoded address", requestFor({"file:///tmp/a%20b.html", "https://example.org/?q=%C3%A9"}),
         {QUrl::fromLocalFile("/tmp/a b.html"), QUrl::fromEncoded("https://example.org/?q=%C3%A9")}},
        {"another version", "orlavo-open 2\nhttp://127.0.0.1/\n\n", {}},
        {"no header", "http://127.0.0.1/\n\n", {}},
        {"no pages: a window with the home page", requestFor({}), {}, true},
        {"a script address among pages", requestFor({"http://127.0.0.1/", "javascript:alert(1)"}), {}},
        {"inline data", requestFor({"data:text/html,x"}), {}},
        {"a relative address", requestFor({"page.html"}), {}},
        {"not encoded", requestFor({"http://127.0.0.1/a b"}), {}},
        {"too many pages", requestFor(tooMany), {}},
        {"more than the size limit", "orlavo-open 1\n" + QByteArray(LaunchChannel::kMaxRequestBytes, 'a') + "\n\n",
         {}},
    };
    for (const Case& c : cases) {
        // A new spy for each case counts that case's signals alone, while the same channel serves
        // them all.
        QSignalSpy requested(&channel, &LaunchChannel::pagesRequested);
        const QByteArray reply = exchange(c.request);
        if (c.pages.isEmpty() && !c.taken) {
            EXPECT_EQ(reply, "refused\n") << c.name;
            EXPECT_EQ(requested.count(), 0) << c.name;
        } else {
            EXPECT_EQ(reply, "ok\n") << c.name;
            // Must stop the test on failure, since the next line reads the first recorded signal.
            ASSERT_EQ(requested.count(), 1) << c.name;
            EXPECT_EQ(requested.at(0).at(0).value<QList<QUrl>>(), c.pages) << c.name;
        }
    }
}

TEST(LaunchChannel, APeerThatNeverFinishesItsRequestIsDropped)
{
    LaunchChannel channel;
    ASSERT_TRUE(channel.listen());
    QSignalSpy requested(&channel, &LaunchChannel::pagesRequested);
    const int limit = int(LaunchChannel::kRequestTime.count());
    // Without the closing empty line the request stays unfinished. The client waits three seconds
    // beyond kRequestTime, so the channel's own limit runs out first, and no answer, not even
    // "refused", may come.
    EXPECT_EQ(exchange("orlavo-open 1\nhttp://127.0.0.1/\n", limit + 3000), QByteArray());
    EXPECT_EQ(requested.count(), 0);
    // The channel still serves the next one.
    EXPECT_EQ(exchange(requestFor({"http://127.0.0.1/"})), "ok\n");
}

TEST(LaunchChannel, OneServesAtATimeAndASocketLeftByACrashIsReplaced)
{
    const QString path = LaunchChannel::socketPath();
    {
        // The inner block destroys both channels before the path is checked below.
        LaunchChannel first;
        ASSERT_TRUE(first.listen());
        LaunchChannel second;
        // A live socket must not be taken for a leftover: the second channel fails and the first
        // keeps the path.
        EXPECT_FALSE(second.listen());
        EXPECT_FALSE(second.isListening());
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    // Nobody serves: a later start finds no one to hand its pages to.
    EXPECT_FALSE(LaunchChannel::handOver({QUrl("http://127.0.0.1/")}, std::chrono::milliseconds(500)));

    // A socket bound and never removed, as a killed program leaves it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Zeroed, so the path copied in below without its terminator still ends in a zero byte.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    // Strictly less, which leaves room for that zero byte.
    ASSERT_LT(size_t(encoded.size()), sizeof address.sun_path);
    std::copy(encoded.begin(), encoded.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    // Closing the descriptor does not remove the file that bind made, so the path exists with
    // nobody behind it.
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(LaunchChannel::handOver({QUrl("http://127.0.0.1/")}, std::chrono::milliseconds(500)));

    LaunchChannel channel;
    EXPECT_TRUE(channel.listen());
    EXPECT_EQ(exchange(requestFor({"http://127.0.0.1/"})), "ok\n");
}

} // namespace
