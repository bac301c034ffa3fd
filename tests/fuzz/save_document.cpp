// Save documents: a whole file's bytes decoded against keys of every type, then encoded.
#include "engine/savestore/save_document.hpp"
#include "tests/fuzz/fuzz_target.hpp"

// Declares one key for each of six types and decodes the input; whatever decodes must also encode
// to bytes that the same document accepts again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fw::fuzz::quiet();
  using Type = fw::SaveDocument::Type;
  fw::SaveDocument doc("fuzz");
  doc.declare("GameDays", Type::Number, fw::Value(1))
      .declare("Name", Type::Text, fw::Value(""))
      .declare("Shortcut", Type::Flag, fw::Value(false))
      .declare("Soil", Type::Array, fw::Value::array())
      .declare("Shop", Type::Record, fw::Value::record())
      .declare("Blob", Type::Binary, fw::Value(""));
  std::string reason;
  if (doc.decode({data, size}, reason)) {
    const std::vector<std::uint8_t> again = doc.encode();
    // Only acceptance is required: the values from the two decodes are not compared.
    fw::fuzz::require(doc.decode(again, reason));
  }
  return 0;
}
