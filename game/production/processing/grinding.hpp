#pragma once
// The grinder's queue: at most one entry per processing table, [table id, units still to
// make], head first. Only the head is being ground; while the queue is not empty the head
// holds the processing timer "grinding" key 0, running, or paused while the products store
// has no room for the next unit's output.
//
//   grinding_add            material out of the materials store, then units queued
//   grinding_delete         an entry cancelled, all its units refunded (the one in progress too)
//   grinding_complete       one head unit done at `now` (the finished timer's end): its products
//                           into the products store, the next unit or the next head started at
//                           `now`, so units chain without gaps, also across the day change
//   grinding_check_products pauses the head while its products would not fit, resumes it after
//   grinding_get_message    refreshes the open panel and the open count picker (obj_grinding.cpp)
//
// A processing table is a row of CSVtest.csv: "rawMaterial" and "processedMaterial" list
// cells whose first pair "item,count|" is what one unit consumes and yields,
// "processingTime" (game seconds per unit) and "maxStack" (units one entry may hold). A row
// that does not read is left out with one debug line naming the row and the column.
#include <optional>
#include <string>
#include <string_view>

namespace fw::game {

struct ProcessingTable {
  std::string id;
  std::string material;  // raw material item id
  int n = 1;             // pieces of it one unit consumes
  std::string product;   // product item id
  int m = 1;             // pieces one unit yields
  double processingTime = 0;
  int maxStack = 0;
};

// The table's row read and checked; nothing (with a debug line) when it does not read.
std::optional<ProcessingTable> processingTableOf(std::string_view id);
// A list cell's first "item,count" pair; nothing when the cell does not read as pairs.
struct ItemPair {
  std::string id;
  int count = 0;
};
std::optional<ItemPair> firstItemPair(std::string_view cell);

// The grinder's field count: the queue's length limit.
inline constexpr int kGrindingFields = 3;

void grinding_add(std::string_view table, int count);
void grinding_delete(int index);
void grinding_complete(double now);
void grinding_check_products(double now);
void grinding_check_products();
void grinding_get_message();

}  // namespace fw::game
