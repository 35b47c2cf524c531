#pragma once

#include "MarketServer.h"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>

// What the demo marketplace answered while a benchmark ran: how many requests, for how many
// distinct addresses, and how many body bytes. A tally is wired into the server's options before
// the server starts and outlives nothing: the server holds its share of the counts.
class NetworkTally
{
public:
    void Watch(MarketServer::Options& options)
    {
        options.AnswerWatcher = [counts = m_counts](const std::string& address, std::size_t bytes) {
            std::lock_guard<std::mutex> lock(counts->Lock);
            ++counts->Requests[address];
            counts->Bytes += static_cast<double>(bytes);
        };
    }

    void Reset()
    {
        std::lock_guard<std::mutex> lock(m_counts->Lock);
        m_counts->Requests.clear();
        m_counts->Bytes = 0;
    }

    int Requests() const
    {
        std::lock_guard<std::mutex> lock(m_counts->Lock);
        int requests = 0;
        for (const auto& entry : m_counts->Requests)
            requests += entry.second;
        return requests;
    }

    int Addresses() const
    {
        std::lock_guard<std::mutex> lock(m_counts->Lock);
        return static_cast<int>(m_counts->Requests.size());
    }

    double Bytes() const
    {
        std::lock_guard<std::mutex> lock(m_counts->Lock);
        return m_counts->Bytes;
    }

private:
    struct Counts
    {
        std::mutex Lock;
        std::map<std::string, int> Requests;
        double Bytes{0};
    };

    std::shared_ptr<Counts> m_counts = std::make_shared<Counts>();
};

// The network model of a seller's line: the wait before every answer's first byte, the pace of
// each connection's answers (0: unpaced), and the sizes of pictures and item pages (0: as the
// catalogue writes them).
struct LineModel
{
    int LatencyMs{0};
    int RateKbps{0};
    int PictureKb{0};
    int PageKb{0};
};

// The demo marketplace on a free loopback port, on a network model; it counts what it answers.
class ModelMarket
{
public:
    explicit ModelMarket(const LineModel& line)
    {
        MarketServer::Options options;
        options.LatencyMs = line.LatencyMs;
        options.RateKbps = line.RateKbps;
        options.PictureKb = line.PictureKb;
        options.PageKb = line.PageKb;
        tally.Watch(options);
        m_server = std::make_unique<MarketServer>(options);
        m_port = m_server->Start(0);
    }
    ~ModelMarket() { m_server->Stop(); }

    std::string Proxy() const { return "127.0.0.1:" + std::to_string(m_port); }
    bool Started() const { return m_port > 0; }

    NetworkTally tally;

private:
    std::unique_ptr<MarketServer> m_server;
    int m_port{-1};
};
