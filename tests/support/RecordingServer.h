#pragma once

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A web server on 127.0.0.1 (a free port) that answers every GET with a small page titled after
// its path and remembers what each request asked for and which languages it accepted.
class RecordingServer
{
public:
    struct Request
    {
        std::string Target;         // path and query as sent, still encoded
        std::string AcceptLanguage; // empty when the request carried none
    };

    RecordingServer()
    {
        m_server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.set_content("<html><head><title>" + request.path +
                                     "</title></head><body>page</body></html>",
                                 "text/html; charset=utf-8");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Stopping a server that has not begun to listen would leave it listening for good.
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~RecordingServer()
    {
        m_server.stop();
        m_thread.join();
    }

    RecordingServer(const RecordingServer&) = delete;
    RecordingServer& operator=(const RecordingServer&) = delete;

    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    std::string Host() const { return "127.0.0.1:" + std::to_string(m_port); }

    std::vector<Request> Requests() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    // Requests come on the server's threads.
    void Record(const httplib::Request& request)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back({request.target, request.get_header_value("Accept-Language")});
    }

    httplib::Server m_server;
    int m_port{-1};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<Request> m_requests;
};
