// The editor's clipboard: one ordered list of figures for the whole process,
// shared by every document and view. It holds deep copies and keeps them until
// the next copy or cut; it is not the operating system's clipboard.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "model/sFigur.h"

class Clipboard {
public:
    // Replaces the contents with copies of `figures`.
    static void Store(std::span<const std::unique_ptr<sFigur>> figures);
    // Fresh copies of the contents, in order.
    static std::vector<std::unique_ptr<sFigur>> Copies();
    static int Count();
    static void Clear();
};
