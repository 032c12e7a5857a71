#include "platform/runtime/run_time_error.h"
#include "support/printers.h"
#include "tools/store/address.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using dao::Link;
using storetools::parseAddress;
using storetools::parseServer;

namespace {

void expectLink(const Link& link, const Link& wanted)
{
    EXPECT_EQ(link.server, wanted.server);
    EXPECT_EQ(link.port, wanted.port);
    EXPECT_EQ(link.database, wanted.database);
    EXPECT_EQ(link.user, wanted.user);
    EXPECT_EQ(link.tls, wanted.tls);
}

/// Returns the description of the UnrecognizedFormat error (3343), or an empty text if none is
/// thrown.
QString refusal(const std::function<Link()>& parse)
{
    try {
        parse();
        return {};
    } catch (const runtime::RunTimeError& error) {
        EXPECT_EQ(error.number(), runtime::UnrecognizedFormat);
        return error.description();
    }
}

} // namespace

TEST(AddressTest, DistinguishesAddressesFromPaths)
{
    EXPECT_TRUE(storetools::isAddress(u"postgresql://u@h/d"_s));
    EXPECT_TRUE(storetools::isAddress(u"postgres://u@h/d"_s));
    EXPECT_FALSE(storetools::isAddress(u"Aluminium.mdb"_s));
    EXPECT_FALSE(storetools::isAddress(u"postgresql"_s));
    EXPECT_FALSE(storetools::isAddress(u"./postgresql://u@h/d"_s));
}

TEST(AddressTest, ParsesAnAddress)
{
    const struct
    {
        QString address;
        Link link;
    } cases[] = {
        {u"postgresql://owner@server/zomrel"_s,
         {u"server"_s, 5432, u"zomrel"_s, u"owner"_s, u"verify-full"_s}},
        {u"postgres://owner@server:6000/zomrel"_s,
         {u"server"_s, 6000, u"zomrel"_s, u"owner"_s, u"verify-full"_s}},
        {u"postgresql://owner@10.0.0.7:65535/z"_s,
         {u"10.0.0.7"_s, 65535, u"z"_s, u"owner"_s, u"verify-full"_s}},
        {u"postgresql://owner@[fe80::1]:1/z"_s,
         {u"fe80::1"_s, 1, u"z"_s, u"owner"_s, u"verify-full"_s}},
        {u"postgresql://owner@[::1]/z"_s, {u"::1"_s, 5432, u"z"_s, u"owner"_s, u"prefer"_s}},
        {u"postgresql://owner@localhost/z"_s,
         {u"localhost"_s, 5432, u"z"_s, u"owner"_s, u"prefer"_s}},
        {u"postgresql://owner@127.1.2.3/z"_s,
         {u"127.1.2.3"_s, 5432, u"z"_s, u"owner"_s, u"prefer"_s}},
        {u"postgresql://owner@127.0.0.1.example.org/z"_s,
         {u"127.0.0.1.example.org"_s, 5432, u"z"_s, u"owner"_s, u"verify-full"_s}},
        {u"postgresql://owner@localhost/z?host=server"_s,
         {u"server"_s, 5432, u"z"_s, u"owner"_s, u"verify-full"_s}},
        {u"postgresql://owner@%2Fvar%2Frun%2Fpostgresql/z"_s,
         {u"/var/run/postgresql"_s, 5432, u"z"_s, u"owner"_s, u"prefer"_s}},
        {u"postgresql://owner@%2Ftmp:5433/z"_s, {u"/tmp"_s, 5433, u"z"_s, u"owner"_s, u"prefer"_s}},
        {u"postgresql://owner@/z?host=/tmp&port=5434"_s,
         {u"/tmp"_s, 5434, u"z"_s, u"owner"_s, u"prefer"_s}},
        {u"postgresql://server?user=owner&dbname=z&sslmode=verify-full"_s,
         {u"server"_s, 5432, u"z"_s, u"owner"_s, u"verify-full"_s}},
        {u"postgresql://a%40b%3Ac@server/%D7%97%20%2F"_s,
         {u"server"_s, 5432, u"ח /"_s, u"a@b:c"_s, u"verify-full"_s}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.address.toStdString());
        expectLink(parseAddress(each.address), each.link);
    }
}

TEST(AddressTest, RefusesIncompleteAddresses)
{
    for (const QString& address : {u"postgresql://"_s,
                                   u"postgresql:///z"_s,
                                   u"postgresql://server/z"_s,
                                   u"postgresql://owner@server"_s,
                                   u"postgresql://owner@server/"_s,
                                   u"postgresql://owner@/z"_s,
                                   u"postgresql://@server/z"_s,
                                   u"postgresql://owner@server:/z"_s,
                                   u"postgresql://owner@server:0/z"_s,
                                   u"postgresql://owner@server:65536/z"_s,
                                   u"postgresql://owner@server:+1/z"_s,
                                   u"postgresql://owner@server:x/z"_s,
                                   u"postgresql://owner@[::1/z"_s,
                                   u"postgresql://owner@[::1]x/z"_s,
                                   u"postgresql://owner@server/z?sslmode=some"_s,
                                   u"postgresql://owner@server/z?sslmode"_s,
                                   u"postgresql://owner@one,two/z"_s,
                                   u"postgresql://owner@one/z?host=one,two"_s,
                                   u"postgresql://owner@server/z?port="_s,
                                   u"postgresql://owner@server/z?options=-c"_s,
                                   u"postgresql://owner@server/a%0Ab"_s})
        EXPECT_NE(refusal([&] { return parseAddress(address); }), QString())
            << address.toStdString();
}

TEST(AddressTest, RefusesPasswords)
{
    const QString wanted = u"No such place: an address holds no password."_s;
    for (const QString& address :
         {u"postgresql://owner:secret@server/z"_s, u"postgresql://owner:@server/z"_s,
          u"postgresql://owner@server/z?password=secret"_s})
        EXPECT_EQ(refusal([&] { return parseAddress(address); }), wanted) << address.toStdString();
}

TEST(AddressTest, ParsesAServer)
{
    const struct
    {
        QString text;
        QString server;
        int port;
    } cases[] = {
        {u"server"_s, u"server"_s, 5432},
        {u"server:5433"_s, u"server"_s, 5433},
        {u"10.0.0.7"_s, u"10.0.0.7"_s, 5432},
        {u"[::1]:5433"_s, u"::1"_s, 5433},
        {u"[fe80::1]"_s, u"fe80::1"_s, 5432},
        {u"/var/run/pg"_s, u"/var/run/pg"_s, 5432},
        {u"/var/run/pg:99"_s, u"/var/run/pg"_s, 99},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text.toStdString());
        const Link link = parseServer(each.text);
        EXPECT_EQ(link.server, each.server);
        EXPECT_EQ(link.port, each.port);
    }
    for (const QString& wrong : {u"server:"_s, u"server:0"_s, u"server:70000"_s, u"server:-1"_s,
                                 u"server:1x"_s, u"[::1]x"_s, u"::1"_s})
        EXPECT_NE(refusal([&] { return parseServer(wrong); }), QString()) << wrong.toStdString();
}
