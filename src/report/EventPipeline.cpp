// List-mode event lines formatted on worker threads and written in order.
#include "report/EventPipeline.h"

#include "fcs/TDataSet.h"
#include "report/ListBody.h"
#include "report/WorkPool.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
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
    bool ready = false; ///< formatted, not yet written
    bool free = true;   ///< written (or never filled): the decoder may fill it
    bool last = false;  ///< the file ended within or right behind this block
};

/// The blocks in flight and the signal that one of them is formatted.
class Ring {
public:
    Ring(int slots, int64_t blockEvents, int parCount)
        : m_blocks(static_cast<std::size_t>(slots)), m_parCount(parCount)
    {
        for (Block& block : m_blocks) {
            block.values.resize(static_cast<std::size_t>(blockEvents * parCount));
            block.text.resize(static_cast<std::size_t>(blockEvents * EventLineBound(parCount)));
        }
    }
    /// Waits for every submitted block, so that no task outlives the ring.
    ~Ring()
    {
        std::unique_lock<std::mutex> hold(m_lock);
        m_signal.wait(hold, [this] { return m_pending == 0; });
    }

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
    int Slots() const { return static_cast<int>(m_blocks.size()); }

    void Submit(Block& block, char separator, WorkPool& pool)
    {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            block.ready = false;
            ++m_pending;
        }
        pool.SubmitUrgent([this, &block, separator] {
            char* end = FormatEventLines(block.text.data(), block.values.data(), block.events, m_parCount, separator);
            std::lock_guard<std::mutex> hold(m_lock);
            block.textSize = static_cast<std::size_t>(end - block.text.data());
            block.ready = true;
            --m_pending;
            m_signal.notify_all();
        });
    }

    /// Waits for block. While every thread of the pool is busy, it formats queued blocks
    /// itself; otherwise it leaves them to the idle threads and stays free to write.
    void Await(Block& block, WorkPool& pool)
    {
        for (;;) {
            {
                std::unique_lock<std::mutex> hold(m_lock);
                if (m_signal.wait_for(hold, std::chrono::microseconds(200), [&] { return block.ready; }))
                    return;
            }
            if (pool.AllBusy())
                pool.RunUrgent();
        }
    }

private:
    std::vector<Block> m_blocks;
    const int m_parCount;
    std::mutex m_lock;
    std::condition_variable m_signal;
    int m_pending = 0;
    bool m_aborted = false;
};

/// Decodes every block in storage order on a thread of its own, a fixed number of blocks
/// ahead of the writing; stopped and joined however the writing ends.
class Decoder {
public:
    Decoder(Ring& ring, TDataSet& dataSet, int64_t events, int64_t blockEvents, char separator, WorkPool& pool)
        : m_ring(ring), m_thread([=, &ring, &dataSet, &pool] {
              for (int64_t index = 0, done = 0; done < events; ++index) {
                  Block* block = ring.AwaitFree(index);
                  if (!block)
                      return;
                  const int64_t n = std::min(blockEvents, events - done);
                  dataSet.ReadEvents(block->values.data(), n);
                  // Events past where the file turned out to end hold none of its data.
                  block->events = std::clamp<int64_t>(dataSet.EventsWithinFile(events) - done, 0, n);
                  block->last = block->events < n;
                  done += block->events;
                  ring.Submit(*block, separator, pool);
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

int64_t WriteEventsPipelined(ReportOutput& out, TDataSet& dataSet, int64_t events, int64_t blockEvents,
                             EventGauge& gauge, char separator, WorkPool& pool)
{
    if (events <= 0)
        return 0;
    const int parCount = dataSet.ParCount();
    const int64_t blocks = (events + blockEvents - 1) / blockEvents;
    Ring ring(RingSlots(parCount, blockEvents, blocks, pool.Threads()), blockEvents, parCount);
    // The reader is used by the decoder's thread alone until it has ended; this thread
    // writes the formatted blocks in order, so that reading, formatting and writing overlap.
    Decoder decoder(ring, dataSet, events, blockEvents, separator, pool);
    int64_t written = 0;
    for (int64_t index = 0; index < blocks; ++index) {
        Block& block = ring.At(index);
        ring.Await(block, pool);
        out.WriteThrough(block.text.data(), block.textSize);
        for (int64_t e = 1; e <= block.events; ++e)
            gauge.SetPosition(written + e);
        written += block.events;
        const bool last = block.last;
        ring.Release(block);
        if (last)
            break;
    }
    return written;
}

} // namespace vembra
