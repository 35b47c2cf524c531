/*
 * Hands out curl multi handles from a locked stack, making a new one only when it is empty. A
 * taken engine is the caller's until Put.
 */
#include "ConnectionShelf.h"

#include "CurlGlobal.h"

#include <curl/curl.h>

ConnectionShelf::~ConnectionShelf()
{
    for (CURLM* engine : m_engines)
        curl_multi_cleanup(engine);
}

CURLM* ConnectionShelf::Take()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_engines.empty()) {
            CURLM* engine = m_engines.back();
            m_engines.pop_back();
            return engine;
        }
    }
    CurlGlobal::Ensure();
    return curl_multi_init();
}

void ConnectionShelf::Put(CURLM* engine)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_engines.size() < Capacity) {
            m_engines.push_back(engine);
            return;
        }
    }
    // Reached only when the shelf is full; closing outside the lock keeps other threads from
    // waiting.
    curl_multi_cleanup(engine);
}
