#include "tui/task_faults.hpp"

#include <gtest/gtest.h>

#include <asio/post.hpp>
#include <asio/thread_pool.hpp>

#include <new>
#include <stdexcept>

namespace quarn::tui {
namespace {

// A task that throws on a worker leaves its exception for the owner's thread, which throws it
// there; the worker goes on with the next task, and the process does not end.
TEST(TaskFaults, WhatATaskThrowsIsThrownOnTheOwnersThread) {
    auto faults = std::make_shared<TaskFaults>();
    asio::thread_pool pool(2);
    int quiet_runs = 0;
    asio::post(pool, guarded(faults, [&] { ++quiet_runs; }));
    pool.wait();
    EXPECT_NO_THROW(faults->rethrow_first());

    asio::thread_pool throwing(1);
    asio::post(throwing, guarded(faults, [] { throw std::runtime_error("refresh broke"); }));
    asio::post(throwing, guarded(faults, [] { throw std::bad_alloc(); }));  // a later one is dropped
    asio::post(throwing, guarded(faults, [&] { ++quiet_runs; }));
    throwing.wait();
    EXPECT_EQ(quiet_runs, 2);
    try {
        faults->rethrow_first();
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "refresh broke");
    }
}

}  // namespace
}  // namespace quarn::tui
