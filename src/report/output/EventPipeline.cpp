// List-mode event lines formatted on worker threads and written in order.
#include "report/output/EventPipeline.h"

#include "fcs/TDataSet.h"
#include "report/output/WorkPool.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace vembra {

namespace {

/// One block of events: its decoded values and, once formatted, its text.
struct Block {
    std::vector<double> values;
    std::vector<char> text;
    int64_t events = 0;
    std::size_t textSize = 0;
    std::exception_ptr error; ///< why the block could not be decoded or formatted
    bool ready = false;       ///< formatted (or failed), not yet written
    bool free = true;         ///< written (or never filled): the decoder may fill it
    bool last = false;        ///< the file ended within or right behind this block
};

/// The blocks in flight. The decoder waits on the ring's own signal for a free block; the
/// writer waits through the pool for a ready one, so that it formats blocks itself while
/// every thread of the pool is busy.
class Ring {
public:
    Ring(int slots, int64_t blockEvents, int parCount, WorkPool& pool)
        : m_blocks(static_cast<std::size_t>(slots)), m_parCount(parCount), m_pool(pool)
    {
        for (Block& block : m_blocks) {
            block.values.resize(static_cast<std::size_t>(blockEvents * parCount));
            block.text.resize(static_cast<std::size_t>(blockEvents * EventLineBound(parCount)));
        }
    }
    /// Waits for every submitted block, so that no task outlives the ring.
    ~Ring()
    {
        m_pool.HelpUntil([this] {
            std::lock_guard<std::mutex> hold(m_lock);
            return m_pending == 0;
        });
    }
    Ring(const Ring&) = delete;
    Ring& operator=(const Ring&) = delete;

    Block& At(int64_t index) { return m_blocks[static_cast<std::size_t>(index) % m_blocks.size()]; }

    /// The block of index once it is free to be filled; nullptr when the run was aborted.
    Block* AwaitFree(int64_t index)
    {
        Block& block = At(index);
        std::unique_lock<std::mutex> hold(m_lock);
        m_signal.wait(hold, [&] { return block.free || m_aborted; });
        if (m_aborted)
            return nullptr;
        block.free = false;
        return &block;
    }
    /// Hands a written block back to the decoder.
    void Release(Block& block)
    {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            block.ready = false;
            block.free = true;
        }
        m_signal.notify_all();
    }
    /// Stops the decoder at its next block.
    void Abort()
    {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_aborted = true;
        }
        m_signal.notify_all();
    }

    /// Queues a decoded block for formatting; a block that cannot be queued carries why.
    void Submit(Block& block, const EventLineStyle& style, const BlockFormat& format)
    {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            ++m_pending;
        }
        try {
            WorkPool& pool = m_pool;
            pool.SubmitUrgent([this, &block, &style, &format, &pool] {
                Finish(block, Format(block, style, format));
                pool.Wake(); // the ring may be gone once Finish has returned
            });
        } catch (...) {
            Finish(block, std::current_exception());
            m_pool.Wake();
        }
    }
    /// Marks a block that could not be decoded: the writer rethrows why when it gets there.
    void Fail(Block& block, std::exception_ptr error)
    {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            ++m_pending;
        }
        Finish(block, std::move(error));
        m_pool.Wake();
    }

    /// Waits for block; rethrows what kept it from being decoded or formatted.
    void Await(Block& block)
    {
        m_pool.HelpUntil([&] {
            std::lock_guard<std::mutex> hold(m_lock);
            return block.ready;
        });
        if (block.error)
            std::rethrow_exception(block.error);
    }

private:
    /// Formats block's events into its text; returns what went wrong, if anything.
    std::exception_ptr Format(Block& block, const EventLineStyle& style, const BlockFormat& format)
    {
        try {
            if (style.transform)
                style.transform->Apply(block.values.data(), block.events);
            char* end = format(block.text.data(), block.values.data(), block.events, m_parCount, style);
            block.textSize = static_cast<std::size_t>(end - block.text.data());
            return nullptr;
        } catch (...) {
            return std::current_exception();
        }
    }
    void Finish(Block& block, std::exception_ptr error)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        block.error = std::move(error);
        block.ready = true;
        --m_pending;
    }

    std::vector<Block> m_blocks;
    const int m_parCount;
    WorkPool& m_pool;
    std::mutex m_lock;
    std::condition_variable m_signal;
    int m_pending = 0;
    bool m_aborted = false;
};

