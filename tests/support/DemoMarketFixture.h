#pragma once

#include "Catalogue.h"
#include "ClosedPort.h"
#include "MarketServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Starts the demo marketplace in the test process on a free loopback port for each test.
class DemoMarketFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_server = std::make_unique<MarketServer>(Served);
        m_port = m_server->Start(0);
        ASSERT_GT(m_port, 0) << "the demo marketplace did not start";
    }
    void TearDown() override { m_server->Stop(); }

    std::string ProxyAddress() const { return "127.0.0.1:" + std::to_string(m_port); }

    // The catalogue the simulator serves, for the facts behind its pages.
    static Catalogue ServedPages()
    {
        return Catalogue(MarketSettings(), MarketServer::Options{}.Seed);
    }

    // The address of a shop list page of the demo shop ("nothing found" past the last page).
    std::string ShopListUrl(int pageNumber) const
    {
        return "http://" + MarketSettings().ShopSearchHost + Catalogue::ShopListAddress() +
               "&pageNum=" + std::to_string(pageNumber);
    }

    // A loopback address where nothing listens: connections to it are refused.
    static std::string ClosedPortAddress() { return ClosedPort::Address(); }

    // What the simulator starts with; a test that brings pages of its own sets it before SetUp.
    MarketServer::Options Served;

private:
    std::unique_ptr<MarketServer> m_server;
    int m_port{0};
};
