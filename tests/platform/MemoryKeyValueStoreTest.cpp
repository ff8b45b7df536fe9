/*
 * Checks a key-value store that keeps the kind of a value along with the value itself. A read
 * gives the caller's default when the key is absent or holds another kind, without any conversion.
 * The tests fill a fresh store through the typed setters and then look at it through the getters,
 * hasKey and entries.
 */
#include <gtest/gtest.h>

#include "platform/MemoryKeyValueStore.h"

namespace inkvale::test {
namespace {

TEST(MemoryKeyValueStoreTest, EachKindReadsBackAndAbsentKeysGiveTheDefault) {
    MemoryKeyValueStore store;
    EXPECT_EQ(store.getString("name", "dflt"), "dflt");
    EXPECT_EQ(store.getInt("count", -7), -7);
    EXPECT_EQ(store.getFloat("volume", -1.0F), -1.0F);
    EXPECT_FALSE(store.hasKey("name"));

    store.setString("name", "Чернильница");
    // A store that kept its numbers as float would round this to 2147483648.
    store.setInt("count", 2147483647);
    store.setFloat("volume", 0.3F);
    EXPECT_EQ(store.getString("name", "dflt"), "Чернильница");
    EXPECT_EQ(store.getInt("count", 0), 2147483647);
    EXPECT_EQ(store.getFloat("volume", 0), 0.3F);
    EXPECT_TRUE(store.hasKey("count"));
}

TEST(MemoryKeyValueStoreTest, AReadOfAnotherKindGivesTheDefault) {
    MemoryKeyValueStore store;
    store.setString("flag", "True");
    store.setInt("day", 12);
    EXPECT_EQ(store.getInt("flag", 0), 0);
    // The int 12 would fit into a float exactly, yet the default has to come back.
    EXPECT_EQ(store.getFloat("day", -1.0F), -1.0F);
    EXPECT_EQ(store.getString("day", "false"), "false");
}

TEST(MemoryKeyValueStoreTest, ASetReplacesTheValueAndItsKind) {
    MemoryKeyValueStore store;
    store.setInt("key", 5);
    store.setString("key", "five");
    // The string took the place of the 5 instead of lying beside it under another kind, so the int
    // read gives its default and one entry remains.
    EXPECT_EQ(store.getInt("key", 0), 0);
    EXPECT_EQ(store.getString("key", ""), "five");
    EXPECT_EQ(store.entries().size(), 1U);
}

TEST(MemoryKeyValueStoreTest, DeletingRemovesOneKeyOrAll) {
    MemoryKeyValueStore store;
    store.setInt("a", 1);
    store.setInt("b", 2);
    store.deleteKey("a");
    // Deleting an absent key does nothing, and "b" has to survive it.
    store.deleteKey("never there");
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_EQ(store.getInt("b", 0), 2);
    store.deleteAll();
    EXPECT_TRUE(store.entries().empty());
}

}  // namespace
}  // namespace inkvale::test
