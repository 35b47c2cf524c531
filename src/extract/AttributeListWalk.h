#pragma once

#include <functional>
#include <string>

// The list items of an attribute block ("<li title=…>name:value</li>"), each turned into the
// attribute name and value pairs it stands for; a value of several words gives one pair per word.
// The block is read in one forward pass: each marker is searched on from where its last search
// ended, and items that share one tag end share the pairs cut for it, so a long block costs no
// more than reading it once however many items it holds.
namespace AttributeListWalk {

// Takes one pair; false ends the walk.
using PairSink = std::function<bool(const std::string& name, const std::string& value)>;

// Hands every pair to sink in block order, "<li title=" tried first, then "<LI title=", then
// "<li>", the first item searched from position 1. Returns 0 when the block holds no list item,
// 1 otherwise.
int Walk(const std::string& block, const PairSink& sink);

} // namespace AttributeListWalk
