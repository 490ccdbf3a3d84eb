// A test fixture that opens data files written on the fly, one at a time.
#pragma once

#include "fcs/TFCStream.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vembra::test {

/// A temporary folder, a sink keeping the reader's messages and the file opened last.
class OpenedFile : public ::testing::Test {
protected:
    /// Writes bytes to name in the folder and opens it, after closing the file opened
    /// before (the same name is written again).
    TFCStream& Open(const std::string& bytes, const std::string& name = "in.fcs")
    {
        m_stream.reset();
        m_stream = std::make_unique<TFCStream>(m_dir.Write(name, bytes), m_sink);
        return *m_stream;
    }

    TempDir m_dir;
    RecordingSink m_sink;
    std::unique_ptr<TFCStream> m_stream;
};

} // namespace vembra::test