/// Decodes every block in storage order on a thread of its own, a fixed number of blocks
/// ahead of the writing; stopped and joined however the writing ends. A block whose
/// decoding throws carries the exception to the writer, and decoding ends there.
class Decoder {
public:
    Decoder(Ring& ring, TDataSet& dataSet, int64_t events, int64_t blockEvents, const EventLineStyle& style,
            const BlockFormat& format)
        : m_ring(ring), m_thread([=, this, &ring, &dataSet, &style, &format] {
              for (int64_t index = 0, done = 0; done < events; ++index) {
                  Block* block = ring.AwaitFree(index);
                  if (!block || !Decode(*block, dataSet, events, std::min(blockEvents, events - done), done))
                      return;
                  done += block->events;
                  ring.Submit(*block, style, format);
                  if (block->last)
                      return;
              }
          })
    {
    }
    ~Decoder()
    {
        m_ring.Abort();
        m_thread.join();
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

private:
    /// Reads the next n events into block; false (the block failed) when reading throws.
    bool Decode(Block& block, TDataSet& dataSet, int64_t events, int64_t n, int64_t done)
    {
        try {
            dataSet.ReadEvents(block.values.data(), n);
            // Events past where the file turned out to end hold none of its data.
            block.events = std::clamp<int64_t>(dataSet.EventsWithinFile(events) - done, 0, n);
            block.last = block.events < n;
            return true;
        } catch (...) {
            m_ring.Fail(block, std::current_exception());
            return false;
        }
    }

    Ring& m_ring;
    std::thread m_thread;
};

} // namespace

int64_t EventBlockBytes(int parCount)
{
    return int64_t{parCount} * static_cast<int64_t>(sizeof(double)) + EventLineBound(parCount);
}

int64_t BlockEvents(int parCount)
{
    return std::max<int64_t>(1, BlockBytes / EventBlockBytes(parCount));
}

int RingSlots(int parCount, int64_t blockEvents, int64_t blocks, int threads)
{
    // Two blocks per thread and a few more keep every thread formatting while the
    // writer and the decoder work on blocks of their own.
    const int64_t busy = 2 * (int64_t{threads} + 1) + 2;
    const int64_t fit = RingBytes / (blockEvents * EventBlockBytes(parCount));
    return static_cast<int>(std::min(blocks, std::max<int64_t>(2, std::min(busy, fit))));
}

std::optional<int64_t> WriteEventsPipelined(ReportOutput& out, TDataSet& dataSet, int64_t events, int64_t blockEvents,
                                            EventGauge& gauge, const EventLineStyle& style, WorkPool& pool,
                                            const BlockFormat& format)
{
    if (events <= 0)
        return 0;
    const int parCount = dataSet.ParCount();
    const int64_t blocks = (events + blockEvents - 1) / blockEvents;
    std::optional<Ring> ring;
    std::optional<Decoder> decoder;
    try {
        ring.emplace(RingSlots(parCount, blockEvents, blocks, pool.Threads()), blockEvents, parCount, pool);
        // The reader is used by the decoder's thread alone until it has ended; this thread
        // writes the formatted blocks in order, so that reading, formatting and writing overlap.
        decoder.emplace(*ring, dataSet, events, blockEvents, style, format);
    } catch (const std::system_error&) {
        return std::nullopt; // no thread for the decoder
    } catch (const std::bad_alloc&) {
        return std::nullopt; // no room for the blocks
    }
    int64_t written = 0;
    for (int64_t index = 0; index < blocks; ++index) {
        Block& block = ring->At(index);
        ring->Await(block);
        out.WriteThrough(block.text.data(), block.textSize);
        for (int64_t e = 1; e <= block.events; ++e)
            gauge.SetPosition(written + e);
        written += block.events;
        const bool last = block.last;
        ring->Release(block);
        if (last)
            break;
    }
    return written;
}

} // namespace vembra
